#pragma once

#include "binding/failed_read.h"
#include "binding/member.h"
#include "platform/drivers/ads1115.h"

namespace live {

/// A second view of a sensor that opens the converter for itself, with no claim and no lock.
class OwnBusInput : public View {
public:
    using View::View;

    void open(const Value& channel) { input = ads1115::Converter::open().input(channel); }

    Value read_volts() const {
        return read_or_fail([&] { return input->volts(); });
    }

    Member<ads1115::Input, "chan0"> input{self}; // absent where the converter could not be opened
};

} // namespace live
