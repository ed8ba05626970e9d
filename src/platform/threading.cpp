#include "platform/threading.h"

#include "binding/import.h"

#include <exception>

namespace live::threading {

namespace {
constinit Import library{"threading"};
}

Thread Thread::create(const Value& target) {
    // Said outright, since a new thread would otherwise be a daemon if its creator is one.
    return Thread(library.call<"Thread">(named<"target">(target), named<"daemon">(false)));
}

Thread Thread::create_daemon(const Value& target, const Value& arguments) {
    return Thread(library.call<"Thread">(named<"target">(target), named<"args">(arguments),
                                         named<"daemon">(true)));
}

void Thread::start() const {
    self.call<"start">();
}

void Thread::join() const {
    self.call<"join">();
}

bool Thread::is_alive() const {
    return self.call<"is_alive">().truth();
}

bool Thread::is_current() const {
    return self.is(library.call<"current_thread">());
}

Event Event::create() {
    return Event(library.call<"Event">());
}

void Event::set() const {
    self.call<"set">();
}

void Event::clear() const {
    self.call<"clear">();
}

bool Event::is_set() const {
    return self.call<"is_set">().truth();
}

Lock Lock::create() {
    return Lock(library.call<"Lock">());
}

Lock Lock::create_reentrant() {
    return Lock(library.call<"RLock">());
}

void Lock::run_held(const std::function<void()>& steps) const {
    self.call<"__enter__">();
    try {
        steps();
    } catch (const Raised& raised) {
        const Value& error = raised.object();
        self.call<"__exit__">(error.type(), error, error.get<"__traceback__">());
        throw;
    } catch (const std::exception&) {
        self.call<"__exit__">(none, none, none);
        throw;
    }
    self.call<"__exit__">(none, none, none);
}

} // namespace live::threading
