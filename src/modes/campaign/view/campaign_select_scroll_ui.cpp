/*
 * Builds one button per campaign and keeps the details beside the list in step with the selected
 * button. A selection goes through `onSelectCampaign`, which updates the buttons and the
 * campaign's details and hands the difficulty to `onSelectedDifficulty`, where Play or the locked
 * button is chosen. The unlock animation shares this path: it may change the selected campaign
 * before the list is built, and it hears of each selection and difficulty shown. Scroll positions
 * are set by short tasks that wait before they write.
 */
#include "modes/campaign/view/campaign_select_scroll_ui.h"

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "market/buying/purchase_campaign_frame_ui.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_rewards_help_ui.h"
#include "modes/campaign/view/campaign_select_button.h"
#include "modes/campaign/view/campaign_select_unlock_anim.h"
#include "modes/modes_hooks.h"
#include "progression/view/view_template_parts.h"
#include "ui/ui_hooks.h"

namespace qm {

using view_parts::setShown;

namespace {

constexpr const char* kTag = "CampaignSelectScrollUI";
using Difficulty = Campaign::Difficulty;

}  // namespace

// Must run once per opening: buttons are appended to `_campaignsButton` and the list is not
// emptied first. The stored difficulty of the selected campaign is repaired before any button
// reads it.
void CampaignSelectScrollUI::init() {
    const auto selected = CampaignManager::getCampaignSelected();
    if (selected && !selected->canSelectDifficulty(selected->selectedDifficulty()))
        selected->setSelectedDifficulty(selected->getLastUnlockedDifficulty());
    // Has to come before the loop. It decides which campaign is newly unlocked, which
    // `hasToShowUnlockDifficulty` compares against, and it may select that campaign in the
    // manager.
    CampaignSelectUnlockAnim* unlock = _unlockAnim.get();
    if (unlock)
        unlock->init();
    engine::GameObject* content = _content.get();
    bool first = true;
    for (const auto& campaign : CampaignManager::getCampaigns()) {
        engine::GameObject* object =
            content ? engine::Engine::current().instantiate(_campaignButtonTemplate, content)
                    : nullptr;
        CampaignSelectButton* button =
            object ? object->getComponent<CampaignSelectButton>() : nullptr;
        // Also reached when there is no content object. The template is the same for all
        // campaigns, so the loop stops instead of logging the same failure for each one; buttons
        // already made stay.
        if (!button) {
            Logger::error(kTag, "init: the template {0} makes no campaign button",
                          _campaignButtonTemplate);
            break;
        }
        object->setActive(true);
        _campaignsButton.emplace_back(button);
        // Besides answering, this call makes the animation remember the button, so it needs the
        // instantiated button and not just the campaign.
        const bool flag =
            unlock && campaign && unlock->hasToShowUnlockDifficulty(*campaign, button);
        button->init(this, campaign, flag);
        if (first) {
            first = false;
            if (auto& widget = ModesHooks::current().addTutorialWidget)
                widget(object, "CAMPAIGN_BUTTON");
        }
    }
    if (PurchaseCampaignFrameUI* frame = _purchaseFrame.get())
        frame->init();
    // Read again because the unlock animation may have changed the selection since the top of the
    // method. If nothing is selected or its button is missing, the lookup gives null and
    // `onSelectCampaign` only logs it.
    const auto current = CampaignManager::getCampaignSelected();
    onSelectCampaign(getCampaignButton(current.get()));
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kScrollWait);
        if (engine::ScrollRect* scroll = _scrollRect.get())
            scroll->setVerticalNormalizedPosition(1.f);
    });
}

