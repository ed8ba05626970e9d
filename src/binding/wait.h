// Waiting, and the clocks. No wait keeps the GIL.
#pragma once

#include "binding/import.h"

#include <chrono>

namespace live {

using namespace std::chrono_literals;

/// Loaded with every module, for a component's first sleep may come while the process ends.
extern Import time_module;

/// For measuring: a Pi steps its wall clock when it first reaches a time server.
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// `time.time()`
double wall_time();

/// `time.monotonic_ns()`: the same time as `Clock`'s, but one that a test can set the pace of.
std::chrono::nanoseconds monotonic_nanoseconds();

/// `time.sleep`: notices Ctrl-C on the main thread, and refuses a negative time or NaN.
void sleep(const Value& seconds);
void sleep(Seconds duration);

/// Throws the Ctrl-C that has reached the main thread, for a long wait of our own to end on.
void notice_interrupt();

/// Lets other Python threads run for as long as it lives. No Value may be touched meanwhile.
class WithoutGil {
public:
    WithoutGil();
    WithoutGil(const WithoutGil&) = delete;
    WithoutGil& operator=(const WithoutGil&) = delete;
    ~WithoutGil();

private:
    PyThreadState* thread_;
};

} // namespace live
