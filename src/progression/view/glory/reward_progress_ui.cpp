/*
 * Takes one track node from creation to claim: init wires it to its bar and its visibility
 * watcher, a delayed one-time fill sets label, reward and state, and clicks and claims change it
 * afterwards. Both init and the watcher may request the fill, and _finishInit lets a single
 * request through. setState is the common path to a new state: it swaps the state objects, then
 * tests whether the claimable effect is due. The bar decides a claim, and the node changes its own
 * look after the bar has agreed.
 */
#include "progression/view/glory/reward_progress_ui.h"

#include "core/content/glory_path.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/audio_manager.h"
#include "ui/helpers/fixed_scale.h"

namespace qm {

void RewardProgressUI::awake() {
    gameObject().setActive(false);
}

void RewardProgressUI::init(std::shared_ptr<RewardProgress> reward,
                            std::function<void(RewardProgressUI*)> clickCallBack, int amount,
                            RewardsProgressBarUI* bar, bool isPremium) {
    _isPremium = isPremium;
    if (engine::GameObject* content = _content.get())
        content->setActive(!_bar);
    gameObject().setActive(true);
    if (!_activeRect)
        _activeRect = getComponent<ActiveInsideRect>();
    if (ActiveInsideRect* watcher = _activeRect.get()) {
        // Held as a Ref so that a watcher call after the node is gone finds null rather than a
        // dangling pointer.
        engine::Ref<RewardProgressUI> self(this);
        watcher->addOnActive([self] {
            if (RewardProgressUI* node = self.get())
                node->onStartVisible();
        });
    }
    _bar = bar;
    _clickCallBack = std::move(clickCallBack);
    _amount = amount;
    rewardProgress = std::move(reward);
    // Comes last because the fill reads the progress and amount set above. A node that is not
    // visible yet is left to onStartVisible.
    if (isVisible())
        startTask(initDelay());
}

void RewardProgressUI::watchIn(engine::GameObject& node, engine::ScrollRect* scroll) {
    ActiveInsideRect* watcher = node.getComponent<ActiveInsideRect>();
    if (!watcher || watcher->_rect || !scroll)
        return;
    // A rect that is already set is kept. Without a viewport the scroll view's own object serves
    // as the window.
    watcher->_rect = scroll->viewport ? scroll->viewport
                                      : engine::Ref<engine::GameObject>(&scroll->gameObject());
}

void RewardProgressUI::onStartVisible() {
    if (!_finishInit)
        startTask(initDelay());
    // Tested again on every call, since an effect withheld earlier, for example while _showVFXOpen
    // was false, may be due now.
    checkSetVFX();
}

engine::Task RewardProgressUI::initDelay() {
    if (_finishInit)
        co_return;
    co_await engine::endOfFrame();
    // Several visible frames may have asked before the first fill ran.
    if (_finishInit)
        co_return;
    _finishInit = true;
    fillStep();
    updateState();
    unSelect();
}

// The singular key applies to 1 alone. With both keys set, 1 goes through _textIdAmount while 0
// and 5 go through _textIdAmounts; if only the plural key is set, 1 uses that too, and with
// neither the bare number is shown.
void RewardProgressUI::setAmountLabel(int number) {
    engine::Text* label = _amountText.get();
    if (!label)
        return;
    std::string text = std::to_string(number);
    if (number == 1 && !_textIdAmount.empty())
        text = TextManager::getText(_textIdAmount, std::vector<std::string>{text});
    else if (!_textIdAmounts.empty())
        text = TextManager::getText(_textIdAmounts, std::vector<std::string>{text});
    label->setText(text);
}

void RewardProgressUI::seRewardProgress(std::shared_ptr<RewardProgress> reward) {
    if (!reward)
        return;
    setAmountLabel(reward->getAmount());
    setReward(reward->getReward(_isPremium));
    // Moved last, because the label and the reward view above still read from it.
    rewardProgress = std::move(reward);
}

void RewardProgressUI::setReward(const std::shared_ptr<Reward>& reward) {
    RewardsLoaderUI* view = _reward.get();
    if (!view)
        return;
    view->gameObject().setActive(true);
    view->setReward(reward, true, nullptr);
}

void RewardProgressUI::updateState() {
    // The state is worked out from _amount, the user's amount as passed to init, not from the
    // bar's present one.
    if (rewardProgress)
        setState(rewardProgress->getState(_amount, _isPremium));
}

void RewardProgressUI::showStateObjects(const std::string& stateName) {
    const std::string wanted = "State" + stateName;
    for (const auto& ref : _statesObjects)
        if (engine::GameObject* object = ref.get())
            object->setActive(false);
    // A second pass, so that hiding cannot undo a match: ForClaim shows each object named
    // "StateForClaim".
    for (const auto& ref : _statesObjects)
        if (engine::GameObject* object = ref.get(); object && object->name() == wanted)
            object->setActive(true);
}

void RewardProgressUI::setState(StateGloryReward state) {
    _state = state;
    showStateObjects(std::string(enumName(state)));
    checkSetVFX();
}

void RewardProgressUI::checkSetVFX() {
    // Callers may ask as often as they like: once _forClaimFX refers to a live effect, no second
    // copy is made.
    if (_state != StateGloryReward::ForClaim || !isVisible() || !_showVFXOpen || _forClaimFX ||
        _forClaimFXTemplate.empty())
        return;
    _forClaimFX = gameObject().engine().instantiate(_forClaimFXTemplate, &gameObject());
}

void RewardProgressUI::onClaimed() {
    if (RewardsLoaderUI* view = _reward.get())
        view->playAnimClaim();
    setState(StateGloryReward::Claimed);
}

void RewardProgressUI::playClickSound() const {
    const bool locked =
        _state == StateGloryReward::Locked || _state == StateGloryReward::PremiumLocked;
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(locked ? kLockedSound : kSelectSound, kSoundCategory);
}

void RewardProgressUI::onClick() {
    if (_clickCallBack)
        _clickCallBack(this);
    // Runs after the callback, so a state changed by the callback decides between the locked and
    // the select sound.
    playClickSound();
}

// Returns false and leaves the node untouched when the bar or the progress is missing, or when the
// bar refuses.
bool RewardProgressUI::claim(bool showNextZoomPanel) {
    RewardsProgressBarUI* bar = _bar.get();
    if (!bar || !rewardProgress || !bar->onClickClaim(*rewardProgress, _isPremium, showNextZoomPanel))
        return false;
    setState(StateGloryReward::Claimed);
    onClaimed();
    if (RewardsLoaderUI* view = _reward.get())
        view->playClaim();
    return true;
}

void RewardProgressUI::showGloryContainer(bool show) {
    if (engine::GameObject* container = _gloryContainer.get())
        container->setActive(show);
}

std::shared_ptr<Reward> RewardProgressUI::getReward() const {
    return rewardProgress ? rewardProgress->getReward(_isPremium) : nullptr;
}

// Asks the progress directly instead of reading _state, which holds its default value until the
// fill has run.
bool RewardProgressUI::isForClaim() const {
    return rewardProgress &&
           rewardProgress->getState(_amount, _isPremium) == StateGloryReward::ForClaim;
}

}  // namespace qm
