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

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    constexpr Vector2 apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // This after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Translation, then rotation by `degrees`, then scale, as a transform places its children.
    static Affine2 place(Vector2 position, float degrees, Vector2 scale) {
        const float r = degrees * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The inverse; a singular map inverts to all zeros.
    Affine2 inverse() const {
        const float det = a * d - b * c;
        if (det == 0.f || !std::isfinite(det))
            return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// The axis-aligned bounds of a rectangle's corners under a map.
inline Rect boundsUnder(const Affine2& m, const Rect& r) {
    const Vector2 p[4] = {m.apply({r.xMin(), r.yMin()}), m.apply({r.xMin(), r.yMax()}),
                          m.apply({r.xMax(), r.yMax()}), m.apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = q.x < x0 ? q.x : x0;
        x1 = q.x > x1 ? q.x : x1;
        y0 = q.y < y0 ? q.y : y0;
        y1 = q.y > y1 ? q.y : y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The rectangle with a negative or non-finite size taken as 0 and a non-finite corner as 0:
// what is drawn and hit, never NaN.
inline Rect emptyIfInvalid(Rect r) {
    if (!(r.width > 0.f) || !std::isfinite(r.width))
        r.width = 0.f;
    if (!(r.height > 0.f) || !std::isfinite(r.height))
        r.height = 0.f;
    if (!std::isfinite(r.x))
        r.x = 0.f;
    if (!std::isfinite(r.y))
        r.y = 0.f;
    return r;
}

inline Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = a.xMin() > b.xMin() ? a.xMin() : b.xMin();
    const float y0 = a.yMin() > b.yMin() ? a.yMin() : b.yMin();
    const float x1 = a.xMax() < b.xMax() ? a.xMax() : b.xMax();
    const float y1 = a.yMax() < b.yMax() ? a.yMax() : b.yMax();
    return {x0, y0, x1 > x0 ? x1 - x0 : 0.f, y1 > y0 ? y1 - y0 : 0.f};
}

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
