#pragma once
// Where content sits inside a rectangle: texts align their lines this way and layout groups
// place their children this way.
namespace qm::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 from the left edge; 0, 0.5 or 1 from the top edge.
inline float horizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float verticalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace qm::engine
