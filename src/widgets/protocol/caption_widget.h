#pragma once

#include "widgets/protocol/property_widget.h"

namespace live {

/// What the button and the label share: a caption over an optional background image, and
/// properties that any thread may set.
class CaptionWidget : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    /// Stores at once. From another thread, the rest is queued for the GUI thread as one call.
    void set_property(const std::string& path, const Value& value);
    virtual void show_change(const std::string& path, const Value& value);

    void update_style() const;
    void set_image(const Value& image_path);
    void set_image_visibility(bool enabled);

protected:
    /// A rebuild starts from an empty sheet. This appends again what a change must not erase,
    /// except what that change's follow-up is about to write.
    virtual void restore_rules(std::string_view changed_path) = 0;
    bool may_restore_image(std::string_view changed_path) const;

    void follow_read_only(const Value& read_only) const;

    /// What the last image operation did. Absent until one has run.
    Member<bool, "_image_shown"> image_shown{self};

private:
    std::span<const FollowUp> follow_ups() const override;
    void follow_image_enabled(const Value& enabled) const;
    void follow_image_name(const Value& name) const;
};

template <class Widget> void declare_caption(Class<Widget>& declared) {
    declared.with(declare_protocol<Widget>)
        .method("update_style", &Widget::update_style)
        .method("update_alignment", &Widget::update_alignment, {"alignment"})
        .method("create_font", &Widget::create_font)
        .method("update_text", &Widget::update_text, {"text"})
        .method("set_image", &Widget::set_image, {"image_path"})
        .method("set_image_visibility", &Widget::set_image_visibility, {"enabled"})
        .method("_show_change", &Widget::show_change, {"property_name", "value"})
        .with(qt::Object::declare_posting<Widget>);
}

} // namespace live
