// Python's `enum.Enum`.
#pragma once

#include "binding/containers.h"
#include "binding/import.h"
#include "binding/module.h"

#include <initializer_list>

namespace live {

/// Puts an enumeration into the module. Calling it with a value gives that value's member.
inline void define_enumeration(const Module& module, const char* name,
                               std::initializer_list<Entry> members) {
    const Value base = import_from("enum", "Enum");
    module.add(name, base(name, Dict::of(members), named<"module">(module.name())));
}

class EnumMember : public View {
public:
    using View::View;

    Value value() const { return self.get<"value">(); }
};

} // namespace live
