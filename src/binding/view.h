#pragma once

#include "binding/value.h"

#include <initializer_list>
#include <utility>

namespace live {

class Arguments;

/// A value under a key: an entry of a dict, a member, an option.
struct Entry {
    Value key;
    Value value;
};

/// A typed face of a Python object: a component, a Qt timer, a list.
///
/// A view has no state of its own. A component's view is made anew for each call, and all that
/// lasts lives in the object's attributes (member.h), where the host and the collector see it.
class View {
public:
    explicit View(Value object) : self(std::move(object)) {}

    const Value& object() const { return self; }

protected:
    /// Calls an operation by its Python name, so that a subclass's override is honoured.
    template <Name operation, class... Given> Value dispatch(const Given&... arguments) const {
        return self.call<operation>(arguments...);
    }

    /// A bound method, to hand to a signal, a thread or a hook.
    template <Name operation> Value bound() const { return self.get<operation>(); }

    /// Sets a run of members, in the order given: `keep({{"zIndex", z_index}, {"image", Dict()}})`.
    void keep(std::initializer_list<Entry> members) const;
    /// Sets members to the arguments of the same names.
    void keep(const Arguments& given, std::initializer_list<const char*> names) const;

    Value self;
};

} // namespace live
