#pragma once
// Small value types of the scene: 2D/3D vectors, rectangles and colours, in the engine's float
// units.
#include <cmath>

namespace qm::engine {

struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product.
    static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Component-wise interpolation: each axis has its own factor.
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) {
        return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
    }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v, float z_ = 0.f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.f, y + height / 2.f}; }
    constexpr bool contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A colour as red, green, blue and alpha from 0 to 1; opaque black unless told otherwise.
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Channel-wise product: a tint.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
};

}  // namespace qm::engine
