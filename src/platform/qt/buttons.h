#pragma once

#include "platform/qt/widget.h"

namespace live::qt {

/// Any of Qt's buttons.
class Button : public Widget {
public:
    using Widget::Widget;

    void set_checkable(bool checkable) const { self.call<"setCheckable">(checkable); }
    void set_checked(const Value& checked) const { self.call<"setChecked">(checked); }
    bool is_checked() const { return self.call<"isChecked">().truth(); }

    Signal<"clicked", bool> clicked{self};
    Signal<"toggled", bool> toggled{self};
};

class PushButton : public Button {
public:
    using Button::Button;
    static Value python_class() { return widgets.get<"QPushButton">(); }
    static PushButton create(const char* caption, const Widget& parent) {
        return PushButton(python_class()(caption, parent));
    }
};

class RadioButton : public Button {
public:
    using Button::Button;
    static Value python_class() { return widgets.get<"QRadioButton">(); }
};

class CheckBox : public Button {
public:
    /// With the numbers of `Qt.CheckState`.
    enum class State { unchecked = 0, partly_checked = 1, checked = 2 };

    using Button::Button;
    static Value python_class() { return widgets.get<"QCheckBox">(); }
    static Value python_value(State state) {
        return constant<"CheckState">()(static_cast<int>(state));
    }

    void set_state(State state) const { self.call<"setCheckState">(python_value(state)); }

    Signal<"stateChanged", int> state_changed{self};
};

/// A QButtonGroup. It does not own its buttons, and a button that is deleted leaves it.
class ButtonGroup : public Object {
public:
    using Object::Object;
    static ButtonGroup create_exclusive() {
        ButtonGroup group(widgets.call<"QButtonGroup">());
        group.self.call<"setExclusive">(true);
        return group;
    }

    void add(const Button& button) const { self.call<"addButton">(button); }
    void remove(const Button& button) const { self.call<"removeButton">(button); }
    List buttons() const { return List(self.call<"buttons">()); }
};

} // namespace live::qt
