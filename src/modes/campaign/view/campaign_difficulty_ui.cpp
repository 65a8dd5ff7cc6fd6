/*
 * Runs the row of difficulty buttons for one campaign: marking the chosen one, locking those not
 * yet open and playing the unlock effect. The row's init must come first, since it links the
 * buttons back to the row; a click then goes from button to row, which updates the campaign, the
 * owning select button, the markers and finally the callback. The selected markers themselves hold
 * what is shown, and shownDifficulty reads them back.
 */
#include "modes/campaign/view/campaign_difficulty_ui.h"

#include "core/content/campaign.h"
#include "core/content/json_enum.h"
#include "core/services/utf8.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "modes/campaign/view/campaign_select_button.h"
#include "shell/toast_text.h"
#include "ui/helpers/material_to_images.h"

namespace qm {

namespace {

using Difficulty = Campaign::Difficulty;

// A stored None counts as Normal.
int shownOf(Campaign& campaign) {
    int d = static_cast<int>(campaign.selectedDifficulty());
    if (d < static_cast<int>(Difficulty::Normal))
        d = static_cast<int>(Difficulty::Normal);
    // A stored choice that is not open for this campaign gives way to the highest one that is.
    if (!campaign.canSelectDifficulty(static_cast<Difficulty>(d)))
        d = static_cast<int>(campaign.getLastUnlockedDifficulty());
    return d;
}

}  // namespace

std::string difficultyNameLower(int difficulty) {
    // Completes the key of the toast text that a locked button shows.
    return utf8::toLower(enumName(static_cast<Difficulty>(difficulty)));
}

// ---- one button

void CampaignDifficultyButton::onEnable() {
    // Catches up on an unlock effect that was asked for while the button was inactive, now without
    // a delay.
    if (_waitingPlayUnlockedAnim)
        playUnlockAnimDelayed(0.f);
}

void CampaignDifficultyButton::onClick() {
    // A locked button only explains itself and never reaches the row, so the campaign's choice
    // stays as it was.
    if (_locked) {
        ToastText::showById("toast_click_locked_" + difficultyNameLower(difficulty));
        return;
    }
    if (CampaignDifficultyUI* row = _campaignDifficulty.get())
        row->onClick(this);
}

void CampaignDifficultyButton::setSelected(bool show) {
    if (engine::GameObject* marker = _selected.get())
        marker->setActive(show);
}

void CampaignDifficultyButton::checkBlock(Campaign& campaign) {
    if (campaign.canSelectDifficulty(static_cast<Difficulty>(difficulty)))
        return;
    if (MaterialToImages* material = _lockedMaterial.get())
        material->apply(true);
    _locked = true;
}

void CampaignDifficultyButton::playJustUnlockedAnim() {
    engine::GameObject* effect = _unlockedFearlessVFX.get();
    if (!effect)
        return;
    effect->setActive(true);
    if (auto* particles = effect->getComponentInChildren<engine::anim::ParticleSystem>(true))
        particles->play();
    playUnlockAnimDelayed(1.f);
}

void CampaignDifficultyButton::playUnlockAnimDelayed(float delay) {
    // Set before the activity check, so that a request made on an inactive button is remembered
    // for onEnable.
    _waitingPlayUnlockedAnim = true;
    if (!gameObject().activeInHierarchy())
        return;
    // A new request replaces the one still waiting, so two delays never run side by side.
    _unlockTask.stop();
    _unlockTask = startTask([this, delay]() -> engine::Task {
        co_await engine::seconds(delay > 0.f ? delay : 0.f);
        if (engine::GameObject* state = _unlockedFearlessStateVFX.get()) {
            state->setActive(true);
            // Cleared only once the effect is shown; a button enabled again before that starts it
            // anew.
            _waitingPlayUnlockedAnim = false;
        }
    });
}

// ---- the row

void CampaignDifficultyUI::init(std::shared_ptr<Campaign> campaign,
                                std::function<void(int)> callBackSelected, bool blockButton) {
    _campaign = std::move(campaign);
    _callBackSelected = std::move(callBackSelected);
    if (!_campaign)
        return;
    // Without this link a click on a button would have no row to go to.
    for (const auto& ref : _difficultyButtons)
        if (CampaignDifficultyButton* button = ref.get())
            button->_campaignDifficulty = this;
    const int shown = shownOf(*_campaign);
    // Goes by position, unlike getDifficultButton: a shown difficulty of 2 marks index 1, so the
    // buttons must be listed in order from Normal.
    for (std::size_t i = 0; i < _difficultyButtons.size(); ++i)
        if (CampaignDifficultyButton* button = _difficultyButtons[i].get())
            button->setSelected(static_cast<int>(i) == shown - 1);
    if (blockButton)
        for (const auto& ref : _difficultyButtons)
            if (CampaignDifficultyButton* button = ref.get())
                button->checkBlock(*_campaign);
}

void CampaignDifficultyUI::onClick(CampaignDifficultyButton* button) {
    if (!_campaign || !button)
        return;
    // The campaign is changed before the owner and the callback are told, so both can already read
    // the new choice from it.
    _campaign->setSelectedDifficulty(static_cast<Difficulty>(button->difficulty));
    if (CampaignSelectButton* owner = _selectButton.get())
        owner->onSelectedDifficulty(button->difficulty);
    selectDifficulty(button);
    if (_callBackSelected)
        _callBackSelected(button->difficulty);
}

void CampaignDifficultyUI::selectDifficulty(CampaignDifficultyButton* button) {
    // A null button matches none of the set ones, so all the markers go off.
    for (const auto& ref : _difficultyButtons)
        if (CampaignDifficultyButton* b = ref.get())
            b->setSelected(b == button);
}

void CampaignDifficultyUI::selectDifficulty(int difficulty) {
    // A difficulty without a button gives null, which clears the markers.
    CampaignDifficultyButton* button = getDifficultButton(difficulty);
    _selectedDifficultButton = button;
    selectDifficulty(button);
}

CampaignDifficultyButton* CampaignDifficultyUI::getDifficultButton(int difficulty) const {
    for (const auto& ref : _difficultyButtons)
        if (CampaignDifficultyButton* button = ref.get();
            button && button->difficulty == difficulty)
            return button;
    return nullptr;
}

CampaignDifficultyButton* CampaignDifficultyUI::getLasttUnlockedDifficultButton() const {
    return _campaign ? getDifficultButton(static_cast<int>(_campaign->getLastUnlockedDifficulty()))
                     : nullptr;
}

void CampaignDifficultyUI::playUnlockAnim(float delay) {
    CampaignDifficultyButton* button = getLasttUnlockedDifficultButton();
    // If Normal is the highest one open, nothing beyond it has been unlocked and there is no
    // effect to play.
    if (button && button->difficulty != static_cast<int>(Difficulty::Normal))
        button->playUnlockAnimDelayed(delay);
}

void CampaignDifficultyUI::playJustUnlockedAnim() {
    if (CampaignDifficultyButton* button = getLasttUnlockedDifficultButton())
        button->playJustUnlockedAnim();
}

void CampaignDifficultyUI::disableAllDifficulty() {
    selectDifficulty(static_cast<CampaignDifficultyButton*>(nullptr));
}

// Uses each marker's own active flag, so the answer is the same while the row is hidden; 0 means
// that no button is marked.
int CampaignDifficultyUI::shownDifficulty() const {
    for (const auto& ref : _difficultyButtons)
        if (const CampaignDifficultyButton* button = ref.get())
            if (const engine::GameObject* marker = button->_selected.get();
                marker && marker->activeSelf())
                return button->difficulty;
    return 0;
}

}  // namespace qm
