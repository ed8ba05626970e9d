// Python's threads and locks. Each of their waits releases the GIL.
#pragma once

#include "binding/error.h"
#include "binding/view.h"

#include <optional>
#include <type_traits>

namespace live::threading {

class Thread : public View {
public:
    using View::View;
    /// The process does not end while this thread runs.
    static Thread create(const Value& target);
    static Thread create_daemon(const Value& target, const Value& arguments);

    void start() const;
    void join() const;
    bool is_alive() const;
    bool is_current() const;
};

class Event : public View {
public:
    using View::View;
    static Event create();

    void set() const;
    void clear() const;
    bool is_set() const;
};

/// A `threading.Lock`, or any other object that guards a `with` block.
class Lock : public View {
public:
    using View::View;
    static Lock create();
    /// A lock that the thread which holds it may take again.
    static Lock create_reentrant();

    /// Runs `steps` under the lock, and gives their result.
    template <class Steps> auto hold(const Steps& steps) const {
        using Result = std::invoke_result_t<Steps>;
        if constexpr (std::is_void_v<Result>) {
            run_held(steps);
        } else {
            std::optional<Result> result;
            run_held([&] { result.emplace(steps()); });
            return std::move(*result);
        }
    }

private:
    void run_held(const std::function<void()>& steps) const;
};

} // namespace live::threading
