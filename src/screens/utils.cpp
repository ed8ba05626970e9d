// Helpers for screens that are drawn with Tk.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/number.h"
#include "binding/text.h"
#include "platform/alignment.h"
#include "platform/tk/widget.h"

#include <optional>
#include <string>

namespace live {
namespace {

using Horizontal = Alignment::Horizontal;
using Vertical = Alignment::Vertical;
using ItemSize = std::optional<tk::Canvas::Size>;

// Gaps in pixels from the right edge. The first is kept beside an item, the second where only the
// position is wanted.
constexpr int right_margin_with_item = 5;
constexpr int right_margin_without_item = 2;

// Gives the item's left edge, or the bare point if there is no item. On a width of 200 an item 40
// wide is put at 80 for center and at 155 for right; without it the results are 100 and 198. Left
// never reads the width, which may then be None.
Value aligned_x(Alignment alignment, const Value& width, const ItemSize& item) {
    if (alignment.horizontal == Horizontal::left) {
        return 0;
    }
    if (alignment.horizontal == Horizontal::center) {
        return item ? width / 2 - item->width / 2 : width / 2;
    }
    return item ? width - right_margin_with_item - item->width : width - right_margin_without_item;
}

Value aligned_y(Alignment alignment, const Value& height, const ItemSize& item) {
    if (alignment.vertical == Vertical::top) {
        return 0;
    }
    if (alignment.vertical == Vertical::middle) {
        return item ? height / 2 - item->height / 2 : height / 2;
    }
    // Unlike its two neighbours, "BottomLeft" leaves no room for the item.
    return item && alignment.horizontal != Horizontal::left ? height - item->height : height;
}

// The vertical letter goes first because Tk spells its corners that way, as in "ne" or "sw".
// Middle and left give just "w", and middle with center gives an empty string, which Tk does not
// accept as an anchor.
std::string tk_anchor(Alignment alignment) {
    const std::string compass = concat(alignment.vertically<std::string_view>("n", "", "s"),
                                       alignment.horizontally<std::string_view>("w", "", "e"));
    return compass.empty() ? "center" : compass;
}

Value calculate_coords(const tk::Canvas& canvas, const Value& widget,
                       const std::optional<std::string>& name, const Value& width,
                       const Value& height) {
    const ItemSize item = widget.is_none() ? ItemSize() : canvas.size_of(widget);
    const std::optional<Alignment> alignment = Alignment::named(name.value_or(""));
    // An item stands in for a missing width at this check, though only left alignment can then do
    // without one. The height is not checked: top alignment never reads it.
    if (!alignment || (!item && width.is_none())) {
        return none;
    }
    const Tuple position =
        Tuple::of({aligned_x(*alignment, width, item), aligned_y(*alignment, height, item)});
    return Tuple::of({position, tk_anchor(*alignment)});
}

// Anything not starting with "rgba" is taken as a hex colour and cut to seven characters, so
// "#11223344" becomes "#112233". "rgba(255,128,0,0.5)" loses its first five characters and its
// last, and becomes "#ff8000". The alpha must be present but is never parsed, so it may be a
// fraction.
std::string rgba_to_rgb(const std::string& color) {
    if (!color.starts_with("rgba")) {
        return slice(color, 0, 7);
    }
    const std::vector<std::string> parts = split(slice(color, 5, -1), ',');
    if (parts.size() != 4) {
        throw Error(ValueError, concat("expected red, green, blue and alpha in '", color, "'"));
    }
    const auto hex = [](const std::string& part) { return formatted(Integer(part), "02x"); };
    return concat("#", hex(parts[0]), hex(parts[1]), hex(parts[2]));
}

} // namespace

LIVE_MODULE(utils, module) {
    module.add("RESOURCES_DIR", "resources");
    module.function("calculate_coords", calculate_coords,
                    {"canvas", "widget", "alignment", {"width", none}, {"height", none}});
    module.function("rgba_to_rgb", rgba_to_rgb, {"rgba"});

    const auto discard = [](const View& /*sink*/, const Value& /*message*/) {};
    Class<View>(module, "DevNull").method("write", discard, {"msg"}).define();
}

} // namespace live
