#pragma once
// The arena and versus templates: "Arena Popup" (ARENA_SELECTOR: the two mode buttons, the
// frame with one picture per mode and Play), "Locked Arena Popup" (LOCKED_ARENA), "Versus View"
// and its narrow variant (VERSUS: the champion panel with its rank widget, which also plays the
// lobby's animations, frame, realms and ascension, the champion choice button and grid panel,
// Play and the quest panel) and "Seeking Game View" (SEEK_GAME: the animated title, three
// card-art tiles, the wait estimate, the bot button and cancel); and the arena parts the main
// menu's combat button takes. Registering again replaces them.
#include <string>
#include <vector>

namespace qm {

namespace engine {
class GameObject;
}
class ButtonArena;

inline constexpr const char* kArenaPopupTemplate = "Arena Popup";
inline constexpr const char* kLockedArenaPopupTemplate = "Locked Arena Popup";
inline constexpr const char* kVersusViewTemplate = "Versus View";
inline constexpr const char* kVersusViewNarrowTemplate = "Versus View 4-3";
inline constexpr const char* kSeekingGameViewTemplate = "Seeking Game View";

void registerVersusViewTemplates();
std::vector<std::string> versusViewTemplateNames();
// The lock, glow and burst on the button, and its ButtonArena.
ButtonArena* buildArenaButtonParts(engine::GameObject& button);

}  // namespace qm
