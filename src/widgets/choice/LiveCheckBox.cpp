// The check box. Its tree holds a word for the state, which counts only while "checked" is true.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/text.h"
#include "platform/host.h"
#include "platform/qt/buttons.h"
#include "widgets/choice/option_button.h"

#include <array>
#include <optional>
#include <string>

namespace live {
namespace {

using State = qt::CheckBox::State;

struct StateWord {
    State state;
    const char* word;
};

constexpr std::array<StateWord, 3> state_words{{
    {State::checked, "Checked"},
    {State::unchecked, "Unchecked"},
    {State::partly_checked, "Indeterminate"},
}};

/// In any letter case.
std::optional<State> state_named(const Value& name) {
    const std::string wanted = upper_case(name);
    for (const auto& [state, word] : state_words) {
        if (upper_case(word) == wanted) {
            return state;
        }
    }
    return std::nullopt;
}

class CheckBox : public OptionButton {
public:
    using OptionButton::OptionButton;

    void init(const Arguments& given) {
        construct(qt::CheckBox::python_class(), given);
        follow_word(given["check_state"]);
        dispatch<"update_style">();
        box.state_changed.connect(bound<"on_state_changed">());
    }

    void set_checkbox_state(const Value& word) const {
        const bool may_tick = properties.get()["checked"] == true;
        box.set_state(may_tick ? state_named(word).value_or(State::unchecked) : State::unchecked);
    }

    void on_state_changed(const Value& new_state) const {
        shielded([&] {
            for (const auto& [state, word] : state_words) {
                if (new_state == qt::CheckBox::python_value(state)) {
                    properties->store("checked", state != State::unchecked);
                    properties->store("checkState", word);
                }
            }
        });
    }

private:
    std::span<const FollowUp> follow_ups() const override {
        static constexpr std::array table{
            on<&CheckBox::follow_text>("text"),
            on<&CheckBox::follow_checked>("checked"),
            on<&CheckBox::follow_word>("checkState"),
        };
        return table;
    }

    /// Unticking leaves the word "Unchecked" behind, which must not keep the box from being ticked.
    void follow_checked(const Value& checked) const {
        const Value word = properties.get()["checkState"];
        const bool is_stale = checked == true && state_named(word) == State::unchecked;
        follow_word(is_stale ? Value("Checked") : word);
    }

    void follow_word(const Value& word) const { dispatch<"set_checkbox_state">(word); }

    qt::CheckBox box{self};
};

} // namespace

LIVE_MODULE(LiveCheckBox, module) {
    load_widget_dependencies(module);
    host::set_resources_directory("resources");

    Class<CheckBox>(module, "LiveCheckBox", qt::CheckBox::python_class())
        .constructor(&CheckBox::init, OptionButton::parameters())
        .with(OptionButton::declare<CheckBox>)
        .method("on_state_changed", &CheckBox::on_state_changed, {"state"})
        .method("set_checkbox_state", &CheckBox::set_checkbox_state, {"value"})
        .define();
}

} // namespace live
