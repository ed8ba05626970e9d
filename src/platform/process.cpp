#include "platform/process.h"

#include "binding/import.h"

namespace live::process {

void at_exit(const Value& hook) {
    import_from("atexit", "register")(hook);
}

} // namespace live::process
