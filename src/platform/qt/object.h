// Qt's objects, signals and slots, through the host's PyQt5.
#pragma once

#include "binding/class.h"
#include "binding/containers.h"
#include "binding/exit_gate.h"
#include "binding/import.h"
#include "binding/member.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace live::qt {

extern Import core;

/// One of the enumeration values in Qt's own namespace, such as `Qt.AlignTop`.
template <Name name> Value constant() {
    return core.get<"Qt">().get<name>();
}

/// Whether this is the thread of the application object, the only one that may touch a widget.
bool on_gui_thread();

/// The exit gate's pass for an emission or a posted call. It also has the gate closed while the
/// application is destroyed, which a host may do long before the process ends.
exit_gate::Pass pass_into_qt();

/// The Python type that PyQt knows a signal's or a slot's argument by.
template <class T> Value argument_type() {
    if constexpr (std::is_same_v<T, Value>) {
        return import_from("builtins", "object");
    } else {
        return Value(T()).type();
    }
}

/// Declares a signal: `.attribute("toggled", qt::signal<bool>())`.
template <class... Types> Value signal() {
    return core.call<"pyqtSignal">(argument_type<Types>()...);
}

/// Declares a slot: `.decorate("set_interval_ms", qt::slot<int>())`.
template <class... Types> Value slot() {
    return core.call<"pyqtSlot">(argument_type<Types>()...);
}

/// A signal of the viewed object: `qt::Signal<"toggled", bool> toggled{self};`
template <Name name, class... Types> class Signal {
public:
    explicit Signal(const Value& owner) : signal_(owner) {}

    void emit(const Types&... values) const {
        if (const auto pass = pass_into_qt()) {
            object().template call<"emit">(values...);
        }
    }

    /// `receiver` is a bound method or another signal. PyQt holds a bound method weakly and calls
    /// it on its object's thread. No error may leave it: see `shielded`.
    void connect(const Value& receiver) const { object().template call<"connect">(receiver); }

    Value object() const { return signal_.object(); }

private:
    Member<Value, name> signal_;
};

/// Emits a signal without arguments, which the siblings of a family call differently.
inline void emit_signal(const Value& owner, const char* name) {
    if (const auto pass = pass_into_qt()) {
        owner.get(name).call<"emit">();
    }
}

class Object : public View {
public:
    using View::View;
    static Value python_class() { return core.get<"QObject">(); }

    /// Whether the Qt side is gone.
    bool is_deleted() const;
    void delete_later() const;
    /// Forgets the queued calls and other events that are on their way to this object.
    void discard_posted_events() const;

    /// Has the object's own thread call one of its Qt slots, and returns without waiting.
    void queue_slot(const char* slot, std::initializer_list<Value> arguments = {}) const;

    /// The same for any Python method, with any arguments. An error there is written to standard
    /// error. The class must be declared with `declare_posting`.
    void post(const char* method, std::initializer_list<Value> arguments = {}) const;

    template <class Self> static void declare_posting(Class<Self>& declared) {
        declared.method("_run_posted", &Object::run_posted, {"call"})
            .decorate("_run_posted", slot<Value>());
    }

protected:
    /// Runs the constructor of the Qt class that the component derives from.
    void construct(const Value& base_class, const Value& parent) const;
    void construct(const Value& parent = none) const { construct(python_class(), parent); }

private:
    void invoke_later(const char* slot, const List& typed_arguments) const;
    void run_posted(const Tuple& call) const;
};

} // namespace live::qt
