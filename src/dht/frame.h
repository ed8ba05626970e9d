// The five bytes that a DHT sensor sends, and what they mean.
#pragma once

#include <array>
#include <cstdint>

namespace live::dht {

/// Humidity in bytes 0 and 1, temperature in bytes 2 and 3, then a checksum.
struct Frame {
    static constexpr int bit_count = 40;

    /// Bits arrive with the most significant one of byte 0 first.
    constexpr void set_bit(int position) {
        std::uint8_t& byte = bytes[position / 8];
        byte = static_cast<std::uint8_t>(byte | (0x80 >> (position % 8)));
    }

    constexpr int calculated_checksum() const {
        return (bytes[0] + bytes[1] + bytes[2] + bytes[3]) & 0xFF;
    }
    constexpr int received_checksum() const { return bytes[4]; }

    std::array<std::uint8_t, bit_count / 8> bytes{};
};

struct Measurement {
    double humidity; // percent
    double celsius;
};

struct Range {
    constexpr bool contains(double value) const { return lowest <= value && value <= highest; }

    double lowest;
    double highest;
};

inline constexpr std::uint8_t sign_bit = 0x80;
inline constexpr std::uint8_t magnitude_bits = 0x7F;

/// Whole units in one byte, tenths in the next. Sensors differ in which of the two holds the sign.
constexpr Measurement decode_dht11(const Frame& frame) {
    const auto& bytes = frame.bytes;
    const double degrees = (bytes[2] & magnitude_bits) + (bytes[3] & magnitude_bits) * 0.1;
    const bool below_zero = ((bytes[2] | bytes[3]) & sign_bit) != 0;
    return {bytes[0] + bytes[1] * 0.1, below_zero ? -degrees : degrees};
}

/// Tenths in 16 bits, of which the temperature's highest is its sign.
constexpr Measurement decode_dht22(const Frame& frame) {
    const auto& bytes = frame.bytes;
    const double degrees = (((bytes[2] & magnitude_bits) << 8) | bytes[3]) / 10.0;
    const bool below_zero = (bytes[2] & sign_bit) != 0;
    return {((bytes[0] << 8) | bytes[1]) / 10.0, below_zero ? -degrees : degrees};
}

struct Model {
    const char* name;
    int number;
    Measurement (*decode)(const Frame&);
    Range celsius_range;
};

inline constexpr Model dht11{"DHT11", 11, decode_dht11, {-20, 60}};
inline constexpr Model dht22{"DHT22", 22, decode_dht22, {-40, 80}};
inline constexpr Range humidity_range{0, 100};

} // namespace live::dht
