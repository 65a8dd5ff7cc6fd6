/*
 * Turns a Reward into a list of item views and plays their claims. setReward clears the old views,
 * asks the reward for its entries, and sorts each item with kindOf into a view kind that decides
 * both the template and the init call. The claim methods walk getRewards, which passes over views
 * destroyed in the meantime. The reward itself is kept, because cards and cosmetics are claimed by
 * showing the whole reward.
 */
#include "progression/view/rewards_loader_ui.h"

#include "core/content/campaign.h"
#include "core/content/card.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/logger.h"
#include "core/user/reward.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "progression/progression_hooks.h"
#include "progression/rewards_manager.h"
#include "progression/view/reward_cards_box.h"
#include "progression/view/reward_fly_to_header.h"
#include "progression/view/reward_item_ui.h"
#include "progression/view/reward_view_hooks.h"
#include "shell/audio_manager.h"

namespace qm {

namespace {

// Four kinds but three templates: Amount and Pack share rewardItemTemplate and differ only in the
// init call.
enum class ViewKind { Amount, Cosmetic, CardBox, Pack };

// Cosmetics and champions are told by their class, the others by itemType. The last return gives
// types without a view of their own an amount item, so they still appear in the list.
ViewKind kindOf(const Item& item) {
    if (item.itemType == ItemType::Resource)
        return ViewKind::Amount;
    if (dynamic_cast<const Cosmetic*>(&item) || dynamic_cast<const Champion*>(&item))
        return ViewKind::Cosmetic;
    if (item.itemType == ItemType::Card)
        return ViewKind::CardBox;
    if (item.itemType == ItemType::CardPack)
        return ViewKind::Pack;
    return ViewKind::Amount;
}

}  // namespace

// Returns null for an empty or unknown template name, a failed instantiation, or a template
// without a RewardItemUI. In the last case the new object is destroyed, so no stray child stays
// under the list.
RewardItemUI* RewardsLoaderUI::create(const std::string& templateName) {
    auto& engine = engine::Engine::current();
    if (templateName.empty() || !engine.hasTemplate(templateName))
        return nullptr;
    engine::GameObject* made = engine.instantiate(templateName, &gameObject());
    if (!made)
        return nullptr;
    made->transform().setLocalPosition({0.f, 0.f, 0.f});
    made->transform().setLocalScale({1.f, 1.f, 1.f});
    made->setActive(true);
    auto* view = made->getComponent<RewardItemUI>();
    // The flag is copied into the flight here, at creation, so _amountsAdded has to be set before
    // setReward; a later change does not reach existing views.
    if (!view)
        engine::Object::destroy(made);
    else if (auto* flight = made->getComponent<RewardFlyToHeader>())
        flight->_amountAdded = _amountsAdded;
    return view;
}

void RewardsLoaderUI::setReward(std::shared_ptr<Reward> reward, bool showContentBox,
                                const Champion* champion) {
    // The old views go even when the new reward is null, so setReward with null empties the list.
    _reward = std::move(reward);
    clear();
    if (!_reward)
        return;
    std::vector<std::shared_ptr<ItemdReward>> entries = _reward->getItemsRewards(champion);
    std::string missing;
    for (const auto& entry : entries) {
        std::shared_ptr<Item> item = entry ? entry->getItem() : nullptr;
        if (!item)
            continue;
        if (_showOnlyResources && item->itemType != ItemType::Resource)
            continue;
        const ViewKind kind = kindOf(*item);
        const std::string& name = kind == ViewKind::Cosmetic  ? _cosmeticTemplate
                                  : kind == ViewKind::CardBox ? _rewardCardsTemplate
                                                              : rewardItemTemplate;
        RewardItemUI* view = create(name);
        if (!view) {
            // Keeps just the last missing name. If gold and emeralds both lack their template, two
            // creates fail but one line is logged after the loop.
            missing = name.empty() ? std::string("(none)") : name;
            continue;
        }
        switch (kind) {
        case ViewKind::Amount:
            view->init(item, entry->amount);
            break;
        case ViewKind::Pack:
            view->initPack(item);
            break;
        case ViewKind::Cosmetic:
            view->init(item, 0);
            break;
        case ViewKind::CardBox:
            // The box gets the whole reward plus this entry's own card, so two card entries give
            // two boxes that can show different cards.
            if (auto* box = dynamic_cast<RewardItemCardsBoxUI*>(view))
                box->setReward(_reward, showContentBox, champion,
                               std::dynamic_pointer_cast<Card>(item));
            break;
        }
        rewardItems.emplace_back(view);
    }
    if (!missing.empty())
        Logger::error("RewardsLoaderUI", "Reward item template missing: " + missing);
}

// Destroys the whole game object, not just the component. A Ref may already be null if the view
// was destroyed elsewhere.
void RewardsLoaderUI::clear() {
    for (auto& view : rewardItems)
        if (auto* item = view.get())
            engine::Object::destroy(&item->gameObject());
    rewardItems.clear();
}

// Builds a new vector, so a caller may erase from it without changing rewardItems. The raw
// pointers hold only until the next fill or clear.
std::vector<RewardItemUI*> RewardsLoaderUI::getRewards() const {
    std::vector<RewardItemUI*> out;
    for (const auto& view : rewardItems)
        if (auto* item = view.get())
            out.push_back(item);
    return out;
}

// The item's type decides the claim, and the flight is tried last: a card, campaign, champion or
// cosmetic does not fly even if its view has a RewardFlyToHeader. A view matching no branch does
// nothing.
void RewardsLoaderUI::playAnimClaim() {
    for (RewardItemUI* view : getRewards()) {
        const std::shared_ptr<Item>& item = view->getItem();
        if (item && item->itemType == ItemType::Card) {
            RewardsManager::showRewardedItem(_reward);
        } else if (auto campaign = std::dynamic_pointer_cast<Campaign>(item)) {
            engine::Image* icon = view->getIcon();
            // Without an icon or a sprite the popup is still shown, with an empty sprite name.
            const auto& sprite = icon ? icon->sprite() : nullptr;
            // The hook may be unset; the campaign then has no popup and the loop goes on to the
            // next view.
            if (auto& show = ProgressionHooks::current().showPopupUnlockedCampaign)
                show(campaign, sprite ? sprite->name : std::string());
        } else if (auto champion = std::dynamic_pointer_cast<Champion>(item)) {
            if (auto& show = RewardViewHooks::current().showPurchasedChampion)
                show(champion);
        } else if (std::dynamic_pointer_cast<Cosmetic>(item)) {
            RewardsManager::showRewardedItem(_reward);
        } else if (auto* flight = view->gameObject().getComponent<RewardFlyToHeader>()) {
            flight->startFlying(view->getAmount());
        }
    }
}

// Plays one sound for the whole list, then the claim of each view that has a flight. Unlike
// playAnimClaim it opens no dialogs and passes no amounts.
void RewardsLoaderUI::playClaim() {
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip("ui_reward");
    for (RewardItemUI* view : getRewards())
        if (auto* flight = view->gameObject().getComponent<RewardFlyToHeader>())
            flight->playClaim();
}

void RewardsLoaderUI::playClaimVFX() {
    for (RewardItemUI* view : getRewards())
        view->playClaimVFX();
}

}  // namespace qm
