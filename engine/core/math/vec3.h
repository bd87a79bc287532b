#pragma once

// A colour triple: red, green, blue as 32-bit floats.
struct Vec3 {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float red, float green, float blue) : r(red), g(green), b(blue) {}

    constexpr bool operator==(const Vec3&) const = default;
};
