#pragma once

#include "platform/qt/widget.h"

#include <optional>

namespace live::qt {

/// A QListWidgetItem. PyQt does not notice when its list deletes it, so never keep one across a
/// call that emits a signal.
class ListItem : public View {
public:
    using View::View;

    Value text() const { return self.call<"text">(); }
    void set_text(const Value& text) const { self.call<"setText">(text); }

    static constexpr const char* kind_name = "QListWidgetItem";
    static bool accepts(const Value& value) {
        return value.is_instance(widgets.get<"QListWidgetItem">());
    }
};

class ListWidget : public Widget {
public:
    using Widget::Widget;
    static Value python_class() { return widgets.get<"QListWidget">(); }

    int count() const { return self.call<"count">().as<int>(); }
    std::optional<ListItem> item(const Value& row) const {
        return self.call<"item">(row).as<std::optional<ListItem>>();
    }
    int row_of(const ListItem& item) const { return self.call<"row">(item).as<int>(); }

    /// The first item that has exactly this text.
    std::optional<ListItem> find(const Value& text) const {
        const List found(self.call<"findItems">(text, constant<"MatchExactly">()));
        return found.empty() ? std::nullopt : std::optional(ListItem(found[0]));
    }

    std::optional<ListItem> current() const {
        return self.call<"currentItem">().as<std::optional<ListItem>>();
    }
    void set_current(const std::optional<ListItem>& item) const {
        self.call<"setCurrentItem">(item);
    }

    void append(const Value& text) const { self.call<"addItem">(text); }
    void remove(int row) const { self.call<"takeItem">(row); }
    void clear() const { self.call<"clear">(); }

    Signal<"itemClicked", ListItem> item_clicked{self};
};

} // namespace live::qt
