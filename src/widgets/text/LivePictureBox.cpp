// The clickable picture, from a file in the host's resource directory.

#include "binding/class.h"
#include "binding/text.h"
#include "platform/host.h"
#include "platform/path.h"
#include "platform/qt/label.h"
#include "widgets/protocol/property_widget.h"
#include "widgets/text/click_emulation.h"

#include <array>

namespace live {
namespace {

class PictureBox : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    void init(const Arguments& given) {
        construct(qt::Label::python_class(), given["parent"]);
        keep(given, {"id"});
        back_color = host::color_to_rgba(given["back_color"]);
        keep({{"fore_color", host::color_to_rgba(given["fore_color"])}});
        keep(given, {"pos_x", "pos_y", "type", "width", "height", "bgImageName",
                     "font_color_opacity", "zIndex", "rowCol"});
        properties = widget_tree(given, given["back_color"],
                                 {{"image", blank_image_group(given)},
                                  {"background", false},
                                  {"bgImageName", given["bgImageName"]}});
        take_fixed_size();
        take_geometry();
        set_auto_fill_background(true);
        paint_background(back_color);
        follow_image_name(given["bgImageName"]);
    }

    void update_styles() const {
        set_style_sheet("");
        paint_background(properties.get()["backColor"]);
    }

    void update_image(const Value& name) const {
        const Value path = join_path(host::resources_directory(), name);
        const qt::Pixmap picture = qt::Pixmap::load(path);
        if (picture.is_null()) {
            print(concat("Error: Could not load image from ", path));
            return;
        }
        label.set_pixmap(picture);
        label.set_scaled_contents(true);
    }

private:
    std::span<const FollowUp> follow_ups() const override {
        static constexpr std::array table{
            on<&PictureBox::follow_z_index>("zIndex"),
            on<&PictureBox::follow_image_name>("bgImageName"),
        };
        return table;
    }

    void follow_image_name(const Value& name) const { dispatch<"update_image">(name); }

    void paint_background(const Value& color) const {
        set_style_sheet(concat("background-color: ", color, ";border: 0px solid black;"));
    }

    qt::Label label{self};
    Member<Value, "back_color"> back_color{self};
};

} // namespace

LIVE_MODULE(LivePictureBox, module) {
    load_widget_dependencies(module);

    Class<PictureBox>(module, "LivePictureBox", qt::Label::python_class())
        // clang-format off
        .constructor(&PictureBox::init, {
            "parent", "id", "back_color", "fore_color", "font_color_opacity", "bgImageName",
            "pos_x", "pos_y", "type", "width", "height", "zIndex", {"rowCol", none}})
        // clang-format on
        .with(declare_protocol<PictureBox>)
        .with(ClickEmulation::declare<PictureBox>)
        .method("update_image", &PictureBox::update_image, {"image_path"})
        .define();
}

} // namespace live
