// The progress bar. Any thread may change its value, its range and its look, and none waits for
// the GUI thread.

#include "binding/class.h"
#include "binding/error.h"
#include "platform/host.h"
#include "platform/qt/range_widgets.h"
#include "widgets/choice/ranged_widget.h"
#include "widgets/protocol/style_rules.h"

#include <array>
#include <string_view>

namespace live {
namespace {

// Shows progress without text and emits progressCompleted when the maximum is reached. A value
// passes from set_progress to the bar, whose value_changed signal leads to check_complete. Calls
// on the GUI thread act on the bar directly, while calls from other threads leave the work to be
// done there later. For update_styles and update_border that means posting themselves, so the
// posted call enters the same method again and takes the direct branch.
constexpr std::string_view sheet = "\n"
                                   "                    QProgressBar {\n"
                                   "                        background: <backColor>;\n"
                                   "                    }\n"
                                   "                    QProgressBar::chunk {\n"
                                   "                        background-color: <foreColor>;\n"
                                   "                    }\n"
                                   "                ";

class ProgressBar : public RangedWidget {
public:
    using RangedWidget::RangedWidget;

    void init(const Arguments& given) {
        construct(qt::ProgressBar::python_class(), given["frame"]);
        // The kept names differ from the arguments: "minimum" becomes "minimum_value" and "value"
        // becomes "_value". The colours are kept converted to RGBA, while the tree below gets them
        // as given.
        keep({{"id", given["id"]},
              {"minimum_value", given["minimum"]},
              {"maximum_value", given["maximum"]},
              {"_value", given["value"]},
              {"step", given["step"]},
              {"back_color", host::color_to_rgba(given["back_color"])},
              {"fore_color", host::color_to_rgba(given["fore_color"])}});
        keep(given, {"text_font", "rowCol", "pos_x", "pos_y", "width", "height"});
        properties = widget_tree(given, given["back_color"],
                                 {{"foreColor", given["fore_color"]},
                                  {"maximum", given["maximum"]},
                                  {"minimum", given["minimum"]},
                                  {"value", given["value"]},
                                  {"step", given["step"]},
                                  {"border", border_group(given)}});
        take_geometry();
        // Before the value, because Qt's progress bar ignores a value outside its range. A new bar
        // runs from 0 to 100, so 150 set first would be lost even with a maximum of 200.
        bar.set_range(given["minimum"], given["maximum"]);
        bar.set_value(given["value"]);
        set_alignment(qt::constant<"AlignCenter">());
        bar.set_text_visible(false);
        dispatch<"update_style">();
        dispatch<"update_border">();
        // Connected after the first value is set, so a bar that is created full does not emit
        // progressCompleted.
        bar.value_changed.connect(bound<"check_complete">());
    }

    void set_progress(const Value& value) const {
        // Qt would drop such a value silently; here the caller gets an error. The check runs on
        // the calling thread, ahead of the queueing, so a worker thread hears of it at once.
        if (bar.is_out_of_range(value)) {
            throw Error(ValueError, "Value out of range!");
        }
        if (qt::on_gui_thread()) {
            bar.set_value(value);
        } else {
            // Converted to an integer before it is queued, so a value that cannot be converted
            // fails in the caller and not later on the GUI thread.
            queue_slot("setValue", {value.as<int>()});
        }
    }

    /// Posted through Python, not queued as Qt's own slot: the bounds then change only under the
    /// GIL, and `set_progress` can read them on any thread.
    void set_range(const Value& minimum, const Value& maximum) const {
        if (qt::on_gui_thread()) {
            bar.set_range(minimum, maximum);
        } else {
            // Both bounds travel in one call, so the bar never has the new minimum together with
            // the old maximum.
            post("setRange", {minimum.as<int>(), maximum.as<int>()});
        }
    }

    void check_complete(const Value& value) const {
        shielded([&] {
            // With a range of 0 to 100, 99 emits nothing and 100 does. Qt reports only real
            // changes, so setting 100 again is silent, but falling to 50 and returning to 100
            // emits once more.
            if (value == bar.maximum()) {
                completed.emit();
            }
        });
    }

    void update_styles() const {
        // The whole method is posted and not its parts, so that clearing, styling and adding the
        // border run back to back on the GUI thread.
        if (!qt::on_gui_thread()) {
            post("update_styles");
            return;
        }
        set_style_sheet("");
        // The style goes before the border: it sets the sheet as a whole, and the border block is
        // then appended to it.
        dispatch<"update_style">();
        dispatch<"update_border">();
    }

    // The sheet is filled from the tree on the calling thread; only the finished text is handed
    // over.
    void update_style() const { set_style_sheet_from_any_thread(style::fill(sheet, properties)); }

    void update_border() const {
        if (qt::on_gui_thread()) {
            append_to_style_sheet(style::border_block("QProgressBar", properties));
        } else {
            // Appending builds on the sheet that the bar has at that moment, so the whole step is
            // left to the GUI thread.
            post("update_border");
        }
    }

private:
    std::span<const FollowUp> follow_ups() const override {
        // "step" is kept in the tree but has no entry, as nothing in the bar is set from it.
        static constexpr std::array table{
            on<&ProgressBar::follow_value>("value"),
            on<&ProgressBar::follow_maximum>("maximum"),
            on<&ProgressBar::follow_minimum>("minimum"),
        };
        return table;
    }

    // Goes through set_progress, so a value set by way of the tree meets the same range check and
    // the same choice of thread.
    void follow_value(const Value& value) const { dispatch<"set_progress">(value); }

    qt::ProgressBar bar{self};
    qt::Signal<"progressCompleted"> completed{self};
};

} // namespace

LIVE_MODULE(LiveProgressBar, module) {
    load_widget_dependencies(module);

    Class<ProgressBar>(module, "LiveProgressBar", qt::ProgressBar::python_class())
        .attribute("progressCompleted", qt::signal<>())
        // clang-format off
        .constructor(&ProgressBar::init, {
            "frame", "id", "back_color", "fore_color", "text_font", "value", "minimum", "maximum",
            "width", "height", "type", "pos_x", "pos_y", "step", "zIndex", "border_size",
            "border_color", "border_enabled", "bl", "br", "tl", "tr", "border_radius_enabled",
            {"rowCol", none}})
        // clang-format on
        .with(declare_protocol<ProgressBar>)
        .with(qt::Object::declare_posting<ProgressBar>)
        .method("update_style", &ProgressBar::update_style)
        .method("update_border", &ProgressBar::update_border)
        .method("check_complete", &ProgressBar::check_complete, {"value"})
        .method("set_progress", &ProgressBar::set_progress, {"value"})
        .method("set_range", &ProgressBar::set_range, {"min_value", "max_value"})
        .define();
}

} // namespace live
