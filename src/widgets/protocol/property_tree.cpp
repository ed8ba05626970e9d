#include "widgets/protocol/property_tree.h"

#include "binding/text.h"

#include <string>
#include <vector>

namespace live {

Value PropertyTree::operator[](std::string_view path) const {
    Value entry = self;
    for (const std::string& key : split(path, '/')) {
        entry = entry[key];
    }
    return entry;
}

std::optional<Value> PropertyTree::find(std::string_view path) const {
    Value entry = self;
    for (const std::string& key : split(path, '/')) {
        if (!Dict::accepts(entry) || !entry.contains(key)) {
            return std::nullopt;
        }
        entry = entry[key];
    }
    return entry;
}

bool PropertyTree::is_true(std::string_view path) const {
    const std::optional<Value> entry = find(path);
    return entry && entry->truth();
}

void PropertyTree::store(std::string_view path, const Value& value) const {
    std::vector<std::string> keys = split(path, '/');
    const std::string last_key = keys.back();
    keys.pop_back();

    Value group = self;
    for (const std::string& key : keys) {
        if (!group.contains(key)) {
            group.set_item(key, Dict());
        }
        group = group[key];
    }
    group.set_item(last_key, value);
}

PropertyTree widget_tree(const Arguments& given, const Value& back_color,
                         std::initializer_list<Entry> own_entries) {
    const Dict tree = Dict::of({{"id", given["id"]},
                                {"width", given["width"]},
                                {"height", given["height"]},
                                {"backColor", back_color},
                                {"posX", given["pos_x"]},
                                {"posY", given["pos_y"]}});
    for (const auto& [key, value] : own_entries) {
        tree.set(key, value);
    }
    return PropertyTree(tree.object());
}

Dict border_group(const Arguments& given) {
    return Dict::of({{"radius", Dict::of({{"bottomLeft", given["bl"]},
                                          {"bottomRight", given["br"]},
                                          {"topLeft", given["tl"]},
                                          {"topRight", given["tr"]},
                                          {"enabled", given["border_radius_enabled"]}})},
                     {"borderEnabled", given["border_enabled"]},
                     {"borderSize", given["border_size"]},
                     {"borderColor", given["border_color"]}});
}

Dict blank_image_group(const Arguments& given) {
    return Dict::of({{"enabled", false},
                     {"imageName", ""},
                     {"imageAlign", ""},
                     {"width", given["width"]},
                     {"height", given["height"]}});
}

Dict text_font_group(const Arguments& given) {
    return Dict::of({{"bold", given["is_text_bold"]},
                     {"italic", given["is_text_italic"]},
                     {"underline", given["is_text_underline"]},
                     {"fontSize", given["text_size"]},
                     {"fontFamily", given["text_font"]},
                     {"textAlign", given["text_font_align"]}});
}

} // namespace live
