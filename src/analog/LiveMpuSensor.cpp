// The MPU-6050 accelerometer, gyroscope and thermometer.

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/failed_read.h"
#include "binding/member.h"
#include "platform/drivers/mpu6050.h"
#include "platform/gpio.h"
#include "platform/host.h"

namespace live {
namespace {

constexpr int address = 0x68;

class MotionSensor : public View {
public:
    using View::View;

    void init() {
        with_error_line("Error while initializing a sensor MpuSensor", [&] {
            chip = mpu6050::Chip::open(address);
            chip->set_up();
        });
    }

    Value read_acceleration() const {
        return read_or_fail([&] { return chip->acceleration(); });
    }

    Value read_rotation() const {
        return read_or_fail([&] { return chip->rotation(); });
    }

    Value read_celsius() const {
        return read_or_fail([&] { return chip->celsius(); });
    }

private:
    Member<mpu6050::Chip, "mpu"> chip{self};
};

} // namespace

LIVE_MODULE(LiveMpuSensor, module) {
    host::load_utilities(module);
    mpu6050::driver.load();
    gpio::load(module);
    gpio::select_bcm_unless_set();

    Class<MotionSensor>(module, "LiveMpuSensor")
        .constructor(&MotionSensor::init)
        .method("read_accelerometer", &MotionSensor::read_acceleration)
        .method("read_gyroscope", &MotionSensor::read_rotation)
        .method("read_temp_c", &MotionSensor::read_celsius)
        .define();
}

} // namespace live
