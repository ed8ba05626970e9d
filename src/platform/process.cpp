#include "platform/process.h"

#include "binding/import.h"

namespace live::process {

void at_exit(const Value& hook) {
    import_from("atexit", "register")(hook);
}

void collect_garbage() {
    import_from("gc", "collect")();
}

} // namespace live::process
