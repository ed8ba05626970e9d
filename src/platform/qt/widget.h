#pragma once

#include "platform/alignment.h"
#include "platform/qt/object.h"

#include <string>

namespace live::qt {

extern Import gui;
extern Import widgets;

class Font : public View {
public:
    using View::View;
    static Font create(const Value& family, const Value& point_size);

    void set_bold(bool bold) const;
    void set_italic(bool italic) const;
    void set_underline(bool underline) const;
};

Value alignment_flags(Alignment alignment);

/// Refuses a width or height that X cannot give a window: shown, such a window ends the process.
/// What is no number is left for Qt to judge.
void check_window_side(const char* side, const Value& pixels);

/// Raises what a window's `resize` would raise for these sides, and changes no window: which
/// values PyQt takes for a side depends on its version and the interpreter's.
void check_resize(const Value& width, const Value& height);
/// The same for `setGeometry`.
void check_geometry(const Value& x, const Value& y, const Value& width, const Value& height);

class MouseEvent : public View {
public:
    using View::View;

    bool is_left_button() const;
    /// Within the widget that receives the event.
    Value position() const;
};

/// A QWidget. Sizes and positions are Values, since refusing a fraction is left to PyQt.
class Widget : public Object {
public:
    using Object::Object;
    static Value python_class() { return widgets.get<"QWidget">(); }

    void set_window_title(const Value& title) const;
    void set_geometry(const Value& x, const Value& y, const Value& width,
                      const Value& height) const;
    void move(const Value& x, const Value& y) const;
    void resize(const Value& width, const Value& height) const;
    void set_fixed_size(const Value& width, const Value& height) const;
    void set_font(const Font& font) const;
    void set_translucent_background(bool translucent) const;
    void set_auto_fill_background(bool fills) const;
    bool contains(const Value& position) const;

    // For the kinds of widget that show a text.
    void set_text(const Value& text) const;
    void set_alignment(const Value& flags) const;

    /// Lets the widget take the focus by click and by tab.
    void set_strong_focus_policy() const;
    void set_mouse_tracking(bool tracks) const;
    void take_focus() const;
    bool has_focus() const;

    std::string style_sheet() const;
    void set_style_sheet(const std::string& sheet) const;
    /// Sets the sheet at once on the GUI thread, and queues it from any other.
    void set_style_sheet_from_any_thread(const std::string& sheet) const;
};

} // namespace live::qt
