/*
 * Turns a short place name into the tree path of the object it stands for. battlePlacePath offers
 * the text to the session places first, then reads its first word and hands the remaining words to
 * the resolver for that kind. The battle resolvers look up the current BattleScreen on every call
 * and walk from it to the object, so a path holds for the screen as it is at that moment. A
 * missing screen, part or index ends in an empty string instead of an error. playerTurnReady
 * stands apart and only reads the battle's state.
 */
#include "modes/script/battle_places.h"

#include <sstream>
#include <vector>

#include "battle/flow/battle_controller.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "core/content/card.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "battle/view/select/battle_card_selector_controller.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "battle/view/battle_drop_zone.h"
#include "ui/click_buttons.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "shell/menu_manager.h"
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/chat_bubble_selector.h"
#include "engine/game_object.h"
#include "ui/card_battle_refs.h"
#include "ui/status_icon_view.h"
#include "modes/script/battle_session_places.h"

namespace qm {

// The walk goes from the object up to its root, so the chain is joined backwards: Button, Panel,
// Canvas becomes "Canvas/Panel/Button".
std::string treePathOf(const engine::GameObject& object) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* at = &object; at; at = at->parent())
        chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += "/";
        path += (*it)->name();
    }
    return path;
}

namespace {

std::string emotePath(int index) {
    BattleScreen* screen = BattleScreen::find();
    auto* chat = screen ? screen->gameObject().getComponentInChildren<BattleViewChat>(true) : nullptr;
    ChatBubbleSelector* selector = chat ? chat->_chatSelector.get() : nullptr;
    // The negative test must come before the cast, as -1 turned into size_t would be a huge
    // number.
    if (!selector || index < 0 || static_cast<std::size_t>(index) >= selector->items.size())
        return {};
    const ChatBubbleSelectorItemUI* item = selector->items[static_cast<std::size_t>(index)].get();
    return item ? treePathOf(item->gameObject()) : std::string();
}

// Goes from side and slot to the drop zone, from there to the card in the rules' slot, and by that
// card's instance id to its view and icon. "icon a 2 0" thus asks for the first icon of the card
// in CHALLENGER_SLOT 2. Side a is the challenger here whichever player the screen shows as its
// own.
std::string iconPath(const std::string& side, int slot, int icon) {
    BattleScreen* screen = BattleScreen::find();
    if (!screen || !screen->slots || !screen->cards || (side != "a" && side != "b"))
        return {};
    const SlotType type = side == "a" ? SlotType::CHALLENGER_SLOT : SlotType::CHALLENGED_SLOT;
    BattleDropZone* zone = screen->slots->GetDropZone(type, slot);
    const auto cardSlot = zone ? screen->slots->GetFieldCardSlot(*zone) : nullptr;
    // An empty field slot has no card and so no id to look up; the null view then gives the empty
    // path below.
    const CardBattleRefs* view =
        cardSlot && cardSlot->card ? screen->cards->GetCardViewByInstanceId(cardSlot->card->id)
                                   : nullptr;
    if (!view || icon < 0 || static_cast<std::size_t>(icon) >= view->statusIconViews.size())
        return {};
    const StatusIconView* shown = view->statusIconViews[static_cast<std::size_t>(icon)].get();
    return shown ? treePathOf(shown->gameObject()) : std::string();
}

// The side's list entry, as a path; empty outside the list.
template <class List>
std::string entryPath(const List& list, int index) {
    // Shared by lists of different element types: it needs only size(), indexing and a get() on
    // the element that yields a pointer. An entry inside the range whose reference is null also
    // gives an empty path.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return {};
    const auto* entry = list[static_cast<std::size_t>(index)].get();
    return entry ? treePathOf(entry->gameObject()) : std::string();
}

BattleViewUserReferences* sideOf(const std::string& side) {
    BattleScreen* screen = BattleScreen::find();
    BattleViewReferences* refs = screen ? screen->refs.get() : nullptr;
    if (!refs || (side != "a" && side != "b"))
        return nullptr;
    // Side a is the challenger; the screen's player is whoever is signed in.
    const GameUser* challenger = screen->gameInstance ? screen->gameInstance->challenger.get() : nullptr;
    BattleViewUserReferences* player = refs->player.get();
    // With no player block, or one without a user yet, the player is taken to be side a.
    const bool playerIsA = !player || !player->gameUser || player->gameUser == challenger;
    // If the signed-in player is the challenged one, playerIsA is false: "a" compares true with
    // false and gives the opponent's block, "b" compares false with false and gives the player's.
    return (side == "a") == playerIsA ? player : refs->opponent.get();
}

// The first card of the player's hand, in slot order, that `wanted` takes.
template <class Wanted>
std::string handCardPath(Wanted wanted) {
    BattleScreen* screen = BattleScreen::find();
    BattleViewReferences* refs = screen ? screen->refs.get() : nullptr;
    BattleViewUserReferences* player = refs ? refs->player.get() : nullptr;
    if (!player || !player->gameUser || !screen->cards)
        return {};
    // `wanted` is called only for slots that hold a card, so callers may dereference slot.card. A
    // card that matches but has no view is passed over and the search goes on.
    for (const auto& slot : player->gameUser->cardsInHand)
        if (slot && slot->card && wanted(*slot))
            if (const CardBattleRefs* view = screen->cards->GetCardViewByInstanceId(slot->card->id))
                return treePathOf(view->gameObject());
    return {};
}

std::string handPath(int index) {
    // Compares the slot's own number, not its position in cardsInHand.
    return handCardPath([index](const CardSlot& slot) { return slot.slot == index; });
}

std::string handCardNamed(const std::string& name) {
    return handCardPath([&name](const CardSlot& slot) {
        // The name must match exactly, case included; the inner card pointer is tested because an
        // instance may lack it.
        return slot.card->card && slot.card->card->name == name;
    });
}

std::string buttonPath(const std::string& name) {
    BattleScreen* screen = BattleScreen::find();
    const BattleViewReferences* refs = screen ? screen->refs.get() : nullptr;
    if (!refs)
        return {};
    const engine::Component* button = name == "attack"      ? refs->attackButton.get()
                                      : name == "endTurn"   ? refs->endTurnButton.get()
                                      : name == "settings"  ? refs->settingsButton.get()
                                      : name == "surrender" ? refs->surrenderButton.get()
                                                            : nullptr;
    if (name == "autoplay")
        button = refs->Autoplay.get();
    // An unknown name leaves the pointer null and gives an empty path. Unlike selectorPath, this
    // does not ask whether the button is showing.
    return button ? treePathOf(button->gameObject()) : std::string();
}

// The top popup's buttons in tree order: the first answers yes, the second no.
std::string popupButtonPath(const std::string& answer) {
    const MenuManager* menus = MenuManager::Instance();
    engine::GameObject* popup = menus ? menus->getPopup(menus->getTopPopupType()) : nullptr;
    if (!popup || (answer != "yes" && answer != "no"))
        return {};
    const std::vector<engine::Button*> buttons = popup->getComponentsInChildren<engine::Button>();
    const std::size_t index = answer == "yes" ? 0 : 1;
    // A popup with a single button answers "yes" with it and gives an empty path for "no".
    return index < buttons.size() ? treePathOf(buttons[index]->gameObject()) : std::string();
}

std::string sideLogPath(int index) {
    BattleScreen* screen = BattleScreen::find();
    const SideLogController* log =
        screen ? screen->gameObject().getComponentInChildren<SideLogController>() : nullptr;
    return log ? entryPath(log->allEntries, index) : std::string();
}

// The open card selector: the revealed cards', else the player's starting cards'.
BattleCardSelectorController* openCardSelector() {
    BattleScreen* screen = BattleScreen::find();
    BattleViewReferences* refs = screen ? screen->refs.get() : nullptr;
    if (!refs)
        return nullptr;
    // A set reference counts as open here; whether the selector is showing is not looked at.
    if (BattleCardSelectorController* selector = refs->cardSelector.get())
        return selector;
    return refs->playerStartingCardSelector.get();
}

std::string selectorPath(const std::string& what) {
    BattleCardSelectorController* selector = openCardSelector();
    if (!selector)
        return {};
    // `what` is either a button's name or an item number. A name whose button is not set falls
    // through to the number parse, fails there and ends as an empty path.
    const ButtonWithHighlight* button = what == "confirm" ? selector->confirmButton.get()
                                        : what == "hide"  ? selector->hideButton.get()
                                        : what == "show"  ? selector->showButton.get()
                                                          : nullptr;
    // A hidden button names nothing a click could reach.
    if (button)
        return button->gameObject().activeInHierarchy() ? treePathOf(button->gameObject())
                                                        : std::string();
    std::istringstream number(what);
    int index = -1;
    // The eof test refuses a number with something after it: "1x" reads 1 but stops before the x.
    if (!(number >> index) || !number.eof())
        return {};
    return entryPath(selector->itemViews, index);
}

std::string targetPath(int index) {
    BattleScreen* screen = BattleScreen::find();
    BattleViewReferences* refs = screen ? screen->refs.get() : nullptr;
    const BattleTargetSelectorView* selector = refs ? refs->targetSelector.get() : nullptr;
    if (!selector || index < 0 || static_cast<std::size_t>(index) >= selector->items.size())
        return {};
    // The path is that of the zone the target refers to, so "target 0" can give the same path as a
    // "field" place.
    const BattleDropZone* zone = selector->items[static_cast<std::size_t>(index)].dropZone.get();
    return zone ? treePathOf(zone->gameObject()) : std::string();
}

}  // namespace

