#include "platform/qt/object.h"

#include "binding/error.h"

namespace live::qt {

constinit Import core{"PyQt5.QtCore"};

bool on_gui_thread() {
    // Asking Qt is slow, and one property change asks several times.
    thread_local bool known_to_be = false;
    if (!known_to_be) {
        const Value application = core.get<"QCoreApplication">().call<"instance">();
        known_to_be = !application.is_none() &&
                      core.get<"QThread">().call<"currentThread">() == application.call<"thread">();
    }
    return known_to_be;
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
}

void Object::keep_alive_during(const std::function<void()>& steps) const {
    static constinit Import sip{"PyQt5.sip"};
    if (!sip.call<"ispyowned">(self).truth()) {
        steps();
        return;
    }
    sip.call<"transferto">(self, none);
    try_finally(steps, [&] { sip.call<"transferback">(self); });
}

void Object::invoke_later(const char* slot, const List& typed_arguments) const {
    const Value target = List::of({self, slot, constant<"QueuedConnection">()});
    core.get<"QMetaObject">().get<"invokeMethod">().apply(target + typed_arguments);
}

void Object::run_posted(const Tuple& call) const {
    shielded([&] { self.get(call[0]).apply(call[1]); });
}

} // namespace live::qt
