#include "widgets/canvas/stacking.h"

#include <algorithm>
#include <map>

namespace live {

namespace {

bool has_greater_z_index(const tk::Widget& widget, const Value& z_index) {
    const Value& members = widget.object();
    return members.has<"zIndex">() && members.get<"zIndex">() > z_index;
}

} // namespace

void restack(const tk::Widget& widget, const Value& z_index) {
    // Tk lays a new placement out only when it is next idle, and until then tells the old y.
    widget.master().update_geometry();
    std::multimap<int, tk::Widget> by_y; // equals stay in the order that Tk lists them
    for (const tk::Widget& sibling : widget.siblings()) {
        by_y.emplace(sibling.shown_y(), sibling);
    }
    for (const auto& [y, sibling] : by_y) {
        sibling.send_to_back();
    }
    std::for_each(by_y.rbegin(), by_y.rend(), [&](const auto& entry) {
        const tk::Widget& sibling = entry.second;
        if (has_greater_z_index(sibling, z_index)) {
            sibling.send_behind(widget);
        }
    });
}

} // namespace live
