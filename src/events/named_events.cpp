#include "events/named_events.h"

#include "binding/error.h"
#include "binding/text.h"

namespace live {

void NamedEvents::offer(std::initializer_list<const char*> names) {
    const Dict lists;
    for (const char* name : names) {
        lists.set(name, List());
    }
    handlers = lists;
}

void NamedEvents::emit(std::string_view name) const {
    // The list itself is walked, so a handler that is added meanwhile runs too.
    for (const Value& handler : handlers->get(name, List())) {
        ignoring_errors([&] { handler(); });
    }
}

void NamedEvents::add_handler(const NamedEvents& events, const ExactText& name,
                              const Value& handler) {
    const Dict lists = events.handlers;
    if (!lists.contains(name)) {
        throw Error(ValueError, concat("Unknown event: ", name));
    }
    lists[name].as<List>().append(handler);
}

void NamedEvents::emit_by_name(const NamedEvents& events, const ExactText& name) {
    events.emit(name);
}

} // namespace live
