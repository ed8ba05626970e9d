/*
 * Publishes the buzzer to Python: two type names, the built-in alerts, and a class whose methods
 * forward to Buzzer. The GPIO layer and Qt are loaded before the class is defined, since the class
 * has a Qt base and a Qt signal. Buzzer::init later reads the alerts back from the module.
 */
#include "binding/class.h"
#include "lights/buzzer.h"

namespace live {

LIVE_MODULE(LiveBuzzerSensor, module) {
    module.add("__doc__",
               "\nBuzzer (Active/Passive) control for Raspberry Pi GPIO (blocking only)\n");
    require({"time"});
    // An error here is not caught, so it ends the import.
    gpio::load(module);
    qt::core.load();
    module.add("ACTIVE", Buzzer::active);
    module.add("PASSIVE", Buzzer::passive);
    // Buzzer::init looks this dict up by name and copies its entries. An alert added to it from
    // Python therefore reaches the buzzers made afterwards, not those that exist.
    module.add("DEFAULT_ALERTS", Buzzer::built_in_alerts());

    // Durations are in milliseconds here, while _blocking_wait takes seconds. With these defaults,
    // play_buzz() without arguments sounds a passive buzzer at 2000 Hz for one second. The name
    // set_frequency is also looked up from C++, by set_default_tone and set_default_from_alert, so
    // it must stay in step with them.
    Class<Buzzer>(module, "LiveBuzzerSensor", qt::Object::python_class())
        .attribute("buzz_finished", qt::signal<std::string>())
        .constructor(&Buzzer::init, {"pin",
                                     {"buzzer_type", Buzzer::active},
                                     "*",
                                     {"active_high", true},
                                     {"default_pwm_freq", 2000},
                                     {"alerts", none},
                                     {"default_duration", 1000}})
        .method("_digital_on", &Buzzer::digital_on)
        .method("_digital_off", &Buzzer::digital_off)
        .method("on", &Buzzer::on)
        .method("off", &Buzzer::off)
        .method("play_tone", &Buzzer::play_tone, {"frequency", {"duration", none}})
        .method("play_buzz", &Buzzer::play_buzz, {{"frequency", none}, {"duration", none}})
        .method("stop_buzz", &Buzzer::stop_buzz, {},
                "Immediately stop any ongoing buzz or alert playback.")
        .method("_blocking_wait", &Buzzer::wait, {"seconds"})
        .method("_tone_on", &Buzzer::tone_on, {"f"})
        .method("_tone_off", &Buzzer::tone_off)
        .method("get_frequency", &Buzzer::get_frequency)
        .method("set_frequency", &Buzzer::set_frequency, {"freq"})
        .method("get_default_tone_hz", &Buzzer::get_default_tone)
        .method("set_default_tone_hz", &Buzzer::set_default_tone, {"freq"})
        .method("get_duration", &Buzzer::get_duration)
        .method("set_duration", &Buzzer::set_duration, {"duration"})
        .method("start_alert", &Buzzer::start_alert, {{"name", none}, {"loop", none}})
        .method("get_current_alert", &Buzzer::get_current_alert)
        .method("set_current_alert", &Buzzer::set_current_alert, {"alert_name"})
        .method("get_alerts", &Buzzer::get_alerts)
        .method("get_alert_names", &Buzzer::get_alert_names)
        .method("set_default_from_alert", &Buzzer::set_default_from_alert, {"alert_name"})
        .method("cleanup", &Buzzer::cleanup, {}, "Fully release buzzer resources.")
        .define();
}

} // namespace live
