#include "modes/script/battle_places.h"

#include <sstream>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/chat_bubble_selector.h"
#include "engine/game_object.h"
#include "ui/card_battle_refs.h"
#include "ui/status_icon_view.h"

namespace qm {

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
    if (!selector || index < 0 || static_cast<std::size_t>(index) >= selector->items.size())
        return {};
    const ChatBubbleSelectorItemUI* item = selector->items[static_cast<std::size_t>(index)].get();
    return item ? treePathOf(item->gameObject()) : std::string();
}

std::string iconPath(const std::string& side, int slot, int icon) {
    BattleScreen* screen = BattleScreen::find();
    if (!screen || !screen->slots || !screen->cards || (side != "a" && side != "b"))
        return {};
    const SlotType type = side == "a" ? SlotType::CHALLENGER_SLOT : SlotType::CHALLENGED_SLOT;
    BattleDropZone* zone = screen->slots->GetDropZone(type, slot);
    const auto cardSlot = zone ? screen->slots->GetFieldCardSlot(*zone) : nullptr;
    const CardBattleRefs* view =
        cardSlot && cardSlot->card ? screen->cards->GetCardViewByInstanceId(cardSlot->card->id)
                                   : nullptr;
    if (!view || icon < 0 || static_cast<std::size_t>(icon) >= view->statusIconViews.size())
        return {};
    const StatusIconView* shown = view->statusIconViews[static_cast<std::size_t>(icon)].get();
    return shown ? treePathOf(shown->gameObject()) : std::string();
}

}  // namespace

std::string battlePlacePath(std::string_view place) {
    std::istringstream words{std::string(place)};
    std::string kind;
    words >> kind;
    if (kind == "emote") {
        int index = -1;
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
    return std::string(place);
}

}  // namespace qm