// `turn` is a lower bound: in turn 4 a caller asking for 2 is answered yes, one asking for 6 no.
// The pointers are tested first because the later conditions dereference them.
bool playerTurnReady(int turn) {
    const BattleScreen* screen = BattleScreen::find();
    BattleController* controller = screen ? screen->battleController : nullptr;
    const GameInstance* game = screen ? screen->gameInstance.get() : nullptr;
    return controller && game && game->actualTurn >= turn && game->IsPlayerTurn() &&
           controller->IsInPlayingState() && controller->serviceHandler.IsIdle();
}

std::string battlePlacePath(std::string_view place) {
    // Session places take precedence. A result that is present but empty also ends the search
    // here: the name was recognised but stands for nothing now.
    if (std::optional<std::string> path = battleSessionPlacePath(place))
        return *path;
    std::istringstream words{std::string(place)};
    std::string kind;
    words >> kind;
    if (kind == "emote") {
        int index = -1;
        // The eof test holds only if the number runs to the very end of the text, so "emote x",
        // "emote 1 2" and even "emote 1" with a trailing space are refused. The other kinds check
        // their last word the same way.
        if (words >> index && words.eof())
            return emotePath(index);
        return {};
    }
    if (kind == "icon") {
        std::string side;
        int slot = -1;
        int icon = -1;
        if (words >> side >> slot >> icon && words.eof())
            return iconPath(side, slot, icon);
        return {};
    }
    if (kind == "card") {
        std::string name;
        // Takes the rest of the line and not one word, because a card name may contain spaces;
        // leading blanks are skipped, trailing ones stay part of the name.
        std::getline(words >> std::ws, name);
        return name.empty() ? std::string() : handCardNamed(name);
    }
    if (kind == "hand" || kind == "sidelog") {
        int index = -1;
        if (words >> index && words.eof())
            return kind == "hand" ? handPath(index) : sideLogPath(index);
        return {};
    }
    if (kind == "field" || kind == "ability") {
        std::string side;
        int index = -1;
        if (!(words >> side >> index) || !words.eof())
            return {};
        // Null for any side other than a and b, as well as when the battle screen is missing.
        const BattleViewUserReferences* refs = sideOf(side);
        if (!refs)
            return {};
        return kind == "field" ? entryPath(refs->slots, index) : entryPath(refs->abilities, index);
    }
    if (kind == "selector" || kind == "target") {
        // Read as a word because a selector place may name a button; for a target the same word
        // must then parse wholly as a number.
        std::string what;
        if (!(words >> what) || !words.eof())
            return {};
        if (kind == "selector")
            return selectorPath(what);
        std::istringstream number(what);
        int index = -1;
        return number >> index && number.eof() ? targetPath(index) : std::string();
    }
    if (kind == "button" || kind == "popup") {
        std::string name;
        if (words >> name && words.eof())
            return kind == "button" ? buttonPath(name) : popupButtonPath(name);
        return {};
    }
    // No known kind, so the text is taken for a path already, as with "Canvas/Some/Path".
    return std::string(place);
}

}  // namespace qm
