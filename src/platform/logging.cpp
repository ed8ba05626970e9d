#include "platform/logging.h"

#include "binding/import.h"

namespace live::logging {

namespace {

constinit Import library{"logging"};

Value root_logger() {
    return library.call<"getLogger">();
}

} // namespace

Value info_level() {
    return library.get<"INFO">();
}

void configure(const Integer& level, std::string_view line_format) {
    library.call<"basicConfig">(named<"level">(level), named<"format">(line_format));
}

void debug(std::string_view message) {
    root_logger().call<"debug">(message);
}

void info(std::string_view message) {
    root_logger().call<"info">(message);
}

void warning(std::string_view message) {
    root_logger().call<"warning">(message);
}

void error(std::string_view message, const Error& cause) {
    root_logger().call<"error">(message, named<"exc_info">(cause));
}

} // namespace live::logging
