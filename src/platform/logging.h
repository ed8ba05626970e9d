// The process's root logger, through Python's `logging`.
#pragma once

#include "binding/error.h"
#include "binding/number.h"

#include <string_view>

namespace live::logging {

/// `logging.INFO`
Value info_level();

/// Gives the root logger a level and a handler, unless it has a handler already.
void configure(const Integer& level, std::string_view line_format);

// None of these configures the logger, as `logging.info` and its like would.
void debug(std::string_view message);
void info(std::string_view message);
void warning(std::string_view message);
/// The record carries the traceback of `cause`.
void error(std::string_view message, const Error& cause);

} // namespace live::logging
