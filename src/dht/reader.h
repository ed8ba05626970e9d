// `DHTReader`: one sensor on one pin, read on the caller's thread.
#pragma once

#include "binding/module.h"
#include "binding/number.h"
#include "dht/frame.h"

namespace live::dht {

/// Each of the two is a number, or none after a failed read.
struct Reading {
    Value humidity;
    Value celsius;
};

/// A reader as its users see it. Every call goes by its Python name.
class Reader : public View {
public:
    using View::View;
    static void define(const Module& module);
    static Reader create(const Integer& pin, const Model& model);

    /// Blocks for a good half second, unless the last good read began less than 2 s ago.
    Reading read() const;
    /// Releases the pin.
    void exit() const { dispatch<"exit">(); }
};

} // namespace live::dht
