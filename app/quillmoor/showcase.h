#pragma once
// The engine's showcase screen: one canvas with a click counter (each click plays a badge's
// "Hit" animation, which counts the hits when it ends, and bursts ten sparkles living half a
// second), a sound toggle, a volume slider with its label, a name field that greets on
// submit, a quality drop-down, a progress bar a looping tween fills and empties every 2 s, and
// a list of twenty rows in a scroll view. Driven headless by an input script and read back through
// the tree dump; the screen half's checks use it. Given an asset catalogue, its buttons take
// the sprite "button_primary" (sliced) and the counter clicks with the clip "audio_click", both
// loaded from the catalogue (they arrive a frame later).
#include <string>

namespace qm::engine {
class AssetCatalog;
class GameObject;
}  // namespace qm::engine

namespace qm::showcase {

// Object paths the screen is known by.
inline constexpr const char* kCount = "Canvas/Count";
inline constexpr const char* kSound = "Canvas/Sound";
inline constexpr const char* kVolume = "Canvas/Volume";
inline constexpr const char* kVolumeLabel = "Canvas/VolumeLabel";
inline constexpr const char* kName = "Canvas/Name";
inline constexpr const char* kGreeting = "Canvas/Greeting";
inline constexpr const char* kQuality = "Canvas/Quality";
inline constexpr const char* kList = "Canvas/List";
inline constexpr const char* kBadge = "Canvas/Badge";
inline constexpr const char* kSparkles = "Canvas/Sparkles";
inline constexpr const char* kProgress = "Canvas/ProgressLabel";

inline constexpr const char* kButtonSprite = "button_primary";
inline constexpr const char* kClickSound = "audio_click";

// Builds the screen in the current engine's active scene; returns its canvas.
engine::GameObject* build(engine::AssetCatalog* catalog = nullptr);

}  // namespace qm::showcase
