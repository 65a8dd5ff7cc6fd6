/*
 * Rebuilds the whole list from the user's inventory in updatePacks and keeps the entries for
 * lookup. init runs it first and the controller again after an opening, so entry pointers taken
 * earlier must not be used after a refresh. The tutorial narrows the list through hooks, and an
 * unset hook is passed over.
 */
#include "market/packs/packs_ui.h"

#include "core/content/card_pack_definition.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "market/market_hooks.h"
#include "market/packs/pack_ui.h"
#include "market/packs/packs_controller.h"
#include "shell/view_type.h"
#include "ui/ui_hooks.h"

namespace qm {

void PacksUI::init() {
    // A second init must not add a second listener, or one click would open the market twice.
    if (auto* button = _buyPackButton.get(); button && !listening_) {
        listening_ = true;
        button->onClick.addListener([this] { onClickBuyPack(); });
    }
    updatePacks();
}

bool PacksUI::canShowPack(const std::string& id, int count) {
    auto& checkpoint = UiHooks::current().tutorialCheckpoint;
    // Without a hook, 7 is neither of the two checkpoints below, so the filter stays off.
    const int at = checkpoint ? checkpoint() : 7;
    if (at == kCheckpointOpenPack || at == kCheckpointThirdBattle) {
        auto& tutorialPack = MarketHooks::current().tutorialPackId;
        if (!tutorialPack || id != tutorialPack())
            return false;
    }
    return count > 0;
}

void PacksUI::updatePacks() {
    if (auto* content = _content.get())
        for (engine::GameObject* child : content->children())
            engine::Object::destroy(child);
    _packs.clear();
    auto inventory = DataStore::session().GetData<UserInventory>();
    auto& instantiate = UiHooks::current().instantiateTemplate;
    int position = 0;
    if (inventory && instantiate)
        for (const auto& [id, count] : inventory->packs) {
            if (!canShowPack(id, count))
                continue;
            engine::GameObject* made = instantiate(entryTemplate, _content.get());
            PackUI* entry = made ? made->getComponent<PackUI>() : nullptr;
            // Each turn uses the same template, so one without a PackUI would fail for the rest
            // too.
            if (!entry)
                break;
            made->setActive(true);
            entry->init(id, count, this, _dragLayer.get());
            _packs.emplace_back(entry);
            // The first entry shown, not the first owned: skipped packs leave position at 0.
            if (position == 0)
                if (auto& widget = MarketHooks::current().addTutorialWidget)
                    widget(entry->_icon.get() ? &entry->_icon->gameObject() : made,
                           kWidgetPackToOpen, true);
            ++position;
        }
    auto& active = MarketHooks::current().tutorialActive;
    // With just {core: 0} owned, position stays 0 and the button shows, unless the tutorial is
    // active.
    if (auto* button = _buyPackButton.get())
        button->gameObject().setActive(!(active && active()) && position == 0);
}

void PacksUI::onClickBuyPack() {
    if (auto& open = UiHooks::current().goToDialog)
        open(static_cast<int>(ViewType::MARKET_PACK));
}

void PacksUI::setBlockInput(bool block) {
    if (auto* blocker = _blockInput.get())
        blocker->setActive(block);
}

void PacksUI::startOpeningPack(PackUI* pack) {
    if (auto* controller = _packController.get())
        controller->startOpeningPack(pack);
}

PackUI* PacksUI::getPack(const CardPackDefinition* pack) const {
    if (!pack)
        return nullptr;
    // Compared by id, so another object of the same definition finds the entry too.
    for (const auto& entry : _packs)
        if (entry.get() && entry->getId() == pack->idString)
            return entry.get();
    return nullptr;
}

}  // namespace qm
