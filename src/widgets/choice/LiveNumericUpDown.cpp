// The number field with up and down buttons. The tree's "value" follows the box.

#include "binding/class.h"
#include "binding/error.h"
#include "platform/partial.h"
#include "platform/qt/range_widgets.h"
#include "widgets/choice/ranged_widget.h"
#include "widgets/protocol/style_rules.h"

#include <array>
#include <string_view>

namespace live {
namespace {

// Runs a spin box and keeps the tree's "value" at the number the box really holds. A call of
// set_value, a change reported by the box and a change of "value" in the tree lead to
// record_value, which reads the number back from the box and does not trust the one requested.
// Callbacks added with on_value_changed are reached through _deliver_change, which drops outdated
// notifications, and handle_value_change, which sets the value before it calls them.
constexpr std::string_view sheet = "\n"
                                   "            QSpinBox {\n"
                                   "                background-color: <backColor>;\n"
                                   "                color: <foreColor>;\n"
                                   "                font-size: <textFont/fontSize>px;\n"
                                   "                padding: 5px;\n"
                                   "                padding-right: 20px;\n"
                                   "            }\n"
                                   "            QSpinBox::up-button, QSpinBox::down-button {\n"
                                   "                width: 20px;\n"
                                   "                height: 20px;\n"
                                   "            }\n"
                                   "            \n"
                                   "        ";

class NumericUpDown : public RangedWidget {
public:
    using RangedWidget::RangedWidget;

    void init(const Arguments& given) {
        construct(qt::SpinBox::python_class(), given["win"]);
        keep(given, {"id", "width", "height", "pos_x", "pos_y", "rowCol"});
        properties = widget_tree(given, given["back_color"],
                                 {{"foreColor", given["fore_color"]},
                                  {"textFont", text_font_group(given)},
                                  {"value", given["value"]},
                                  {"maximum", given["maximum"]},
                                  {"minimum", given["minimum"]},
                                  {"step", given["step"]}});
        take_geometry();
        // The range goes before the value, since Qt limits a value to the range in force. A new
        // spin box ends at 99, so 500 set first would become 99 even with a maximum of 1000.
        box.set_range(given["minimum"], given["maximum"]);
        box.set_step(given["step"]);
        box.set_value(given["value"]);
        take_font();
        follow_alignment(given["text_font_align"]);
        dispatch<"update_style">();
        // Connected after the first set_value, which is therefore not reported. Qt calls receivers
        // in the order they were connected, so the tree is already up to date when a callback
        // added later reads it.
        box.value_changed.connect(bound<"_record_change">());
    }

    void set_value(const Value& value) const {
        // A number outside the range is ignored without an error: at 4 in a range of 0 to 10, a
        // request for 50 leaves box and tree at 4.
        if (!box.is_out_of_range(value)) {
            box.set_value(value);
            record_value(); // a callback may have set another meanwhile
        }
    }

    void set_range(const Value& minimum, const Value& maximum) const {
        // Qt pulls the current number into the new range: 80 becomes 50 when the range shrinks to
        // 0 to 50, and that change reaches the tree through _record_change.
        box.set_range(minimum, maximum);
    }

    void on_value_changed(const Value& callback) const {
        // The callback is bound as the first argument, so the number that Qt sends with the signal
        // arrives as the second.
        box.value_changed.connect(partial(bound<"_deliver_change">(), callback));
    }

    void handle_value_change(const Value& callback, const Value& new_value) const {
        // When the call comes from _deliver_change, the box already has this number. Qt emits only
        // on a real change, so setting it again does not start another round.
        dispatch<"set_value">(new_value);
        callback(new_value);
    }

    // The number sent with the signal is not used, because an earlier receiver may have changed
    // the box since; the box itself is asked.
    void record_change(const Value& /*new_value*/) const {
        shielded([&] { record_value(); });
    }

    /// Where an earlier callback has corrected the value, this one has heard the correction
    /// already. Handling the old value would put it back, and the two would never end.
    void deliver_change(const Value& callback, const Value& new_value) const {
        shielded([&] {
            // Say the box goes to 7 and the first of two callbacks sets 5. Both callbacks then
            // hear 5 in a nested round. Back in the outer round, the second is due to get 7, but
            // the box holds 5, so it is skipped.
            if (new_value == box.value()) {
                dispatch<"handle_value_change">(callback, new_value);
            }
        });
    }

    void update_style() const { set_style_sheet(style::fill(sheet, properties)); }

private:
    std::span<const FollowUp> follow_ups() const override {
        // The handlers for the two bounds and for the alignment are inherited; only those for
        // value and step are written here. The table is static because the span returned merely
        // points at it.
        static constexpr std::array table{
            on<&NumericUpDown::follow_value>("value"),
            on<&NumericUpDown::follow_maximum>("maximum"),
            on<&NumericUpDown::follow_minimum>("minimum"),
            on<&NumericUpDown::follow_step>("step"),
            on<&NumericUpDown::follow_alignment>("textFont/textAlign"),
        };
        return table;
    }

    /// A value that the box refuses does not stay in the tree.
    void follow_value(const Value& value) const {
        // The second step runs even if set_value throws. If the tree is given 50 while the box
        // stands at 4 in a range of 0 to 10, set_value ignores it and record_value puts 4 back.
        try_finally([&] { dispatch<"set_value">(value); }, [&] { record_value(); });
    }

    void follow_step(const Value& step) const { box.set_step(step); }

    void record_value() const { properties->store("value", box.value()); }

    qt::SpinBox box{self};
};

} // namespace

LIVE_MODULE(LiveNumericUpDown, module) {
    load_widget_dependencies(module);

    // _record_change and _deliver_change are registered although only this class connects them,
    // because `bound` refers to them by these names.
    Class<NumericUpDown>(module, "LiveNumericUpDown", qt::SpinBox::python_class())
        // clang-format off
        .constructor(&NumericUpDown::init, {
            "win", "id", "back_color", "fore_color", "pos_x", "pos_y", "width", "height",
            "text_font", "text_font_align", "text_size", "is_text_bold", "is_text_italic",
            "is_text_underline", "value", "maximum", "minimum", "step", {"rowCol", none}})
        // clang-format on
        .with(declare_protocol<NumericUpDown>)
        .method("update_style", &NumericUpDown::update_style)
        .method("create_font", &NumericUpDown::create_font)
        .method("get_alignment", &NumericUpDown::get_alignment, {"alignment"})
        .method("update_alignment", &NumericUpDown::update_alignment, {"alignment"})
        .method("set_value", &NumericUpDown::set_value, {"value"})
        .method("set_range", &NumericUpDown::set_range, {"min_value", "max_value"})
        .method("on_value_changed", &NumericUpDown::on_value_changed, {"callback"})
        .method("handle_value_change", &NumericUpDown::handle_value_change,
                {"callback", "new_value"})
        .method("_record_change", &NumericUpDown::record_change, {"new_value"})
        .method("_deliver_change", &NumericUpDown::deliver_change, {"callback", "new_value"})
        .define();
}

} // namespace live
