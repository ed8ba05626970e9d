// The date-time picker: a field that cannot be typed into, and opens a dialog when it is pressed.

#include "binding/class.h"
#include "binding/error.h"
#include "platform/host.h"
#include "platform/qt/date_time.h"
#include "platform/qt/line_edit.h"
#include "widgets/choice/date_time_dialog.h"
#include "widgets/protocol/property_widget.h"
#include "widgets/protocol/style_rules.h"

#include <array>
#include <string>
#include <string_view>

namespace live {
namespace {

// Shows a date-time as text in a read-only line edit and replaces it through a dialog. A press
// runs from on_press to open_dialog; a confirmed answer is stored in the tree as "dateValue",
// shown, and emitted as datetimeChanged. A "dateValue" set through the property protocol arrives
// at follow_date instead, which shows it without emitting. Both routes end in show, which keeps
// the `shown` member and the visible text in step.
constexpr const char* design_format = "yyyy-MM-ddTHH:mm:ss";
// Differs from design_format only in the separator: "2024-05-01T09:30:00" is what the constructor
// parses, "2024-05-01 09:30:00" is what the field displays.
constexpr const char* shown_format = "yyyy-MM-dd HH:mm:ss";

constexpr std::string_view sheet = "\n"
                                   "            QLineEdit {\n"
                                   "                background-color: <backColor>;\n"
                                   "                color: <foreColor>;\n"
                                   "                font-size: <textFont/fontSize>px;\n"
                                   "                padding: 5px\n"
                                   "            }            \n"
                                   "        ";

// Text goes to the parser whatever it holds; the current time is the fallback only for a value
// that is neither text nor a date-time.
qt::DateTime first_value(const Value& designed) {
    if (designed.is_text()) {
        return qt::DateTime::parse(designed, design_format);
    }
    return qt::DateTime::accepts(designed) ? qt::DateTime(designed) : qt::DateTime::now();
}

class DateTimePicker : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    void init(const Arguments& given) {
        construct(qt::LineEdit::python_class(), given["frame"]);
        keep(given,
             {"id", "text_font", "width", "height", "type", "pos_x", "pos_y", "zIndex", "rowCol"});
        const Value back_color = host::color_to_rgba(given["back_color"]);
        const Value fore_color = host::color_to_rgba(given["fore_color"]);
        // Has to precede the tree, because the tree's "dateValue" is taken from `shown`, which
        // this call sets. The tree thus starts with a date-time even when the argument was text.
        show(first_value(given["dateTimeValue"]));
        properties = widget_tree(given, back_color,
                                 {{"readOnly", given["read_only"]},
                                  {"rightToLeft", given["right_to_left"]},
                                  {"border", border_group(given)},
                                  {"textFont", text_font_group(given)},
                                  {"dateValue", shown},
                                  {"foreColor", fore_color}});
        // Holds whatever the "read_only" argument says; that argument only goes into the tree as
        // "readOnly".
        field.set_read_only(true);
        take_font();
        take_fixed_size();
        take_geometry();
        follow_alignment(given["text_font_align"]);
        dispatch<"update_style">();
        // Comes after update_style, which sets the whole sheet: in the other order the border
        // block would be overwritten.
        dispatch<"update_border">();
    }

    // Registered as mousePressEvent, so Qt calls it for each press on the field.
    void on_press(const Value& event) const {
        shielded([&] { dispatch<"open_date_time_dialog">(event); });
    }

    void open_dialog(const Value& /*event*/) {
        // A dialog that was not confirmed gives an empty result, and then neither the tree nor the
        // text changes and no signal goes out. With a result, the signal comes last, so that a
        // receiver already reads the new date-time from the picker.
        if (const auto confirmed = DateTimeDialog::ask(shown, field)) {
            properties->store("dateValue", *confirmed);
            show(*confirmed);
            changed.emit(*confirmed);
        }
    }

    /// A "dateValue" that is no date-time was never shown, and does not read back as if it were.
    Value get_property(const std::string& path) const {
        Value stored = PropertyWidget::get_property(path);
        if (path != "dateValue") {
            return stored;
        }
        // The tree holds a date-time, yet the caller gets text in shown_format. If the stored
        // value is not accepted, the text is made from the date-time last shown, so it agrees with
        // what the field displays.
        return (qt::DateTime::accepts(stored) ? qt::DateTime(stored) : shown.get())
            .text(shown_format);
    }

    // The border goes on last, so that it is still there if the base class has set the sheet anew.
    void update_styles() const {
        PropertyWidget::update_styles();
        dispatch<"update_border">();
    }

    void update_style() const { set_style_sheet(style::fill(sheet, properties)); }

    void update_border() const {
        append_to_style_sheet(style::border_block("QLineEdit", properties));
    }

private:
    std::span<const FollowUp> follow_ups() const override {
        // Static because the returned span only points at the table, which must outlive the call.
        static constexpr std::array table{
            on<&DateTimePicker::follow_alignment>("textFont/textAlign"),
            on<&DateTimePicker::follow_z_index>("zIndex"),
            on<&DateTimePicker::follow_date>("dateValue"),
        };
        return table;
    }

    // A value that is not accepted leaves the field and `shown` at the last good date-time.
    void follow_date(const Value& value) {
        if (qt::DateTime::accepts(value)) {
            show(qt::DateTime(value));
        }
    }

    // The one place that writes `shown` and the text, so the two cannot differ. It neither stores
    // in the tree nor emits; open_dialog does both itself.
    void show(const qt::DateTime& value) {
        shown = value;
        set_text(value.text(shown_format));
    }

    qt::LineEdit field{self};
    // The date-time last shown: it is handed to the dialog, and get_property falls back on it.
    Member<qt::DateTime, "default_datetime"> shown{self};
    qt::Signal<"datetimeChanged", qt::DateTime> changed{self};
};

} // namespace

LIVE_MODULE(LiveDateTimePicker, module) {
    load_widget_dependencies(module);
    DateTimeDialog::define(module);

    Class<DateTimePicker>(module, "LiveDateTimePicker", qt::LineEdit::python_class())
        .attribute("datetimeChanged", qt::signal<qt::DateTime>())
        // clang-format off
        .constructor(&DateTimePicker::init, {
            "frame", "id", "back_color", "fore_color", "border_size", "border_color",
            "border_enabled", "bl", "br", "tl", "tr", "border_radius_enabled", "text_font",
            "text_font_align", "text_size", "is_text_bold", "is_text_italic", "is_text_underline",
            "read_only", "right_to_left", "width", "height", "type", "pos_x", "pos_y",
            "dateTimeValue", "zIndex", {"rowCol", none}})
        // clang-format on
        .with(declare_protocol<DateTimePicker>)
        .method("update_style", &DateTimePicker::update_style)
        .method("update_border", &DateTimePicker::update_border)
        .method("create_font", &DateTimePicker::create_font)
        .method("get_alignment", &DateTimePicker::get_line_alignment, {"alignment"})
        .method("update_alignment", &DateTimePicker::update_alignment, {"alignment"})
        .method("open_date_time_dialog", &DateTimePicker::open_dialog, {"event"})
        .method("mousePressEvent", &DateTimePicker::on_press, {"event"})
        .define();
}

} // namespace live
