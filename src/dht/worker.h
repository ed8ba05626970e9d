// `_DHTWorker`: polls a reader, and announces changes and threshold crossings.
//
// Its thread only builds the reader and keeps the time. The worker object itself stays with the
// thread that created it, so each tick is queued there, and that is where the polls run.
#pragma once

#include "binding/member.h"
#include "dht/reader.h"
#include "dht/rule.h"
#include "dht/signals.h"
#include "platform/qt/thread.h"

#include <optional>
#include <string>

namespace live::dht {

/// A worker as the component sees it. Every call goes by its Python name.
class Worker : public qt::Thread {
public:
    using Thread::Thread;
    static void define(const Module& module);
    /// What the worker's constructor takes, and the component's begins with.
    static Parameters parameters();
    static Worker create(const std::string& sensor_type, const Integer& pin,
                         const Integer& interval_ms, const Integer& max_silence_ms,
                         const Integer& log_level);

    /// Has the destruction of `owner` end the polling.
    void end_with(const qt::Object& owner) const;
    /// Stops a running thread, and waits up to 2 s for it.
    void stop_and_wait() const;

    void set_interval(const Integer& ms) const { dispatch<"set_interval_ms">(ms); }
    void set_heartbeat(const Integer& ms) const { dispatch<"set_heartbeat_ms">(ms); }
    void add_rule(const Rule& rule) const { dispatch<"add_rule">(rule); }
    void clear_rules() const { dispatch<"clear_thresholds">(); }

    Member<std::optional<Reader>, "_sensor"> reader{self}; // only while polling
    Signals signals{self};
};

} // namespace live::dht
