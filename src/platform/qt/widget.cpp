#include "platform/qt/widget.h"

#include "binding/error.h"
#include "binding/number.h"
#include "platform/window_side.h"

namespace live::qt {

constinit Import gui{"PyQt5.QtGui"};
constinit Import widgets{"PyQt5.QtWidgets"};

Font Font::create(const Value& family, const Value& point_size) {
    return Font(gui.call<"QFont">(family, point_size));
}

void Font::set_bold(bool bold) const {
    self.call<"setBold">(bold);
}

void Font::set_italic(bool italic) const {
    self.call<"setItalic">(italic);
}

void Font::set_underline(bool underline) const {
    self.call<"setUnderline">(underline);
}

Value alignment_flags(Alignment alignment) {
    const Value names = core.get<"Qt">();
    return names.get(alignment.vertically("AlignTop", "AlignVCenter", "AlignBottom")) |
           names.get(alignment.horizontally("AlignLeft", "AlignHCenter", "AlignRight"));
}

void check_window_side(const char* side, const Value& pixels) {
    double number = 0;
    ignoring_errors([&] { number = to_float(pixels); });
    if (number > largest_window_side) {
        refuse_window_side(side, largest_window_side);
    }
}

namespace {

/// A widget that nobody sees, to try a call on for the error that it gives.
Widget unseen_widget() {
    return Widget(Widget::python_class()());
}

} // namespace

void check_resize(const Value& width, const Value& height) {
    unseen_widget().resize(width, height);
}

void check_geometry(const Value& x, const Value& y, const Value& width, const Value& height) {
    unseen_widget().set_geometry(x, y, width, height);
}

bool MouseEvent::is_left_button() const {
    return self.call<"button">() == constant<"LeftButton">();
}

Value MouseEvent::position() const {
    return self.call<"pos">();
}

void Widget::set_window_title(const Value& title) const {
    self.call<"setWindowTitle">(title);
}

void Widget::set_geometry(const Value& x, const Value& y, const Value& width,
                          const Value& height) const {
    self.call<"setGeometry">(x, y, width, height);
}

void Widget::move(const Value& x, const Value& y) const {
    self.call<"move">(x, y);
}

void Widget::resize(const Value& width, const Value& height) const {
    self.call<"resize">(width, height);
}

void Widget::set_fixed_size(const Value& width, const Value& height) const {
    self.call<"setFixedSize">(width, height);
}

void Widget::set_font(const Font& font) const {
    self.call<"setFont">(font);
}

void Widget::set_translucent_background(bool translucent) const {
    self.call<"setAttribute">(constant<"WA_TranslucentBackground">(), translucent);
}

void Widget::set_auto_fill_background(bool fills) const {
    self.call<"setAutoFillBackground">(fills);
}

bool Widget::contains(const Value& position) const {
    return self.call<"rect">().call<"contains">(position).truth();
}

void Widget::set_text(const Value& text) const {
    self.call<"setText">(text);
}

void Widget::set_alignment(const Value& flags) const {
    self.call<"setAlignment">(flags);
}

void Widget::set_strong_focus_policy() const {
    self.call<"setFocusPolicy">(constant<"StrongFocus">());
}

void Widget::set_mouse_tracking(bool tracks) const {
    self.call<"setMouseTracking">(tracks);
}

void Widget::take_focus() const {
    self.call<"setFocus">();
}

bool Widget::has_focus() const {
    return self.call<"hasFocus">().truth();
}

std::string Widget::style_sheet() const {
    return self.call<"styleSheet">().as<std::string>();
}

void Widget::set_style_sheet(const std::string& sheet) const {
    self.call<"setStyleSheet">(sheet);
}

void Widget::set_style_sheet_from_any_thread(const std::string& sheet) const {
    if (on_gui_thread()) {
        set_style_sheet(sheet);
    } else {
        queue_slot("setStyleSheet", {sheet});
    }
}

} // namespace live::qt