// Can be called again for the button already selected: `select` is then skipped but all details
// are refreshed, which `updateOnPurchase` relies on.
void CampaignSelectScrollUI::onSelectCampaign(CampaignSelectButton* button) {
    if (!button) {
        Logger::error(kTag, "Campaign button is  null");
        return;
    }
    _selected = button;
    for (const auto& ref : _campaignsButton)
        if (CampaignSelectButton* other = ref.get(); other && other != button && other->_selected)
            other->unSelect();
    if (!button->_selected)
        button->select();
    keepScrollPosition();
    const auto& campaign = button->getCampaign();
    if (!campaign)
        return;
    if (engine::Image* panel = _campaignBackground.get())
        campaign->setSpriteSelectPanel([panel](const std::string& sprite) {
            if (auto& set = UiHooks::current().setSprite)
                set(sprite, panel, {}, true);
        });
    if (engine::Text* description = _descriptionCampaign.get())
        description->setText(campaign->getDescription());
    const int difficulty = campaign->getSelectedDifficultyPos();
    onSelectedDifficulty(campaign, difficulty);
    if (CampaignRewardsHelpUI* help = _help.get())
        help->setCampaign(campaign);
    if (PurchaseCampaignFrameUI* frame = _purchaseFrame.get())
        frame->selected(campaign);
    if (CampaignSelectUnlockAnim* unlock = _unlockAnim.get())
        unlock->onSelectedButton(campaign, difficulty);
}

// Takes the position now and writes it back after `kScrollWait`, so a shift caused by the refresh
// in between is undone. The scroll is looked up again after the wait, as it may be gone by then.
void CampaignSelectScrollUI::keepScrollPosition() {
    engine::ScrollRect* scroll = _scrollRect.get();
    if (!scroll)
        return;
    const float at = scroll->verticalNormalizedPosition();
    startTask([this, at]() -> engine::Task {
        co_await engine::seconds(kScrollWait);
        if (engine::ScrollRect* s = _scrollRect.get())
            s->setVerticalNormalizedPosition(at);
    });
}

void CampaignSelectScrollUI::onSelectedDifficulty(const std::shared_ptr<Campaign>& campaign,
                                                  int difficulty) {
    if (!campaign)
        return;
    // Selectable concerns the difficulty, playable also the campaign. Hard before Normal is
    // complete gives false and false: locked button and message. Normal of a campaign not
    // available gives true and false: locked button, no message.
    const bool selectable = campaign->canSelectDifficulty(static_cast<Difficulty>(difficulty));
    const bool playable = selectable && CampaignManager::isCampaignAvailable(*campaign);
    if (engine::Button* locked = _blockButton.get())
        setShown(&locked->gameObject(), !playable);
    if (engine::Button* play = _selectButton.get()) {
        setShown(&play->gameObject(), playable);
        play->interactable = playable;
    }
    setShown(_messageNotUnlockedDifficulty.get(), !selectable);
    if (engine::Text* description = _descriptionCampaign.get())
        description->setText(campaign->getDescription());
    // Follows the difficulty shown, not whether it can be played, so a locked Fearless has the
    // icon too.
    setShown(_iconFearless.get(), difficulty == static_cast<int>(Difficulty::Fearless));
    if (CampaignSelectUnlockAnim* unlock = _unlockAnim.get())
        unlock->onSelectedButton(campaign, difficulty);
}

std::shared_ptr<Campaign> CampaignSelectScrollUI::getSelectedCampaign() const {
    const CampaignSelectButton* button = _selected.get();
    return button ? button->getCampaign() : nullptr;
}

// Matches by object identity, not by id, so the argument must be the same object the button was
// given. A null campaign finds nothing, even if a button has no campaign.
CampaignSelectButton* CampaignSelectScrollUI::getCampaignButton(const Campaign* campaign) const {
    for (const auto& ref : _campaignsButton)
        if (CampaignSelectButton* button = ref.get();
            button && campaign && button->getCampaign().get() == campaign)
            return button;
    return nullptr;
}

void CampaignSelectScrollUI::updateOnPurchase() {
    CampaignSelectButton* button = _selected.get();
    const auto campaign = getSelectedCampaign();
    if (!button || !campaign)
        return;
    // The record is set before the refresh because `onSelectCampaign` reads the difficulty back
    // from the campaign; it also checks availability anew, which lets Play take the locked
    // button's place.
    campaign->setSelectedDifficulty(Difficulty::Normal);
    button->selectDifficulty(static_cast<int>(Difficulty::Normal));
    onSelectCampaign(button);
}

}  // namespace qm
