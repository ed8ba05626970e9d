#pragma once

#include "binding/class.h"
#include "binding/error.h"
#include "binding/member.h"
#include "platform/qt/buttons.h"
#include "platform/qt/date_time.h"
#include "platform/qt/dialog.h"

#include <optional>

namespace live {

/// A calendar above a time field, with OK and Cancel.
class DateTimeDialog : public qt::Dialog {
public:
    using Dialog::Dialog;

    static void define(const Module& module) {
        Class<DateTimeDialog>(module, "DateTimeDialog", python_class())
            .constructor(&DateTimeDialog::init, {"default_datetime", {"parent", none}})
            .method("accept_selection", &DateTimeDialog::accept_selection)
            .define();
    }

    /// Runs a new dialog until it closes, and gives what the user confirmed.
    static std::optional<qt::DateTime> ask(const qt::DateTime& first, const qt::Widget& parent) {
        const DateTimeDialog dialog(this_module().get<"DateTimeDialog">()(first, parent));
        std::optional<qt::DateTime> confirmed;
        if (dialog.run()) {
            confirmed = dialog.selected.get();
        }
        // It is gone already if its parent was deleted while it ran.
        ignoring_errors([&] { dialog.delete_later(); });
        return confirmed;
    }

private:
    void init(const qt::DateTime& first, const Value& parent) {
        construct(python_class(), parent);
        selected = first;
        set_window_title("Select Date and Time");
        column = qt::BoxLayout::column_on(*this);

        calendar = qt::Calendar::create(*this);
        calendar->set_grid_visible(true);
        calendar->set_date(first.date());
        column->add(calendar.get());

        time_edit = qt::TimeEdit::create(*this);
        time_edit->set_format("HH:mm:ss");
        time_edit->set_time(first.time());
        column->add(time_edit.get());

        add_buttons();
    }

    void add_buttons() {
        const qt::BoxLayout row = qt::BoxLayout::row();
        ok_button = qt::PushButton::create("OK", *this);
        cancel_button = qt::PushButton::create("Cancel", *this);
        row.add(ok_button.get());
        row.add(cancel_button.get());
        column->add(row);
        ok_button->clicked.connect(bound<"accept_selection">());
        cancel_button->clicked.connect(bound<"reject">());
    }

    void accept_selection() {
        shielded([&] {
            selected = qt::DateTime::of(calendar->date(), time_edit->time());
            accept();
        });
    }

    Member<qt::DateTime, "selected_datetime"> selected{self};
    Member<qt::BoxLayout, "layout"> column{self};
    Member<qt::Calendar, "calendar"> calendar{self};
    Member<qt::TimeEdit, "time_edit"> time_edit{self};
    Member<qt::PushButton, "ok_button"> ok_button{self};
    Member<qt::PushButton, "cancel_button"> cancel_button{self};
};

} // namespace live
