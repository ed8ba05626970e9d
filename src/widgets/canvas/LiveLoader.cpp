// A loading spinner for Tk screens. The component is no widget itself: it holds one.

#include "platform/host.h"
#include "widgets/canvas/spinner.h"
#include "widgets/canvas/stacking.h"
#include "widgets/canvas/tk_component.h"

namespace live {
namespace {

// The members are private, and so bear their class's name. Writing one only records the value.
constexpr TkComponent::Property properties[] = {
    {"id", "id"},
    {"loaderStyle", "loader_type", "_LiveLoader__loader_style"},
    {"gifImage", "image_path", "_LiveLoader__gif_image"},
    {"type", "type", "_LiveLoader__type"},
    {"posX", "pos_x", "_LiveLoader__pos_x"},
    {"posY", "pos_y", "_LiveLoader__pos_y"},
    {"width", "width", "_LiveLoader__width"},
    {"height", "height", "_LiveLoader__height"},
    {"zIndex", "zIndex", "_LiveLoader__zIndex"}};

class Loader : public TkComponent {
public:
    explicit Loader(Value object) : TkComponent(std::move(object), properties) {}

    void init(const Arguments& given) {
        spinner = Spinner::create(given["frame"], given["loader_type"], given["width"],
                                  given["height"], given["rowCol"], Spinner::default_delay_ms);
        spinner->start_at(given["pos_x"], given["pos_y"], given["width"], given["height"]);
        frame = tk::Widget(given["frame"]);
        spinner->configure({{"bg", frame->background()}, {"highlightthickness", 0}});
        seed_properties(given);
    }

    void place(const Dict& options) const {
        spinner->place_configure(options);
        dispatch<"set_zindex">();
    }

    void set_zindex() const { restack(spinner.get(), z_index); }

private:
    Member<Spinner, "loader"> spinner{self};
    Member<tk::Widget, "frame"> frame{self};
    Member<Value, "_LiveLoader__zIndex"> z_index{self};
};

} // namespace

LIVE_MODULE(LiveLoader, module) {
    tk::library.load();
    host::load_utilities(module);
    require({{"PIL", {"Image", "ImageTk", "ImageEnhance"}}});

    Spinner::define(module);
    Class<Loader>(module, "LiveLoader")
        .constructor(&Loader::init, {"frame",
                                     "id",
                                     "image_path",
                                     "type",
                                     "pos_x",
                                     "pos_y",
                                     "width",
                                     "height",
                                     "loader_type",
                                     "zIndex",
                                     {"rowCol", none}})
        .method("place", &Loader::place, {"**kwargs"})
        .with(TkComponent::declare_protocol<Loader>)
        .define();
}

} // namespace live
