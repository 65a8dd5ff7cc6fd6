/*
 * Turns a two-word place name into the tree path of a result popup button or a battle settings
 * control. battleSessionPlacePath splits the text and picks a lookup by the first word; that
 * lookup finds the popup or panel through the current engine, and shownPath gives a path only
 * while the part is active in the hierarchy. Nothing is kept between calls, so each answer
 * reflects the tree as it stands.
 */
#include "modes/script/battle_session_places.h"

#include <sstream>

#include "battle/view/session/battle_result_popup.h"
#include "battle/view/session/battle_settings_controller.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "modes/script/battle_places.h"

namespace qm {

namespace {

// A part a click can reach: present and shown.
std::string shownPath(const engine::Component* part) {
    return part && part->gameObject().activeInHierarchy() ? treePathOf(part->gameObject())
                                                          : std::string();
}

// The result popup's buttons carry the names "Continue", "Market" and "Upgrade".
std::string resultButtonPath(const std::string& name) {
    const char* objectName = name == "continue" ? "Continue"
                             : name == "market" ? "Market"
                             : name == "upgrade" ? "Upgrade"
                                                 : nullptr;
    const auto* popup = engine::Engine::current().findObjectOfType<BattleResultPopup>();
    if (!popup || !objectName)
        return {};
    // The search ends at the first button with the name; should that one be hidden, the path is
    // empty.
    for (const engine::Button* button : popup->gameObject().getComponentsInChildren<engine::Button>())
        if (button->gameObject().name() == objectName)
            return shownPath(button);
    return {};
}

std::string settingsPath(const std::string& name) {
    const auto* settings = engine::Engine::current().findObjectOfType<BattleSettingsController>();
    if (!settings)
        return {};
    // Stays null for an unknown name, which shownPath turns into an empty path.
    const engine::Component* part = nullptr;
    if (name == "vfxOn")
        part = settings->battleVfxOnToggle.get();
    else if (name == "vfxOff")
        part = settings->battleVfxOffToggle.get();
    else if (name == "emotesOn")
        part = settings->emotesOnToggle.get();
    else if (name == "emotesOff")
        part = settings->emotesOffToggle.get();
    else if (name == "surrender")
        part = settings->surrenderButton.get();
    return shownPath(part);
}

}  // namespace

std::optional<std::string> battleSessionPlacePath(std::string_view place) {
    std::istringstream words{std::string(place)};
    std::string kind, name;
    // eof holds only when the name ends the text, so "button continue now" gives nullopt, as does
    // a single word.
    if (!(words >> kind >> name) || !words.eof())
        return std::nullopt;
    if (kind == "settings")
        return settingsPath(name);
    // The names are checked here so that another button's name, such as "attack", falls through to
    // nullopt.
    if (kind == "button" && (name == "continue" || name == "market" || name == "upgrade"))
        return resultButtonPath(name);
    return std::nullopt;
}

}  // namespace qm
