#include "platform/qt/clock.h"

#include "platform/qt/object.h"

namespace live::qt {

std::int64_t milliseconds_since_epoch() {
    return core.get<"QDateTime">().call<"currentMSecsSinceEpoch">().as<std::int64_t>();
}

ElapsedTimer ElapsedTimer::create() {
    return ElapsedTimer(core.call<"QElapsedTimer">());
}

void ElapsedTimer::start() const {
    self.call<"start">();
}

bool ElapsedTimer::has_expired(std::chrono::milliseconds limit) const {
    return self.call<"hasExpired">(limit.count()).truth();
}

} // namespace live::qt
