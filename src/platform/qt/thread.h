#pragma once

#include "platform/qt/object.h"

#include <chrono>

namespace live::qt {

/// A QThread. Qt aborts the process if one is destroyed while it runs, so a class of ours is
/// declared `.with(qt::Thread::declare_lifetime<Worker>)`.
class Thread : public Object {
public:
    using Object::Object;
    static Value python_class() { return core.get<"QThread">(); }

    void start() const;
    bool is_running() const;
    void wait() const;
    /// False where the thread still runs after `limit`.
    bool wait(std::chrono::milliseconds limit) const;
    /// Waits for the end, as `wait()` does, but Ctrl-C on the main thread ends the wait, as it
    /// ends Python's own joins, and so does any error that a signal handler raises there.
    void wait_unless_interrupted() const;

    /// Has `start` keep the object alive until its thread has ended, whoever drops it meanwhile.
    /// It is let go at the module's next `start` or `wait` after that.
    ///
    /// When the process exits, each thread that still runs is halted and then joined.
    /// `Self::halt()` is called on the exiting thread. It must not wait, and must make `run`
    /// return soon, even if `run` has not yet begun.
    template <class Self> static void declare_lifetime(Class<Self>& declared) {
        prepare_keeping();
        const Value inherited_priority = python_class().get<"InheritPriority">();
        declared.method("start", &Thread::start_and_keep, {{"priority", inherited_priority}})
            .method("_halt", &Self::halt);
    }

protected:
    void construct() const { Object::construct(python_class(), none); }

    /// QThread's own `run`. It returns after `quit`, also if that came before it began.
    void run_event_loop() const;
    /// A parent for what `run` creates: it lives on the thread, and Qt deletes it at its end.
    Value event_dispatcher() const;
    void quit() const;

    /// A flag that only a running thread takes, and that `start` clears.
    void request_interruption() const;
    bool is_interruption_requested() const;

private:
    static void prepare_keeping();
    void start_and_keep(const Value& priority) const;
};

} // namespace live::qt
