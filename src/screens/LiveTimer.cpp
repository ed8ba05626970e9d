// Calls the host back on a thread of its own: once after an interval, or over and over.

#include "binding/class.h"
#include "binding/import.h"
#include "binding/member.h"
#include "binding/text.h"
#include "binding/wait.h"
#include "platform/threading.h"

namespace live {
namespace {

constexpr auto loop_pause = 200ms; // whatever the interval
constexpr auto poll_pause = 500us;

// The state lives in members of the host's object, shared by the caller and the worker thread:
// `start` and `stop` write the stop flag, and `run` reads it on the worker.
class IntervalTimer : public View {
public:
    using View::View;

    void init(const Value& interval_ms, const Value& loops, const Value& on_time) {
        worker = std::nullopt;
        // In seconds, the unit that `run_once` counts in: 2000 becomes 2.
        interval_seconds = interval_ms / 1000;
        enabled = true;
        // Set until `start` clears it, so a `run` called before that returns without calling back.
        stop_requested = true;
        looping = loops;
        callback = on_time;
    }

    void start() {
        if (const auto previous = worker.get(); previous && previous->is_alive()) {
            print("You can't start a thread that is already running");
        } else if (enabled->truth()) {
            // Cleared before the thread starts, or `run` could see the old stop and end at once.
            stop_requested = false;
            // A thread can be started only once, so each start makes a new one.
            const auto thread = threading::Thread::create(bound<"run">());
            worker = thread;
            thread.start();
        }
    }

    // Raises the flag and does not wait for the thread. A looping worker may still be in its 200
    // ms pause, and until it ends, `start` prints its message instead of starting.
    void stop() { stop_requested = true; }

    void run() const {
        // Read once per run: a later `set_is_loop` counts from the next run.
        if (looping->truth()) {
            run_loop();
        } else {
            run_once();
        }
    }

    Value get_is_loop() const { return looping; }
    void set_is_loop(const Value& loops) { looping = loops; }
    Value get_is_enabled() const { return enabled; }
    void set_is_enabled(const Value& value) { enabled = value; }

private:
    // The first call comes at once; the period is then the pause plus the callback's own time.
    void run_loop() const {
        while (!stop_requested) {
            callback.get()();
            sleep(loop_pause);
        }
        print();
    }

    /// Polls, because the host may change the interval while the wait runs.
    void run_once() const {
        const auto started = Clock::now();
        while (Seconds(Clock::now() - started).count() < interval_seconds && !stop_requested) {
            sleep(poll_pause);
        }
        // The wait also ends on a stop, and then there is no callback.
        if (!stop_requested) {
            callback.get()();
        }
    }

    Member<std::optional<threading::Thread>, "timer"> worker{self};
    Member<Value, "interval_sec"> interval_seconds{self};
    Member<Value, "is_enabled"> enabled{self};
    Member<bool, "is_stop"> stop_requested{self};
    Member<Value, "is_on_loop"> looping{self};
    Member<Value, "callback"> callback{self};
};

} // namespace

LIVE_MODULE(LiveTimer, module) {
    require({"threading", "time"});

    Class<IntervalTimer>(module, "LiveTimer")
        .constructor(&IntervalTimer::init, {"interval_ms", "is_on_loop", "callback"})
        .method("start", &IntervalTimer::start)
        .method("stop", &IntervalTimer::stop)
        .method("run", &IntervalTimer::run)
        .method("get_is_loop", &IntervalTimer::get_is_loop)
        .method("set_is_loop", &IntervalTimer::set_is_loop, {"is_on_loop"})
        .method("get_is_enabled", &IntervalTimer::get_is_enabled)
        .method("set_is_enabled", &IntervalTimer::set_is_enabled, {"enabled"})
        .define();
}

} // namespace live
