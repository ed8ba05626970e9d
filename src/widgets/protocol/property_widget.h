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
/// A widget brings its tree, its `update_styles` and its table of follow-ups.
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

    qt::Font create_font() const;
    void update_text(const Value& text) const;
    void set_image(const Value& image_path);
    void set_image_visibility(bool enabled);

    // The follow-ups that several widgets have.
    void follow_text(const Value& text) const;
    void follow_alignment(const Value& alignment) const;
    void follow_size(const Value& value) const;
    void follow_position(const Value& value) const;
    void follow_z_index(const Value& z_index) const;
    void follow_image_enabled(const Value& enabled) const;
    void follow_image_name(const Value& name) const;
    void follow_read_only(const Value& read_only) const;

protected:
    virtual std::span<const FollowUp> follow_ups() const = 0;

    /// Runs the first follow-up for `path`, if there is one.
    void follow_up(std::string_view path, const Value& value);

    /// Takes the position and the size from the tree, without fixing the size.
    void take_geometry() const;
    void take_font() const;
    void append_to_style_sheet(const std::string& rules) const;

    Member<PropertyTree, "properties"> properties{self};
    /// What the last image operation did. Absent until one has run.
    Member<bool, "_image_shown"> image_shown{self};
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

} // namespace live
