#pragma once

#include "binding/class.h"
#include "binding/exact.h"
#include "binding/member.h"

#include <initializer_list>
#include <string_view>

namespace live {

/// The named events of the viewed component: `NamedEvents events{self};`
///
/// Handlers take no arguments and run at once, on the thread that emits.
class NamedEvents : public View {
public:
    using View::View;

    /// Gives the class its `on` and `_emit`.
    template <class Self> static void declare(Class<Self>& declared) {
        declared.method("on", &NamedEvents::add_handler, {"event_name", "handler"})
            .method("_emit", &NamedEvents::emit_by_name, {"event_name"});
    }

    /// Sets the names that the component knows, each without a handler yet.
    void offer(std::initializer_list<const char*> names);

    /// A handler's ordinary error is dropped, and the next handler runs.
    void emit(std::string_view name) const;

private:
    static void add_handler(const NamedEvents& events, const ExactText& name, const Value& handler);
    static void emit_by_name(const NamedEvents& events, const ExactText& name);

    Member<Dict, "_event_handlers"> handlers{self};
};

} // namespace live
