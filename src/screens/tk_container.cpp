/*
 * Turns property names into reads and writes on a Tk frame. A name is split into a member and an
 * optional key, and the value is stored before `process_set_property` is called, so that a handler
 * can lay the frame out from its members. Names that the frame itself uses go to a separate map;
 * reading and writing share one test for this, so a stored value is found again.
 */
#include "screens/tk_container.h"

#include "binding/error.h"
#include "binding/text.h"
#include "platform/host.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace live {

namespace {

struct Path {
    std::string member;
    std::optional<std::string> key;
};

// "border/color" gives the member "border" and the key "color", "width" gives a member and no key,
// and "a/b/c" is refused.
Path parse_path(const std::string& property_name) {
    const std::vector<std::string> parts = split(property_name, '/');
    if (parts.size() > 2) {
        throw Error(ValueError, "too many values to unpack (expected 2)");
    }
    return {parts.front(), parts.size() == 2 ? std::optional(parts.back()) : std::nullopt};
}

/// What tkinter and this class keep on the instance, and the container's own operations.
constexpr std::array<std::string_view, 13> reserved_names{"master",
                                                          "tk",
                                                          "children",
                                                          "widgetName",
                                                          "_w",
                                                          "_name",
                                                          "_tclCommands",
                                                          "_last_child_ids",
                                                          "_kept_apart",
                                                          "display",
                                                          "set_property",
                                                          "get_property",
                                                          "process_set_property"};

} // namespace

void TkContainer::set_property(const std::string& property_name, const Value& value) {
    const Path path = parse_path(property_name);
    if (path.key) {
        // Changes the map in place, so the member has to be there already, as the panel's "border"
        // is after `init`.
        member(path.member).set_item(*path.key, value);
        dispatch<"process_set_property">(path.member, value, *path.key);
    } else {
        // Kept, a size that the frame cannot take would be refused again by every later placement.
        if (path.member == "width" || path.member == "height") {
            check_size(path.member.c_str(), value);
        }
        set_member(path.member, value);
        dispatch<"process_set_property">(path.member, value);
    }
}

Value TkContainer::get_property(const std::string& property_name) const {
    const Path path = parse_path(property_name);
    return path.key ? member(path.member)[*path.key] : member(path.member);
}

void TkContainer::configure_for(const Value& key, const Value& value) const {
    if (key == "width" || key == "height") {
        configure({{key, value}});
    } else if (key == "back_color") {
        configure({{"bg", host::rgba_to_rgb(value)}});
    }
}

// Gives Tk one coordinate; Tk keeps the other, and the size, from the placement in effect.
void TkContainer::move_for(const Value& key, const Value& value) const {
    if (key == "pos_x") {
        place({{"x", value}});
    } else if (key == "pos_y") {
        place({{"y", value}});
    }
}

// The class test finds tkinter's methods, such as "size". The list adds names that the class test
// can miss: attributes of the instance and this container's own names. Without "_kept_apart" in
// it, a property of that name would overwrite the map itself.
bool TkContainer::belongs_to_frame(const std::string& name) const {
    return python_class().has(name) ||
           std::find(reserved_names.begin(), reserved_names.end(), name) != reserved_names.end();
}

Value TkContainer::member(const std::string& name) const {
    if (!belongs_to_frame(name)) {
        return self.get(name);
    }
    // The first write makes the map, so it may not exist yet. A name such as "size" that was never
    // set raises an error here instead of giving out the frame's method.
    if (!kept_apart.exists() || !kept_apart->contains(name)) {
        throw Error(AttributeError,
                    concat("'", self.type_name(), "' object has no property '", name, "'"));
    }
    return kept_apart->get(name);
}

void TkContainer::set_member(const std::string& name, const Value& value) {
    if (!belongs_to_frame(name)) {
        // The `Member` fields are bound to these same names: after a write to "rowCol", `cell`
        // reads the new value.
        self.set(name, value);
        return;
    }
    if (!kept_apart.exists()) {
        kept_apart = Dict();
    }
    kept_apart->set(name, value);
}

} // namespace live
