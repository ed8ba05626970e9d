#pragma once

#include "binding/containers.h"
#include "binding/member.h"
#include "binding/module.h"

#include <algorithm>

namespace live::lcd {

/// What the displays of the process hold between them. It is kept on the class `LiveLCD` itself,
/// so that those of a subclass count too.
class Census : public View {
public:
    Census() : View(this_module().get<"LiveLCD">()) {}

    void add_display() { displays = (Value(displays) + 1).as<int>(); }
    void remove_display() { displays = std::max<int>(displays, 1) - 1; }
    bool has_several_displays() const { return displays > 1; }

    Set pins() const { return pins_used; }

private:
    Member<int, "_instance_count"> displays{self}; // set up, in either mode, and not released
    Member<Set, "_gpio_pins_used"> pins_used{self};
};

} // namespace live::lcd
