/*
 * Sets runs of attributes on the wrapped Python object; an error midway leaves the members before
 * it already set.
 */
#include "binding/view.h"

#include "binding/signature.h"

namespace live {

void View::keep(std::initializer_list<Entry> members) const {
    for (const auto& [name, value] : members) {
        self.set(name, value);
    }
}

void View::keep(const Arguments& given, std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        self.set(name, given[name]);
    }
}

} // namespace live
