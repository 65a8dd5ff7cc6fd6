/*
 * Toggles the packs button, opens the PACKS view through the UI hook on a click, and lowers the
 * pack counter for a reward not yet presented. The last button to run init is the one found
 * through the static instance, until it is destroyed.
 */
#include "market/packs/open_pack_button.h"

#include "core/content/card_pack_definition.h"
#include "core/services/data_store.h"
#include "core/user/reward.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "market/packs/pack_counter_ui.h"
#include "shell/view_type.h"
#include "ui/ui_hooks.h"

namespace qm {

void OpenPackButton::awake() {
    highlightView = static_cast<int>(ViewType::PACKS);
    if (auto* b = button.get(); b && !listening_) {
        listening_ = true;
        b->onClick.addListener([this] { onClickPacks(); });
    }
    show(false);
}

void OpenPackButton::onDestroy() {
    // Another button may have registered since, and its registration must outlive this one.
    if (instance.get() == this)
        instance = nullptr;
}

void OpenPackButton::init() {
    instance = this;
    gameObject().setActive(false);
}

void OpenPackButton::show(bool visible) {
    gameObject().setActive(visible);
    if (auto* content = _content.get())
        content->setActive(visible);
}

void OpenPackButton::onClickPacks() {
    if (auto& open = UiHooks::current().goToDialog)
        open(static_cast<int>(ViewType::PACKS));
}

void OpenPackButton::removeReward(Reward& reward) {
    if (!reward.hasReward(ItemType::CardPack, nullptr))
        return;
    PackCounterUI* counter = packCounter.get();
    if (!counter)
        return;
    const auto entry = reward.getItemRewardOfType(ItemType::CardPack, nullptr);
    const int amount = entry ? entry->amount : 0;
    auto inventory = DataStore::session().GetData<UserInventory>();
    const int total = inventory ? inventory->getTotalPacksCount() : 0;
    // With 7 packs in the inventory and 2 in the reward the counter shows 5, and the pause set
    // next keeps that number in place.
    counter->setAmount(total - amount);
    counter->pauseUpdate = true;
}

}  // namespace qm
