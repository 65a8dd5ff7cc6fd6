/*
 * Runs the rank widget as a chain in which each stage of a rank-up is started by the end of the
 * one before: the points count leads to the zoom in, an animator message or playOrEnd reports the
 * zoom ends, and the rank's animation reports its own end. `rank`, `_state` and
 * `completeRankUpAnim` carry the data between stages, because the stage methods take no arguments.
 * Callbacks handed to other components hold an engine::Ref and look the widget up again, so the
 * chain stops quietly if the widget is gone. The meter sound loops, so the paths that start it
 * need a matching stop.
 */
#include "progression/view/ranks/rank_ui.h"

#include "core/content/mode_records.h"
#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "progression/view/ranks/bonus_streak_scroll_ui.h"
#include "progression/view/ranks/rank_up_anim_ui.h"
#include "progression/view/view_template_parts.h"
#include "battle/flow/view/battle_effects_view.h"
#include "shell/audio_manager.h"
#include "shell/view_type.h"
#include "ui/anim_fade_ui.h"
#include "ui/anim_number.h"
#include "ui/rank_frame_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
constexpr float kMeterFade = 0.3f;
constexpr float kMeterFadeZoom = 0.05f;
constexpr float kCongratulationFade = 0.3f;

}  // namespace

std::shared_ptr<ArenaRank> RankUI::shownBefore(const std::shared_ptr<ArenaRank>& reached) {
    auto previous = ArenaRank::getPreviousRank(reached.get());
    return previous ? previous : reached;
}

// Resets the state along with the icon and points. The frame is not touched; setFrameRank is a
// separate call.
void RankUI::init(const UserChampion& champion) {
    _state = state::Idle;
    setRank(ArenaRank::getChampionRank(champion.rankPoints));
    setRankPoints(champion);
}

// With no rank or no holder it returns before storing anything, so `rank` and the name keep their
// earlier values.
void RankUI::setRank(std::shared_ptr<ArenaRank> shown) {
    if (!shown) {
        Logger::warn(*this, "rank is null");
        return;
    }
    engine::GameObject* holder = icon.get();
    if (!holder)
        return;
    rank = shown;
    rankName = shown->name;
    Logger::debug(*this, "setRank " + shown->name);
    // The load below adds its copy beside whatever the holder contains, so the earlier icons have
    // to go first.
    for (engine::GameObject* child : holder->children())
        engine::Object::destroy(child);
    const std::string address = ICON_PREFIX + utf8::toLower(shown->name);
    // The callback captures the address and not the widget, so it may arrive after the widget is
    // gone.
    UiHooks::current().instantiateAsync(address, holder, [address](engine::GameObject* made) {
        if (!made)
            Logger::error("RankUI", "problem loading rank asset " + address);
    });
    setRankName(*shown);
}

void RankUI::setRankName(const ArenaRank& shown) {
    if (engine::Text* text = name.get())
        text->setText(shown.nameTranslate());
}

// The suffix goes to the number animation as well as to the text, so a running count has the same
// form as a set value, such as "120 RP".
void RankUI::setRankPoints(int points) {
    const std::string suffix = TextManager::getText("rank_short");
    if (AnimNumber* number = animNumber.get())
        number->_appendText = " " + suffix;
    if (engine::Text* text = rankPoins.get())
        text->setText(formatText("{0} {1}", points, suffix));
}

void RankUI::setRankPoints(const UserChampion& champion) {
    setRankPoints(champion.rankPoints);
}

void RankUI::setFrameRank(const ArenaRank* shown, bool fadeIn) {
    if (RankFrameUI* frame = rankFrame.get())
        frame->setFrame(shown, fadeIn);
}

// Prepares the look before a rank-up without starting it: the reached rank's animation is loaded
// while name and frame show the rank before. `rank` and `_state` stay as they are.
void RankUI::setToAnimRankUp(std::shared_ptr<ArenaRank> reached, int points) {
    setRankPoints(points);
    if (RankUpAnimUI* anim = rankAnimUp.get())
        anim->loadAnim(reached);
    if (const auto before = shownBefore(reached)) {
        setRankName(*before);
        setFrameRank(before.get(), false);
    }
    view_parts::setShown(icon.get(), false);
}

void RankUI::startMeter() {
    if (AudioManager* audio = AudioManager::instance()) {
        // A count can begin while the loop of the last one is still fading, so the old loop is
        // stopped before a new one starts.
        audio->stopAudio(SOUND_METER);
        audio->LoopSFXClip(SOUND_METER);
    }
}

void RankUI::stopMeter(float fade) {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(SOUND_METER, fade);
}

