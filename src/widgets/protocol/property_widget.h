#pragma once

#include "binding/member.h"
#include "platform/qt/widget.h"
#include "widgets/protocol/property_tree.h"

#include <span>
#include <string>
#include <string_view>

namespace live {

/// The property protocol of the Qt screen widgets. `set_property` stores a value in the tree,
/// rebuilds the look from the tree through `update_styles`, and runs the follow-up of that path.
///
/// A widget brings its tree, its sheet and its table of follow-ups. It declares those of the
/// operations here that it offers, and hides one with its own where it differs.
class PropertyWidget : public qt::Widget {
public:
    /// What a change of `path` needs beyond the rebuild.
    struct FollowUp {
        std::string_view path;
        void (*run)(PropertyWidget& widget, const Value& value);
    };

    explicit PropertyWidget(Value object) : Widget(std::move(object)) {}
    PropertyWidget(const PropertyWidget&) = default;
    virtual ~PropertyWidget() = default;

    void set_property(const std::string& path, const Value& value);
    Value get_property(const std::string& path) const;

    /// Clears the sheet, then sets the font and the sheet anew.
    void update_styles() const;
    /// Makes the base rules the whole sheet.
    void update_style() const;
    qt::Font create_font() const;
    void update_text(const Value& text) const;
    void update_alignment(const Value& name) const;
    /// Qt's flags for one of the nine names. Anything else is top left.
    Value get_alignment(const Value& name) const;
    /// The same for a field of one line: only the three "Middle" names count, and "rightToLeft"
    /// mirrors them. Anything else is middle left.
    Value get_line_alignment(const Value& name) const;

    // The follow-ups that several widgets have.
    void follow_text(const Value& text) const;
    void follow_alignment(const Value& alignment) const;
    void follow_z_index(const Value& z_index) const;

protected:
    /// Besides those of the size and the position, which every widget has.
    virtual std::span<const FollowUp> follow_ups() const = 0;

    /// Runs the follow-up of `path`, if there is one.
    void follow_up(std::string_view path, const Value& value);

    /// Takes the position and the size from the tree, without fixing the size.
    void take_geometry() const;
    void take_fixed_size() const;
    void take_font() const;
    void append_to_style_sheet(const std::string& rules) const;

    Member<PropertyTree, "properties"> properties{self};
};

namespace detail {
template <class Widget, class Result, class... Parameters>
Widget& owner_of(Result (Widget::*)(Parameters...));
template <class Widget, class Result, class... Parameters>
Widget& owner_of(Result (Widget::*)(Parameters...) const);
} // namespace detail

/// A row of a follow-up table: `on<&Button::follow_text>("text")`.
template <auto action> constexpr PropertyWidget::FollowUp on(std::string_view path) {
    return {path, [](PropertyWidget& widget, const Value& value) {
                (static_cast<decltype(detail::owner_of(action))>(widget).*action)(value);
            }};
}

/// Declares the operations that every widget offers.
template <class Widget> void declare_protocol(Class<Widget>& declared) {
    declared.method("set_property", &Widget::set_property, {"property_name", "value"})
        .method("get_property", &Widget::get_property, {"property_name"})
        .method("update_styles", &Widget::update_styles);
}

/// Imports what every widget needs: the host's utilities, then Qt. Call it while the module loads.
void load_widget_dependencies(const Module& module);

} // namespace live
