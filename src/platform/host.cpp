#include "platform/host.h"

#include "binding/import.h"

namespace live::host {

namespace {
constinit Import utilities{"tamblo.shared", "utils"};
}

void load_utilities(const Module& module) {
    module.add("utils", utilities.load());
}

Value color_to_rgba(const Value& color) {
    return utilities.call<"color_to_rgba">(color);
}

Value rgba_to_rgb(const Value& color) {
    return utilities.call<"rgba_to_rgb">(color);
}

Value resources_directory() {
    return utilities.get<"RESOURCES_DIR">();
}

void set_resources_directory(const Value& path) {
    utilities.object().set<"RESOURCES_DIR">(path);
}

} // namespace live::host
