/*
 * Binds one campaign to a picture, a difficulty row and a selection animation, and passes clicks
 * and difficulty choices on to the list that owns the selection. init() has to run first, since it
 * stores the campaign and the list that the later calls hand over. A newly unlocked difficulty
 * splits the unlock effect: without one, init() starts the row's animation itself; with one, it
 * waits for playUnlockAnim().
 */
#include "modes/campaign/view/campaign_select_button.h"

#include "core/content/campaign.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "modes/campaign/view/campaign_difficulty_ui.h"
#include "modes/campaign/view/campaign_select_scroll_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

void CampaignSelectButton::init(CampaignSelectScrollUI* scroll, std::shared_ptr<Campaign> campaign,
                                bool unlockedNextDifficulty) {
    _campaigns = scroll;
    _campaign = std::move(campaign);
    _unlockedNextDifficulty = unlockedNextDifficulty;
    if (!_animator)
        _animator = getComponent<engine::anim::Animator>();
    if (!_campaign)
        return;
    // Selects the newly unlocked difficulty before the row is set up below, so the row starts from
    // the new selection.
    if (scroll && unlockedNextDifficulty)
        _campaign->setSelectedDifficulty(_campaign->getLastUnlockedDifficulty());
    if (engine::Image* image = _image.get()) {
        image->setPreserveAspect(true);
        _campaign->setSpriteSelectButton([image](const std::string& sprite) {
            if (auto& set = UiHooks::current().setSprite)
                set(sprite, image, {}, true);
        });
    }
    if (CampaignDifficultyUI* row = _difficulty.get()) {
        // The row gets its way back to this button before its own init() runs, so that call can
        // already use it.
        row->_selectButton = this;
        row->init(_campaign, {}, false);
    }
    if (!unlockedNextDifficulty)
        startTask([this]() -> engine::Task {
            co_await engine::seconds(kUnlockEffectDelay);
            // The row is looked up again after the wait, because it may be gone half a second
            // later.
            if (CampaignDifficultyUI* row = _difficulty.get())
                row->playUnlockAnim(0.f);
        });
}

void CampaignSelectButton::play(const char* state) {
    if (engine::anim::Animator* animator = _animator.get()) {
        animator->setEnabled(true);
        animator->play(state);
    }
}

void CampaignSelectButton::select() {
    _selected = true;
    // Marks that a state was chosen, so onEnable() knows there is one to replay.
    _hasFirstSelect = true;
    play("CampaignButtonSelectedAnim");
}

void CampaignSelectButton::unSelect() {
    _selected = false;
    _hasFirstSelect = true;
    play("CampaignButtonUnSelectedAnim");
}

void CampaignSelectButton::onEnable() {
    // Before the first select() or unSelect() nothing is played, as _selected being false would
    // otherwise look like a real unselected state.
    if (_hasFirstSelect)
        play(_selected ? "CampaignButtonSelectedAnim" : "CampaignButtonUnSelectedAnim");
}

void CampaignSelectButton::selectDifficulty(int difficulty) {
    if (CampaignDifficultyUI* row = _difficulty.get())
        row->selectDifficulty(difficulty);
}

void CampaignSelectButton::playUnlockAnim() {
    // The counterpart of the condition in init(): one of the two delayed effects applies to a
    // button, not both.
    if (_unlockedNextDifficulty)
        startTask([this]() -> engine::Task {
            co_await engine::seconds(kUnlockEffectDelay);
            if (CampaignDifficultyUI* row = _difficulty.get())
                row->playJustUnlockedAnim();
        });
}

void CampaignSelectButton::onSelectedDifficulty(int difficulty) {
    if (CampaignSelectScrollUI* scroll = _campaigns.get())
        scroll->onSelectedDifficulty(_campaign, difficulty);
}

void CampaignSelectButton::onClick() {
    if (CampaignSelectScrollUI* scroll = _campaigns.get())
        scroll->onSelectCampaign(this);
}

}  // namespace qm
