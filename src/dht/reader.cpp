/*
 * Reads a DHT sensor through a Python class that remembers the last good pair of humidity and
 * temperature. A read goes by the Python names read and _read_dht, so an override of either takes
 * part. Under the reader's lock it then returns the remembered pair or exchanges a frame with the
 * sensor, which must pass the checksum and range checks before it is remembered. A failure gives a
 * pair of None but leaves the remembered one as it was. Reader is the C++ side, which creates and
 * calls the class by its Python names.
 */
#include "dht/reader.h"

#include "binding/class.h"
#include "binding/member.h"
#include "binding/text.h"
#include "binding/wait.h"
#include "dht/data_line.h"
#include "platform/gpio.h"
#include "platform/logging.h"
#include "platform/threading.h"

namespace live::dht {

namespace {

Value reader_class() {
    return this_module().get<"DHTReader">();
}

/// The frame's measurement, or nothing and a warning where it cannot be true.
std::optional<Measurement> checked_measurement(const Frame& frame, const Model& model) {
    const auto& bytes = frame.bytes;
    const List listed = List::of({bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]});
    logging::debug(concat("Raw bytes: ", listed));
    // The sum is cut to one byte: 1, 194, 0 and 215 add up to 410, so the fifth byte must be 154.
    // A DHT22 means 45.0 % and 21.5 °C by that frame.
    if (frame.calculated_checksum() != frame.received_checksum()) {
        logging::warning(concat("Checksum mismatch: calculated=", frame.calculated_checksum(),
                                ", received=", frame.received_checksum()));
        logging::warning(concat("Bytes: ", listed));
        return std::nullopt;
    }
    const Measurement measured = model.decode(frame);
    // A matching checksum does not prove the right model: a DHT11's 45, 0, 21, 0, 66 passes it,
    // but decoded as a DHT22's gives 1152 %.
    if (!humidity_range.contains(measured.humidity)) {
        logging::warning(concat("Invalid humidity reading: ", measured.humidity, "%"));
        return std::nullopt;
    }
    if (!model.celsius_range.contains(measured.celsius)) {
        logging::warning(concat("Invalid ", model.name, " temperature: ", measured.celsius, "°C"));
        return std::nullopt;
    }
    return measured;
}

class CachingReader : public View {
public:
    using View::View;

    void init(const Integer& gpio_pin, const Integer& type) {
        pin = gpio_pin;
        sensor_type = type;
        last_celsius = none;
        last_humidity = none;
        // Puts the last read at the epoch, so that by a present-day clock the first read goes to
        // the sensor.
        last_read_time = 0;
        min_read_interval = 2.0;
        // Reentrant, since a signal handler may stop the polling in the middle of a read.
        lock = threading::Lock::create_reentrant();
        // Comes last, so that an override finds every member set.
        dispatch<"_setup_gpio">();
    }

    Value read() const { return dispatch<"_read_dht">(); }
    Value humidity() const { return read()[0]; }
    Value temperature() const { return read()[1]; }

    void exit() const {
        // A read on another thread ends first, or it would set the pin up again.
        ignoring_errors([&] { lock->hold([&] { gpio::clean_up(pin); }); });
    }

    // The view wraps the class, not an instance, so the flag is shared and only the first reader
    // chooses the pin numbering. It is set after both calls; if one throws, the next reader tries
    // again.
    void set_up_gpio() const {
        CachingReader all_readers(reader_class());
        if (!all_readers.initialized) {
            gpio::select_bcm();
            gpio::disable_warnings();
            all_readers.initialized = true;
        }
    }

    Tuple read_cache_or_line() {
        return lock->hold([&] {
            // Taken once the lock is held: a time from before the wait could precede another
            // thread's read and make its fresh pair look out of date.
            const double now = wall_time();
            return is_fresh_at(now) || refresh(now) ? Tuple::of({last_humidity, last_celsius})
                                                    : Tuple::of({none, none});
        });
    }

private:
    // After a read at 100.0, the pair is fresh at 101.9 but not at 102.0, nor at 99.0.
    bool is_fresh_at(double now) const {
        const double age = now - last_read_time; // negative after the clock was set back
        return 0 <= age && age < min_read_interval;
    }

    // False for a silent line, a rejected frame or an Error. The time of the last read then stays
    // unchanged, so a failure does not hold back the next attempt.
    bool refresh(double now) {
        try {
            const std::optional<Frame> frame = request_frame(pin);
            const auto measured = frame ? checked_measurement(*frame, model()) : std::nullopt;
            if (measured) {
                remember(*measured, now);
            }
            return measured.has_value();
        } catch (const Error& error) {
            logging::error(concat("DHT read exception: ", error), error);
            return false;
        }
    }

    void remember(const Measurement& measured, double start_of_read) {
        last_humidity = measured.humidity;
        last_celsius = measured.celsius;
        // Counts from before the exchange, which takes over half a second, so the pair stays fresh
        // for less than 1.5 s after it arrives.
        last_read_time = start_of_read;
        logging::debug(
            concat("Successful read: T=", measured.celsius, "°C, H=", measured.humidity, "%"));
    }

    // Every number but 11 is treated as a DHT22.
    const Model& model() const { return sensor_type.object() == dht11.number ? dht11 : dht22; }

    Member<bool, "_initialized"> initialized{self}; // of the class
    Member<Integer, "_gpio_pin"> pin{self};
    Member<Integer, "_sensor_type"> sensor_type{self};
    Member<Value, "_last_temp"> last_celsius{self};
    Member<Value, "_last_humidity"> last_humidity{self};
    Member<double, "_last_read_time"> last_read_time{self}; // by the wall clock
    Member<double, "_min_read_interval"> min_read_interval{self};
    Member<threading::Lock, "_lock"> lock{self};
};

} // namespace

void Reader::define(const Module& module) {
    Class<CachingReader>(module, "DHTReader")
        .attribute(dht11.name, dht11.number)
        .attribute(dht22.name, dht22.number)
        .attribute("_initialized", false)
        .constructor(&CachingReader::init, {"gpio_pin", {"sensor_type", dht22.number}})
        .method("_setup_gpio", &CachingReader::set_up_gpio)
        .method("_read_dht", &CachingReader::read_cache_or_line)
        .method("read", &CachingReader::read)
        .property("temperature", &CachingReader::temperature)
        .property("humidity", &CachingReader::humidity)
        .method("exit", &CachingReader::exit)
        .define();
}

Reader Reader::create(const Integer& pin, const Model& model) {
    return Reader(reader_class()(pin, model.number));
}

// The pair has humidity first, an order shared with read_cache_or_line and the two properties.
Reading Reader::read() const {
    const Tuple pair = unpack(dispatch<"read">(), 2);
    return {pair[0], pair[1]};
}

} // namespace live::dht
