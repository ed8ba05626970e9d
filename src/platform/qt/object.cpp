#include "platform/qt/object.h"

#include "binding/error.h"

namespace live::qt {

constinit Import core{"PyQt5.QtCore"};

namespace {

constinit Import sip{"PyQt5.sip"};

/// A weak reference. Its callback is the last thing to run before PyQt starts deleting objects.
constinit Global watched_application;

void close_gate(const Value& /*reference*/) {
    exit_gate::close_for(exit_gate::Ending::application);
}

void reopen_gate(const Value& /*application*/) {
    watched_application = none;
    exit_gate::reopen_after(exit_gate::Ending::application);
}

Value as_callback(void (*function)(const Value&)) {
    return detail::make_function("_watch_application", detail::adapt<void>(function), {"object"},
                                 nullptr);
}

/// Qt's application, looked at from any thread. The host may drop it meanwhile, and it must not
/// then be destroyed here: its objects belong to the main thread.
class Application {
public:
    Application() : object_(core.get<"QCoreApplication">().call<"instance">()) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() { std::move(object_).release_on_main_thread(); }

    const Value& operator*() const { return object_; }
    const Value* operator->() const { return &object_; }

private:
    Value object_;
};

void watch_application() {
    static constinit Import weak_reference{"weakref", "ref"};
    const Application application;
    if (!application->is_none() && sip.call<"ispyowned">(*application).truth()) {
        watched_application = weak_reference.object()(*application, as_callback(close_gate));
        application->get<"destroyed">().call<"connect">(as_callback(reopen_gate),
                                                        constant<"DirectConnection">());
    }
}

void watch_application_unless_watched() {
    if (watched_application.object().is_none() &&
        !exit_gate::is_closed_for(exit_gate::Ending::process)) {
        watch_application();
    }
}

} // namespace

exit_gate::Pass pass_into_qt() {
    watch_application_unless_watched();
    return {};
}

bool on_gui_thread() {
    // Asking Qt is slow, and one property change asks several times.
    thread_local bool known_to_be = false;
    if (!known_to_be) {
        const Application application;
        known_to_be = !application->is_none() && core.get<"QThread">().call<"currentThread">() ==
                                                     application->call<"thread">();
    }
    return known_to_be;
}

bool Object::is_deleted() const {
    return sip.call<"isdeleted">(self).truth();
}

void Object::delete_later() const {
    self.call<"deleteLater">();
}

void Object::discard_posted_events() const {
    core.get<"QCoreApplication">().call<"removePostedEvents">(self);
}

void Object::queue_slot(const char* slot, std::initializer_list<Value> arguments) const {
    const List typed;
    for (const Value& argument : arguments) {
        typed.append(core.call<"Q_ARG">(argument.type(), argument));
    }
    invoke_later(slot, typed);
}

void Object::post(const char* method, std::initializer_list<Value> arguments) const {
    const Tuple call = Tuple::of({method, Tuple::of(arguments)});
    invoke_later("_run_posted", List::of({core.call<"Q_ARG">(argument_type<Value>(), call)}));
}

void Object::construct(const Value& base_class, const Value& parent) const {
    base_class.call<"__init__">(self, parent);
    // From now on a thread of this object's may be inside a pass when the application goes.
    watch_application_unless_watched();
}

void Object::invoke_later(const char* slot, const List& typed_arguments) const {
    const Value target = List::of({self, slot, constant<"QueuedConnection">()});
    if (const auto pass = pass_into_qt()) {
        core.get<"QMetaObject">().get<"invokeMethod">().apply(target + typed_arguments);
    }
}

void Object::run_posted(const Tuple& call) const {
    shielded([&] { self.get(call[0]).apply(call[1]); });
}

} // namespace live::qt
