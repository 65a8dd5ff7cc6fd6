/*
 * Runs the glory path screen as one coroutine: background and title come first, then the reward
 * bar, the chest one frame later, and the new season message if the manager asks for it. Waits
 * separate these steps, so scene objects are fetched again through their refs after each one and
 * skipped when gone. A season purchase reaches the bar through a notification the screen listens
 * to until it is destroyed. The message object fills its own texts from the current path, and a
 * separate effect keeps two background tiles leapfrogging across a visible range.
 */
#include "progression/view/glory/path_of_glory_controller.h"

#include "core/content/glory_path.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/view/glory/glory_bonus_reward_ui.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "shell/audio_manager.h"
#include "shell/menu_controller.h"
#include "ui/anim_fade_ui.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr std::string_view kPrefix = "PathOfGloryController";

}  // namespace

// Accepts a bare name only: "path_a" passes, while "", "a/b" and "a..b" are refused. A single dot,
// as in "a.b", is allowed.
bool PathOfGloryController::isAssetKey(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos;
}

void PathOfGloryController::start() {
    startTask(startScreen());
}

void PathOfGloryController::loadBackground() {
    const auto path = GloryPathManager::getCurrentGloryPath();
    if (!path)
        return;
    if (!isAssetKey(path->background)) {
        Logger::error(kPrefix, "Refused background asset name: {0}", path->background);
        return;
    }
    const auto& load = UiHooks::current().loadTemplate;
    if (!load)
        return;
    // The callback keeps a Ref and also checks _destroyed, so an answer that arrives after
    // onDestroy adds nothing to a closing screen.
    engine::Ref<PathOfGloryController> self(this);
    load(path->background, kMemoryTag, [self](const std::string& templateName) {
        PathOfGloryController* screen = self.get();
        if (!screen || screen->_destroyed || templateName.empty())
            return;
        engine::GameObject* container = screen->_backgroundContainer.get();
        if (!container)
            return;
        screen->background_ = screen->gameObject().engine().instantiate(templateName, container);
    });
}

engine::Task PathOfGloryController::startScreen() {
    loadBackground();
    if (engine::Text* title = _title.get())
        title->setText(TextManager::getText(kTitle));
    // Called before the first wait, so the hook runs while the bar and chest are not yet
    // initialised.
    if (const auto& land = ProgressionHooks::current().onLandGloryPath)
        land();
    co_await engine::seconds(kBarDelay);
    if (GloryProgressBarUI* bar = _gloryBar.get())
        bar->init([] { GloryPathManager::getBonusRewards(); });
    // The chest is handed the bar, so its init comes a frame after the bar's own.
    co_await engine::nextFrame();
    if (GloryBonusRewardUI* chest = _gloryBonusRewardUI.get())
        chest->init({}, GloryPathManager::getGlory(), _gloryBar.get());
    // Listening starts after the bar's init, so a purchase notice is not forwarded to a bar that
    // has yet to be set up.
    engine::Ref<PathOfGloryController> self(this);
    purchased_.listen(NotificationManager::PURCHASED_SEASON, [self](const std::any&) {
        if (PathOfGloryController* screen = self.get())
            screen->onPurchasedSeason();
    });
    // The flag is lowered before the message plays, so leaving halfway does not leave it raised
    // for the next visit.
    if (GloryPathManager::hasToShowNewSeason()) {
        GloryPathManager::setToShowNewSeason(false);
        co_await playNewSeason();
    }
}