// From 120 to 135 with a bonus of 10, the first count runs to 125 and bonusRoutine counts the rest
// to 135. Equal values take the decrease sound, since the test is `to > from`.
void RankUI::playPointsAnim(int from, int to, int bonus, std::function<void()> done) {
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(to > from ? SOUND_INCREASE : SOUND_DECREASE, SFXCategory::UI_GAME);
    if (to > from)
        if (engine::GameObject* vfx = vfxRankUp.get()) {
            // The object is activated before its particle systems are told to play. It stays
            // active when the count ends; stopPointsVFX hides it.
            vfx->setActive(true);
            for (auto* particles : vfx->getComponentsInChildren<engine::anim::ParticleSystem>())
                particles->play();
        }
    startMeter();
    auto finished = [self = engine::Ref<RankUI>(this), to, bonus, done = std::move(done)] {
        RankUI* me = self.get();
        if (!me)
            return;
        me->stopMeter(kMeterFade);
        if (bonus == 0) {
            if (done)
                done();
            return;
        }
        // With a bonus, `done` is handed on and runs at the end of the routine, not here.
        me->startTask(me->bonusRoutine(to, bonus, done));
    };
    // Without a number to animate, the end is called directly, so that the stages after it still
    // follow.
    if (AnimNumber* number = animNumber.get())
        number->startAnim(from, to - bonus, std::move(finished));
    else
        finished();
}

// From the end of the first count to `done` takes 1.2 + 2 + 1 = 4.2 s. The references are read
// again after each wait, because their objects may have been destroyed meanwhile.
engine::Task RankUI::bonusRoutine(int to, int bonus, std::function<void()> done) {
    BonusStreakScrollUI* banner = bonusStreak.get();
    if (banner) {
        banner->gameObject().setActive(true);
        banner->playAnimIn(bonus);
    }
    if (engine::Text* text = rankPoins.get())
        text->setColor(colorBonusStrikeNumber);
    view_parts::setShown(pontsBonusVFX.get(), true);
    co_await engine::seconds(kBonusCountDelay);
    startMeter();
    if (AnimNumber* number = animNumber.get())
        number->startAnim(to - bonus, to, [self = engine::Ref<RankUI>(this)] {
            if (RankUI* me = self.get())
                me->stopMeter(kMeterFade);
        });
    // Measured from the start of the bonus count, not from its end.
    co_await engine::seconds(kBannerOutDelay);
    if ((banner = bonusStreak.get()))
        banner->playAnimOut();
    co_await engine::seconds(kDoneDelay);
    // Runs before the banner is hidden and the colour reset, so at that moment the callback still
    // finds both in their bonus look.
    if (done)
        done();
    if ((banner = bonusStreak.get()))
        banner->gameObject().setActive(false);
    if (engine::Text* text = rankPoins.get())
        text->setColor(engine::Color::white());
}

void RankUI::playAnimRankUP(std::shared_ptr<ArenaRank> reached, int from, int to, int bonus,
                            std::function<void()> complete) {
    Logger::debug(*this, "rankUI playAnimRankUP");
    rankPointsTo = to;
    completeRankUpAnim = std::move(complete);
    // Also writes the previous rank to `rank`, which is why the reached one is stored further
    // down, after this call.
    setRank(shownBefore(reached));
    if (RankUpAnimUI* anim = rankAnimUp.get()) {
        // Hidden at the end of an earlier rank-up; its play task needs it active.
        anim->gameObject().setActive(true);
        anim->loadAnim(reached);
    }
    view_parts::setShown(icon.get(), false);
    // Later stages read the reached rank from here: the fading frame, the name at the zoom out and
    // the final icon.
    rank = reached;
    // Set before the count starts, because without a number the callback runs inside
    // playPointsAnim and its ZoomingIn must not be overwritten.
    _state = state::PointsAnim;
    playPointsAnim(from, to, bonus, [self = engine::Ref<RankUI>(this)] {
        if (RankUI* me = self.get())
            me->playZoomIn();
    });
    if (engine::Text* text = congratulationText.get()) {
        const std::string reachedName = reached ? reached->nameTranslate() : std::string();
        text->setText(
            TextManager::getText("congratulation_rank", FormatArgs{FormatArg(reachedName)}));
        // The centre line of the screen, at its own height.
        engine::Transform& at = text->gameObject().transform();
        const engine::Vector3 centre = RankUpAnimUI::screenCentre(text->gameObject());
        at.setPosition({centre.x, at.position().y, centre.z});
    }
}

