#pragma once
// Place names of the popups around a battle that a script may click:
//   "button continue|market|upgrade"   that button of the victory or defeat popup
//   "settings vfxOn|vfxOff|emotesOn|emotesOff|surrender"   that toggle or button of the battle
//                                      settings panel
// Any other text is not one of these places (nullopt); one of them that names nothing shown
// gives an empty path, so the click reports it.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

std::optional<std::string> battleSessionPlacePath(std::string_view place);

}  // namespace qm