engine::Task PathOfGloryController::playNewSeason() {
    if (engine::GameObject* selected = _selectedReward.get())
        selected->setActive(false);
    AudioManager* audio = AudioManager::instance();
    if (audio) {
        audio->PlaySFXClip(kNewSeasonSound);
        // The name has to be read before stopMusic, because it is what the crossfade at the end
        // resumes.
        _nameMusicPlaying = audio->getNameMusicPlaying();
        audio->stopMusic();
    }
    co_await engine::seconds(kMessageDelay);
    // Without a template name no message is made, but the waits still run and the selection panel
    // stays hidden just as long.
    if (!_newSeasonTemplate.empty())
        message_ = gameObject().engine().instantiate(_newSeasonTemplate,
                                                     _seasonMessageContainer.get());
    co_await engine::seconds(kMessageSeconds);
    if (engine::GameObject* message = message_.get())
        if (auto* fade = message->getComponent<AnimFadeOutUI>())
            fade->startFadeOut();
    // Gives the message time to fade out before the selection panel returns.
    co_await engine::seconds(kMessageFadeSeconds);
    if (engine::GameObject* selected = _selectedReward.get()) {
        selected->setActive(true);
        if (auto* fade = selected->getComponent<AnimFadeInUI>())
            fade->startFadeIn();
    }
    // The audio manager is looked up again since it may have changed during the waits; an empty
    // name resumes nothing.
    if (AudioManager* now = AudioManager::instance(); now && !_nameMusicPlaying.empty())
        now->CrossfadeCurrentMusic(_nameMusicPlaying, true);
}

void PathOfGloryController::onPurchasedSeason() {
    if (GloryProgressBarUI* bar = _gloryBar.get())
        bar->onPurchasedSeason();
}

// Without a MenuController on this same object only the back button is hidden. Nothing here shows
// it again.
void PathOfGloryController::checkForceComplete() {
    if (!GloryPathManager::hasForceToComplete())
        return;
    BackButton::show(false);
    if (auto* controller = gameObject().getComponent<MenuController>())
        controller->showHeaderBackButton = false;
}

void PathOfGloryController::onDestroy() {
    purchased_.stop();
    _destroyed = true;
}

void GloryPathNewSeasonUI::start() {
    const auto path = GloryPathManager::getCurrentGloryPath();
    if (!path)
        return;
    if (engine::Text* name = _name.get())
        name->setText(path->nameTranslate());
    if (engine::Text* subtitle = _subTitle.get())
        subtitle->setText(path->subtitle());
}

void ScrollGloryBarVFX::awake() {
    measure();
}

// Leaves wideBackground untouched when the tile is not there yet, which makes update() try again.
// The height stored here is reused for every later move, so the tiles stay in one row.
void ScrollGloryBarVFX::measure() {
    engine::GameObject* tile = _backgrounds[current].get();
    if (!tile || !tile->rectTransform())
        return;
    // The tile's width in world units: our canvases are one unit per pixel, so the width is
    // taken at the tile's world scale rather than at 100 pixels per unit.
    wideBackground = tile->rectTransform()->rect().width * tile->transform().lossyScale().x;
    firstY_ = tile->transform().position().y;
}

// Takes the current tile's span and lays the other against whichever side is bare. With width 400
// and a range of 0 to 300, a tile at 250 spans 50 to 450, so the other goes to -150 and ends
// exactly at 50. At 150 the span is -50 to 350 and nothing moves.
void ScrollGloryBarVFX::update() {
    // Wired after it woke (the template adds the tiles afterwards): measured on the first frame.
    if (!(wideBackground > 0.f))
        measure();
    engine::GameObject* tile = _backgrounds[current].get();
    engine::GameObject* low = _min.get();
    engine::GameObject* high = _max.get();
    if (!tile || !low || !high)
        return;
    float p = tile->transform().position().x;
    const float h = wideBackground / 2.f;
    const float minX = low->transform().position().x;
    const float maxX = high->transform().position().x;
    // The current tile has left the range entirely: in the same example, at 520 it starts at 320,
    // past 300, so the other tile takes over as current.
    if (p + h < minX || maxX < p - h) {
        current = nextPos();
        // Measured again on the tile now current: laying the other one beside the old place
        // would stack it on the current one.
        if (engine::GameObject* now = _backgrounds[current].get())
            p = now->transform().position().x;
    }
    engine::GameObject* other = _backgrounds[nextPos()].get();
    if (!other)
        return;
    // One branch is enough when a tile is at least as wide as the range, since then at most one
    // end can be bare. A narrower tile could leave both bare, and the low side would win.
    if (minX < p - h)
        other->transform().setPosition({p - 2.f * h, firstY_, 0.f});
    else if (maxX > p + h)
        other->transform().setPosition({p + 2.f * h, firstY_, 0.f});
}

}  // namespace qm
