/*
 * Fills and closes the dialog that presents a reward. The init variants all store the completion
 * action and go through setReward, which shows the reward list and sets a default title; those
 * given text keys then replace that title. Clicks lead to close() or to the pack opener, both by
 * way of the MenuController on the same object if there is one. The shimmer loop begun in start()
 * runs until onDestroy().
 */
#include "progression/view/reward_item_controller.h"

#include "core/content/card.h"
#include "core/content/champion.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/reward.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/audio_manager.h"
#include "shell/menu_controller.h"
#include "shell/view_type.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
// Shared by start() and onDestroy(), since the loop is stopped by the same name it was started
// with.
constexpr const char* kShimmerLoop = "ui_reward_shimmer_loop";

// A dialog without one of the labels is allowed: the text is then dropped.
void setLabel(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (auto* t = label.get())
        t->setText(text);
}
}  // namespace

void RewardItemController::init(std::shared_ptr<Reward> reward,
                                std::function<void()> showRewardsFinished,
                                const std::string& titleTextKey, const std::string& bodyTextKey) {
    _showRewardsFinished = std::move(showRewardsFinished);
    setReward(std::move(reward), nullptr);
    // Has to follow setReward, which writes its own title to the same label.
    setLabel(_title, TextManager::getText(titleTextKey));
    setLabel(_textDescription, TextManager::getText(bodyTextKey));
}

// Differs from the init with two keys only in the body, which is shown as given and not looked up.
void RewardItemController::initWithDynamicTitle(std::shared_ptr<Reward> reward,
                                                std::function<void()> showRewardsFinished,
                                                const std::string& titleTextKey,
                                                const std::string& bodyText) {
    _showRewardsFinished = std::move(showRewardsFinished);
    setReward(std::move(reward), nullptr);
    setLabel(_title, TextManager::getText(titleTextKey));
    setLabel(_textDescription, bodyText);
}

void RewardItemController::init(std::shared_ptr<Reward> reward,
                                std::function<void()> showRewardsFinished,
                                std::shared_ptr<Champion> champion) {
    _showRewardsFinished = std::move(showRewardsFinished);
    // Kept in a member because setReward gets only a raw pointer; the champion thus lives at least
    // as long as the dialog holds it.
    _champion = std::move(champion);
    setReward(std::move(reward), _champion.get());
}

// The single picture and the list share the popup, so one is hidden as the other is shown. A null
// reward is still passed to the list, and the title becomes empty.
void RewardItemController::setReward(std::shared_ptr<Reward> reward, const Champion* champion) {
    if (auto* image = _itemImage.get())
        image->setActive(false);
    if (auto* list = _rewardItem.get()) {
        list->gameObject().setActive(true);
        list->setReward(reward, true, champion);
    }
    setLabel(_title, reward ? getTitle(*reward) : std::string());
}

// A card named "wolf" gives "Wolf", a space and the text for earned_reward.
std::string RewardItemController::getTitle(Reward& reward) {
    const auto card = reward.getItem<Card>(nullptr);
    const std::string name =
        card ? TextManager::firstLetterToUpper(std::string_view(card->nameTranslated())) : std::string();
    return name + " " + TextManager::getText("earned_reward");
}

void RewardItemController::showOpenPackButton() {
    auto* button = _button.get();
    if (!button)
        return;
    button->setActive(true);
    setLabel(_buttonText, TextManager::getText("go_open_pack_button"));
}

void RewardItemController::onClickGoToPackOpenerScreen() {
    auto* screen = gameObject().getComponent<MenuController>();
    if (!screen)
        return;
    // The change of screen waits for the exit callback. The lambda captures nothing, so it does
    // not depend on this dialog still existing.
    screen->onExit([] {
        if (auto& go = UiHooks::current().goToDialog)
            go(static_cast<int>(ViewType::PACKS));
    });
}

void RewardItemController::close() {
    if (auto* screen = gameObject().getComponent<MenuController>()) {
        // Further clicks while the exit is under way are ignored, so it is not started twice.
        if (!screen->isExiting())
            screen->onExit({});
        return;
    }
    // Without a MenuController there is no exit to run, and the object is destroyed directly.
    engine::Object::destroy(&gameObject());
}

void RewardItemController::start() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->LoopSFXClip(kShimmerLoop);
        audio->PlaySFXClip("ui_gen_reward", "UI_GAME");
    }
}

void RewardItemController::onDestroy() {
    // Tied to the object's destruction and not to close(), so the step is posted whichever way the
    // dialog goes away.
    NotificationManager::post(NotificationManager::NEXT_BATTLE_RESULT_STEP);
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(kShimmerLoop, 0.f);
}

}  // namespace qm
