// The radio button, and the registry of its groups.

#include "binding/class.h"
#include "binding/error.h"
#include "platform/qt/buttons.h"
#include "widgets/choice/option_button.h"

#include <array>
#include <optional>

namespace live {
namespace {

/// A view of the class `RadioButtonGroupManager` itself: the groups are the whole process's, and
/// last as long as it does.
class GroupRegistry : public View {
public:
    using View::View;
    // Looks the class up in the module by name, so that C++ and Python callers work on the same
    // `_groups` dictionary.
    static GroupRegistry instance() {
        return GroupRegistry(this_module().get<"RadioButtonGroupManager">());
    }

    qt::ButtonGroup get_group(const Value& id) const {
        // The first request for an id creates its exclusive group and later ones get the same
        // group, so buttons given equal ids end up together.
        if (!groups->contains(id)) {
            groups->set(id, qt::ButtonGroup::create_exclusive());
        }
        return qt::ButtonGroup(groups.get()[id]);
    }

    void enforce_single_check(const Value& id, const Value& checked_button) const {
        // An unknown id has no members to uncheck. Without this test, get_group below would create
        // an empty group for it.
        if (!groups->contains(id)) {
            return;
        }
        for (const Value& member : get_group(id).buttons()) {
            // Compared by identity, not equality, so that exactly the button passed in is spared.
            if (!member.is(checked_button)) {
                qt::Button(member).set_checked(false);
            }
        }
    }

private:
    // Held on the class and not on an instance, which makes it one dictionary for all radio
    // buttons.
    Member<Dict, "_groups"> groups{self};
};

class RadioButton : public OptionButton {
public:
    using OptionButton::OptionButton;

    static Parameters parameters() {
        // Starts from the shared option-button parameters and appends its own, so the positions of
        // the shared ones do not shift.
        Parameters all = OptionButton::parameters();
        all.emplace_back("radioGroupId");
        return all;
    }

    void init(const Arguments& given) {
        construct(qt::RadioButton::python_class(), given);
        // Must be set before follow_group_id, since set_group_id reads it to find the group to
        // leave.
        group = std::nullopt;
        properties->store("radioGroupId", given["radioGroupId"]);
        dispatch<"update_style">();
        // The button joins its group before its check state is set, so setCheckState already acts
        // on a member of the group.
        follow_group_id(given["radioGroupId"]);
        dispatch<"setCheckState">(given["checked"]);
        // Qt sends clicked for a click, but toggled for every change of state, including when the
        // group unchecks this button. That is why the tree is updated from toggled. Both are
        // connected last, so the first setCheckState does not run these handlers.
        button.clicked.connect(bound<"handle_checked">());
        button.toggled.connect(bound<"_on_toggled">());
    }

    void set_group_id(const Value& id) {
        // Leaves the group last joined before entering the next. With None as the id the button
        // only leaves, and then stands alone.
        if (const std::optional<qt::ButtonGroup> last_joined = group.get()) {
            last_joined->remove(button);
        }
        properties->store("radioGroupId", id);
        if (!id.is_none()) {
            const qt::ButtonGroup joined = GroupRegistry::instance().get_group(id);
            group = joined;
            joined.add(button);
        }
        // A button that is already checked brings its state along, so whichever member was checked
        // in the new group has to give way.
        if (button.is_checked()) {
            uncheck_the_others();
        }
    }

    void set_check_state(const Value& checked) const {
        button.set_checked(checked);
        // Unchecking has no effect on the others; only a button that becomes checked displaces
        // them.
        if (checked.truth()) {
            uncheck_the_others();
        }
    }

    void handle_checked() const {
        shielded([&] {
            if (button.is_checked()) {
                uncheck_the_others();
            }
        });
    }

    // Reads the state from the button and not from the signal's argument, so the tree gets the
    // state at this moment.
    void on_toggled(const Value& /*checked*/) const {
        shielded([&] { record_state(); });
    }

private:
    std::span<const FollowUp> follow_ups() const override {
        static constexpr std::array table{
            on<&RadioButton::follow_text>("text"),
            on<&RadioButton::follow_checked>("checked"),
            on<&RadioButton::follow_group_id>("radioGroupId"),
        };
        return table;
    }

    /// Qt refuses, among other things, to uncheck the one checked button of a group.
    void follow_checked(const Value& checked) const {
        // If "checked" is set to false on the only checked button of its group, Qt leaves it
        // checked, and record_state then writes true back to the tree. This happens even if
        // setCheckState throws.
        try_finally([&] { dispatch<"setCheckState">(checked); }, [&] { record_state(); });
    }

    void follow_group_id(const Value& id) const { dispatch<"setGroupId">(id); }

    void record_state() const { properties->store("checked", button.is_checked()); }

    void uncheck_the_others() const {
        // Without a group id the button is independent and nothing is unchecked. The id comes from
        // the tree, which set_group_id updates before it calls this.
        if (const Value id = properties.get()["radioGroupId"]; !id.is_none()) {
            GroupRegistry::instance().enforce_single_check(id, self);
        }
    }

    qt::RadioButton button{self};
    Member<std::optional<qt::ButtonGroup>, "button_group"> group{self};
};

} // namespace

LIVE_MODULE(LiveRadioButton, module) {
    load_widget_dependencies(module);

    // Defined under the name that GroupRegistry::instance looks up. The empty dictionary is
    // created once, with the class, and its methods are class methods, so no instance is needed.
    Class<GroupRegistry>(module, "RadioButtonGroupManager")
        .attribute("_groups", Dict())
        .class_method("get_group", &GroupRegistry::get_group, {"group_id"})
        .class_method("enforce_single_check", &GroupRegistry::enforce_single_check,
                      {"group_id", "checked_button"})
        .define();

    Class<RadioButton>(module, "LiveRadioButton", qt::RadioButton::python_class())
        .constructor(&RadioButton::init, RadioButton::parameters())
        .with(OptionButton::declare<RadioButton>)
        .method("setGroupId", &RadioButton::set_group_id, {"group_id"})
        .method("setCheckState", &RadioButton::set_check_state, {"checked"})
        .method("handle_checked", &RadioButton::handle_checked)
        .method("_on_toggled", &RadioButton::on_toggled, {"checked"})
        .define();
}

} // namespace live
