#include "widgets/choice/option_button.h"

namespace live {

Parameters OptionButton::parameters() {
    // clang-format off
    return {"win", "id", "text_value", "back_color", "fore_color", "pos_x", "pos_y", "width",
            "height", "check_state", "checked", "text_font", "text_font_align", "text_size",
            "is_text_bold", "is_text_italic", "is_text_underline"};
    // clang-format on
}

void OptionButton::construct(const Value& base_class, const Arguments& given) {
    Object::construct(base_class, given["win"]);
    keep(given, {"id", "checked", "check_state", "text_font", "pos_x", "pos_y", "text_value"});
    properties = widget_tree(given, given["back_color"],
                             {{"checkState", given["check_state"]},
                              {"checked", given["checked"]},
                              {"image", blank_image_group(given)},
                              {"background", false},
                              {"bgImageName", ""},
                              {"textFont", text_font_group(given)},
                              {"text", given["text_value"]},
                              {"foreColor", given["fore_color"]}});
    take_font();
    set_text(given["text_value"]);
    take_fixed_size();
    take_geometry();
}

} // namespace live
