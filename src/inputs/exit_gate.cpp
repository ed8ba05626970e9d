#include "inputs/exit_gate.h"

#include "binding/error.h"
#include "binding/wait.h"
#include "platform/process.h"

namespace live::exit_gate {

namespace {

constexpr auto longest_wait = 500ms; // a callback of the host's may never return

// The GIL guards both.
bool closed = false;
int threads_inside = 0;

void close() {
    closed = true;
    const auto deadline = Clock::now() + longest_wait;
    while (threads_inside > 0 && Clock::now() < deadline) {
        sleep(1ms);
    }
}

} // namespace

void install(const Module& module) {
    module.function("_end_watchers", close);
    process::at_exit(module.get<"_end_watchers">());
}

bool is_closed() {
    return closed;
}

bool pass(const std::function<void()>& steps) {
    if (closed) {
        return false;
    }
    ++threads_inside;
    try_finally(steps, [] { --threads_inside; });
    return true;
}

} // namespace live::exit_gate
