// An RGBA colour with components in [0, 1].
#pragma once

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    // Compares components exactly, with no tolerance, so a colour that went through arithmetic may
    // differ from one that looks the same.
    bool operator==(const Color&) const = default;

    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
};

}  // namespace engine
