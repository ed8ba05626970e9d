#include "platform/qt/thread.h"

namespace live::qt {

void Thread::start() const {
    self.call<"start">();
}

bool Thread::is_running() const {
    return self.call<"isRunning">().truth();
}

void Thread::wait() const {
    self.call<"wait">();
}

bool Thread::wait(std::chrono::milliseconds limit) const {
    return self.call<"wait">(limit.count()).truth();
}

} // namespace live::qt