// When the state plays, the end arrives later through receiveMessage; otherwise it is called here.
// Either way the chain moves on.
void RankUI::playOrEnd(const char* stateName, void (RankUI::*end)()) {
    auto* animator = getComponent<engine::anim::Animator>();
    if (animator && animator->hasState(0, stateName) && animator->play(stateName))
        return;
    (this->*end)();
}

void RankUI::playZoomIn() {
    // Assigned before playOrEnd, which may run the zoom's end at once and move the state to
    // PlayingAnim.
    _state = state::ZoomingIn;
    if (RankUpAnimUI* anim = rankAnimUp.get())
        anim->moveToCenter();
    stopMeter(kMeterFadeZoom);
    playOrEnd(ZOOM_IN, &RankUI::onFinishRankZoomIn);
}

void RankUI::onFinishRankZoomIn() {
    _state = state::PlayingAnim;
    if (RankUpAnimUI* anim = rankAnimUp.get())
        anim->playAnim([self = engine::Ref<RankUI>(this)] {
            if (RankUI* me = self.get())
                me->onFinishAnimRankUp();
        });
}

void RankUI::onFinishAnimRankUp() {
    _state = state::Zoomed;
    if (engine::Text* text = congratulationText.get()) {
        // An earlier zoom out faded this text and deactivated its object, so both the active flag
        // and the alpha are restored.
        text->gameObject().setActive(true);
        if (auto* group = text->gameObject().getComponent<engine::CanvasGroup>())
            group->alpha = 1.f;
    }
    setFrameRank(rank.get(), true);
}

// The first tap leaves Zoomed, so further taps during the zoom out do nothing.
void RankUI::onClickOnAnim() {
    if (_state == state::Zoomed)
        playZoomOut();
}

void RankUI::playZoomOut() {
    if (engine::Text* text = congratulationText.get()) {
        engine::GameObject& object = text->gameObject();
        // The fade works on a CanvasGroup, so one is ensured before the fade component is given
        // it.
        object.getOrAddComponent<engine::CanvasGroup>();
        auto* fade = object.getOrAddComponent<AnimFadeOutUI>();
        fade->time = kCongratulationFade;
        fade->_canvasGroup = object.getComponent<engine::CanvasGroup>();
        fade->_disableOnFinish = true;
        fade->startFadeOut();
    }
    if (rank)
        setRankName(*rank);
    _state = state::ZommingOut;
    if (RankUpAnimUI* anim = rankAnimUp.get())
        anim->moveBack();
    playOrEnd(ZOOM_OUT, &RankUI::onFinishRankZoomOut);
}

void RankUI::onFinishRankZoomOut() {
    _state = state::Idle;
    // The callback is emptied before it runs, so a repeated zoom-out message cannot complete the
    // same rank-up twice. The state is already Idle when it is called.
    if (auto complete = std::exchange(completeRankUpAnim, {}))
        complete();
    startTask(setRankIconFinishAnim());
}

engine::Task RankUI::setRankIconFinishAnim() {
    Logger::debug(*this, "rankUI setRankIconFinishAnim");
    // The new icon is requested while the animation is still visible, which gives the load 0.15 s
    // to arrive before the animation disappears.
    setRank(rank);
    view_parts::setShown(icon.get(), true);
    co_await engine::seconds(kHideAnimDelay);
    if (RankUpAnimUI* anim = rankAnimUp.get())
        anim->gameObject().setActive(false);
}

void RankUI::onFinishRankUpAnim() {
    if (completeRankUpAnim)
        completeRankUpAnim();
}

void RankUI::onClick() {
    if (_state == state::Idle)
        UiHooks::current().goToDialog(static_cast<int>(ViewType::RANK_INFO));
}

void RankUI::stopPointsVFX() {
    startTask([self = engine::Ref<RankUI>(this)]() -> engine::Task {
        co_await engine::seconds(kStopVfxDelay);
        if (RankUI* me = self.get())
            view_parts::setShown(me->vfxRankUp.get(), false);
    });
}

void RankUI::onDestroy() {
    // The loop is played by the AudioManager and would go on after the widget is gone.
    stopMeter(kMeterFade);
}

// Receives the ends of the zooms that playOrEnd started. The names must match the animation's
// messages exactly; others return false as not handled.
bool RankUI::receiveMessage(std::string_view message, const engine::anim::MessageArg&) {
    if (message == "onFinishRankZoomIn")
        onFinishRankZoomIn();
    else if (message == "onFinishRankZoomOut")
        onFinishRankZoomOut();
    else
        return false;
    return true;
}

}  // namespace qm
