/*
 * Sets up the campaign complete popup when it opens and settles its sounds and continuation when
 * it is destroyed. Control goes through init, which branches to initTutorial for the tutorial
 * campaign; both store the continuation, and onDestroy uses it together with the music name that
 * init remembered.
 */
#include "modes/campaign/view/campaign_complete_controller.h"

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "modes/modes_hooks.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "shell/audio_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

using view_parts::setShown;

namespace {
constexpr float kShimmerFadeIn = 2.f;
constexpr float kShimmerFadeOut = 0.3f;

void playSfx(const char* clip) {
    // The hook may be unset, and the effect is then skipped.
    if (auto& play = UiHooks::current().playSfx)
        play(clip, "UI_GAME");
}
}  // namespace

void CampaignCompleteController::init(std::shared_ptr<Campaign> campaign,
                                      std::function<void()> onFinish) {
    playSfx("ui_campaign_completed");
    AudioManager* audio = AudioManager::instance();
    if (audio) {
        audio->startPlayLoopSFXSlowly(kShimmer, kShimmerFadeIn);
        // Has to be read before stopMusic below, because onDestroy fades back to this name.
        _nameMusicPlaying = audio->getNameMusicPlaying();
    }
    playSfx("mus_campaign_completed");
    if (audio)
        audio->stopMusic();
    _campaign = std::move(campaign);
    if (_campaign && _campaign->isTutorialCampaign()) {
        initTutorial(std::move(onFinish));
        if (auto& finished = ModesHooks::current().onCampaignFinished)
            finished();
        return;
    }
    setShown(_tipTutorial.get(), false);
    setShown(_tutorialPack.get(), false);
    // Without a campaign this is None, so neither tip is shown.
    const auto difficulty =
        _campaign ? _campaign->selectedDifficulty() : Campaign::Difficulty::None;
    setShown(_tipUnlockedDifficultyHard.get(), difficulty == Campaign::Difficulty::Normal);
    setShown(_tipUnlockedDifficultyFearless.get(), difficulty == Campaign::Difficulty::Hard);
    setShown(_campaignTitle.get(), true);
    setShown(_tutorialTitle.get(), false);
    if (RewardsLoaderUI* loader = _rewardLoader.get())
        loader->setReward(_campaign ? _campaign->getCurrentCompleteReward() : nullptr, false,
                          nullptr);
    _onFinish = std::move(onFinish);
}

void CampaignCompleteController::initTutorial(std::function<void()> onFinish) {
    setShown(_campaignTitle.get(), false);
    setShown(_tutorialTitle.get(), true);
    setShown(_tipUnlockedDifficultyHard.get(), false);
    setShown(_tipUnlockedDifficultyFearless.get(), false);
    setShown(_tipTutorial.get(), true);
    setShown(_tutorialPack.get(), true);
    _onFinish = std::move(onFinish);
}

void CampaignCompleteController::onDestroy() {
    if (_onFinish) {
        // Moved out and cleared before the call, so the continuation cannot run a second time
        // through this member.
        const auto finish = std::move(_onFinish);
        _onFinish = {};
        // A standard exception is logged here, so the loop is still stopped and the music still
        // restored below.
        try {
            finish();
        } catch (const std::exception& e) {
            Logger::error("CampaignCompleteController", "onDestroy: the finish action failed", e);
        }
    }
    if (AudioManager* audio = AudioManager::instance()) {
        audio->stopLoopSFX(kShimmer, kShimmerFadeOut);
        // The name stays empty when init found no audio manager or no music playing.
        if (!_nameMusicPlaying.empty())
            audio->CrossfadeCurrentMusic(_nameMusicPlaying, true);
    }
}

}  // namespace qm
