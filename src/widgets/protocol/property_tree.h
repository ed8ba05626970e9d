#pragma once

#include "binding/containers.h"
#include "binding/signature.h"

#include <optional>
#include <string_view>

namespace live {

/// A Qt widget's `properties`: dicts within dicts, addressed by paths such as "textFont/bold".
/// Values are kept exactly as the host gave them.
class PropertyTree : public View {
public:
    using View::View;

    /// Throws the KeyError of the map that lacks a key, or a TypeError below a leaf.
    Value operator[](std::string_view path) const;

    /// For what the host may have left out when it replaced a group.
    std::optional<Value> find(std::string_view path) const;
    /// What is missing counts as false.
    bool is_true(std::string_view path) const;

    /// Creates the groups that are missing on the way.
    void store(std::string_view path, const Value& value) const;
};

/// A tree that begins as all widgets' do, with "id", "width", "height", "backColor", "posX" and
/// "posY", and goes on with the widget's own entries.
PropertyTree widget_tree(const Arguments& given, const Value& back_color,
                         std::initializer_list<Entry> own_entries);

// The groups that many trees hold, from the constructor arguments of the same names as the
// button's.

Dict border_group(const Arguments& given);
Dict blank_image_group(const Arguments& given);
Dict text_font_group(const Arguments& given);

} // namespace live
