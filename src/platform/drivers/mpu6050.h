// The driver of the MPU-6050 accelerometer and gyroscope.
#pragma once

#include "binding/import.h"
#include "binding/view.h"

namespace live::mpu6050 {

inline constinit Import driver{"MPU6050", "MPU6050"};

/// The form of each reading is the driver's own.
class Chip : public View {
public:
    using View::View;
    static Chip open(int address) { return Chip(driver.call<"MPU6050">(address)); }

    void set_up() const {
        self.call<"reset">();
        self.call<"power_manage">();
        self.call<"gyro_config">();
        self.call<"accel_config">();
    }

    Value acceleration() const { return self.call<"read_accelerometer">(); }
    Value rotation() const { return self.call<"read_gyroscope">(); }
    Value celsius() const { return self.call<"get_temperature">(); }
};

} // namespace live::mpu6050
