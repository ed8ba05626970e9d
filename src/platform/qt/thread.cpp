#include "platform/qt/thread.h"

#include "binding/error.h"
#include "binding/wait.h"
#include "platform/process.h"

namespace live::qt {

namespace {

/// How often a wait that gives way to Ctrl-C looks for it. Qt's own wait is deaf to signals.
constexpr auto interrupt_check_interval = 100ms;

/// The set of this module's threads that were started, and not yet seen to have ended.
constinit Global kept_threads;

List kept_now() {
    return List::copy_of(kept_threads);
}

bool has_ended(const Thread& thread) {
    try {
        return !thread.is_running();
    } catch (const Error&) {
        return true; // its Qt side is gone
    }
}

// Qt's own `finished` cannot do this: it needs an event loop, and a worker may hide it behind a
// signal of the same name.
void release_ended_threads() {
    for (const Value& thread : kept_now()) {
        if (has_ended(Thread(thread))) {
            Set(kept_threads).discard(thread);
        }
    }
}

void halt_and_join_threads() {
    release_ended_threads();
    const List running = kept_now();
    for (const Value& thread : running) {
        shielded([&] { thread.call<"_halt">(); });
    }
    for (const Value& thread : running) {
        shielded([&] { Thread(thread).wait(); });
    }
}

} // namespace

void Thread::start() const {
    dispatch<"start">();
}

bool Thread::is_running() const {
    return self.call<"isRunning">().truth();
}

void Thread::wait() const {
    self.call<"wait">();
    release_ended_threads();
}

bool Thread::wait(std::chrono::milliseconds limit) const {
    const bool ended = self.call<"wait">(limit.count()).truth();
    release_ended_threads();
    return ended;
}

void Thread::wait_unless_interrupted() const {
    while (!wait(interrupt_check_interval)) {
        notice_interrupt();
    }
}

void Thread::run_event_loop() const {
    python_class().call<"run">(self);
}

Value Thread::event_dispatcher() const {
    return self.call<"eventDispatcher">();
}

void Thread::quit() const {
    self.call<"quit">();
}

void Thread::request_interruption() const {
    self.call<"requestInterruption">();
}

bool Thread::is_interruption_requested() const {
    return self.call<"isInterruptionRequested">().truth();
}

// Exit hooks run last to first: this one after the exit gate has closed, and before PyQt's, which
// destroys Qt's objects.
void Thread::prepare_keeping() {
    if (!kept_threads.is_set()) {
        kept_threads = Set();
    }
    process::at_exit(detail::make_function(
        "_halt_and_join_threads", detail::adapt<void>(halt_and_join_threads), {}, nullptr));
}

void Thread::start_and_keep(const Value& priority) const {
    const exit_gate::Pass pass;
    if (!pass) { // nobody would be left to halt it
        throw Error(RuntimeError, "cannot start a thread while the host is ending");
    }
    // An exit hook that starts a thread sees it to its end, perhaps by waiting for its signal.
    exit_gate::reopen_after(exit_gate::Ending::process);
    release_ended_threads();
    python_class().call<"start">(self, priority);
    Set(kept_threads).add(self); // not before: another thread would take it for one that has ended
}

} // namespace live::qt
