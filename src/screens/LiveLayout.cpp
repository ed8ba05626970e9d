// A Tk frame that keeps its size and its grid cell.

#include "platform/host.h"
#include "screens/tk_container.h"

namespace live {
namespace {

class Layout : public TkContainer {
public:
    using TkContainer::TkContainer;

    // Constructs the Tk frame first, then keeps the properties, then shows it: `display` reads
    // `cell`, `pos_x` and the other members, so it has to come last. The colour is converted once,
    // and that value serves both Tk and the kept property.
    void init(const Arguments& given) const {
        const Value color = host::rgba_to_rgb(given["back_color"]);
        construct(python_class(), given["root"],
                  {{"width", given["width"]}, {"height", given["height"]}, {"bg", color}});
        keep({{"layout_type", given["layout_type"]},
              {"width", given["width"]},
              {"height", given["height"]},
              {"backColor", color},
              {"posX", given["pos_x"]},
              {"posY", given["pos_y"]},
              {"rowCol", given["rowCol"]}});
        display();
    }

    // When this comes from `set_property`, the value is already stored under the key itself. For
    // "pos_x" and 40, that leaves a member `pos_x` of 40 and Tk moved to x 40, while `display`
    // reads "posX", which is brought to 40 here.
    void process_set_property(const Value& key, const Value& value, const Value& /*sub_property*/) {
        configure_for(key, value);
        move_for(key, value);
        // These members are named otherwise than their keys. Left behind, they would make
        // `display` jump back.
        if (key == "pos_x") {
            pos_x = value;
        } else if (key == "pos_y") {
            pos_y = value;
        } else if (key == "back_color") {
            // Converted as in `init`, so that "backColor" stays in one form.
            back_color = host::rgba_to_rgb(value);
        }
    }

    void display() const {
        if (cell->is_none()) {
            place_at(pos_x, pos_y, width, height);
        } else {
            grid_at(cell);
        }
    }

private:
    Member<Value, "backColor"> back_color{self};
    Member<Value, "posX"> pos_x{self};
    Member<Value, "posY"> pos_y{self};
};

} // namespace

LIVE_MODULE(LiveLayout, module) {
    host::load_utilities(module);
    // `python_class()` below looks up Frame in this library, so the load has to come first.
    tk::library.load();

    Class<Layout>(module, "LiveLayout", tk::Frame::python_class())
        .constructor(&Layout::init, {"root",
                                     "layout_type",
                                     "back_color",
                                     "width",
                                     "height",
                                     "pos_x",
                                     "pos_y",
                                     {"rowCol", none}})
        .with(TkContainer::declare_operations<Layout>)
        .define();
}

} // namespace live
