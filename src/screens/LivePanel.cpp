// A coloured rectangle for the host's Tk widgets.

#include "platform/host.h"
#include "screens/tk_container.h"

namespace live {
namespace {

class Panel : public TkContainer {
public:
    using TkContainer::TkContainer;

    // Only the background goes to the constructor. A placed panel gets its width and height from
    // `display`, which reads the members and so must follow `keep`.
    void init(const Arguments& given) const {
        const Value color = host::rgba_to_rgb(given["back_color"]);
        construct(python_class(), given["frame"], {{"bg", color}});
        keep({{"id", given["id"]},
              {"back_color", color},
              {"width", given["width"]},
              {"height", given["height"]},
              {"type", given["type"]},
              {"pos_x", given["pos_x"]},
              {"pos_y", given["pos_y"]},
              {"text", given["text"]},
              {"zIndex", given["z_index"]},
              {"rowCol", given["rowCol"]},
              {"border", Dict()},
              {"image", Dict()},
              {"textFont", Dict()},
              {"chartOptions", Dict()}});
        if (cell->is_none()) {
            display();
        } else {
            grid_at(cell);
        }
    }

    // With no cell, every key leads to a new placement, even one such as "text" that changes no
    // geometry. With a cell, only "col" and "row" touch the grid.
    void process_set_property(const Value& key, const Value& value,
                              const Value& /*sub_property*/) const {
        configure_for(key, value);
        if (cell->is_none()) {
            display();
            // Has to follow `display`, which puts the panel at its kept position. A direct call
            // with "pos_x" and 50, while 10 is kept, places it at 10 and then moves it to 50; the
            // reverse order would end at 10.
            move_for(key, value);
        } else if (key == "col") {
            // One option is enough: Tk keeps the row it already has for the panel.
            grid({{"column", value}});
        } else if (key == "row") {
            grid({{"row", value}});
        }
    }

    /// Places a gridded panel too.
    void display() const { place_at(pos_x, pos_y, width, height); }

private:
    Member<Value, "pos_x"> pos_x{self};
    Member<Value, "pos_y"> pos_y{self};
};

} // namespace

LIVE_MODULE(LivePanel, module) {
    host::load_utilities(module);
    // Loaded before the class is defined, since its base, Frame, is looked up in this library.
    tk::library.load();

    Class<Panel>(module, "LivePanel", tk::Frame::python_class())
        .constructor(&Panel::init, {"frame",
                                    "id",
                                    "back_color",
                                    "width",
                                    "height",
                                    "type",
                                    "pos_x",
                                    "pos_y",
                                    "text",
                                    "z_index",
                                    {"rowCol", none}})
        .with(TkContainer::declare_operations<Panel>)
        .define();
}

} // namespace live
