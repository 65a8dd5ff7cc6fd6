/*
 * Draws a champion's level bar and plays its growth. init draws a champion at rest; playAnim swaps
 * in the new one and starts a chain: fillBarAnim moves bar and number, its end callback starts a
 * second fill on the new level or calls finishNumbersAnim, and finishAnimExit runs the caller's
 * callback and resets. The chain advances through tween callbacks and the messages receiveMessage
 * takes, so _state and _currentUserChampion carry it between frames. A champion at the maximum
 * level gets a separate look without fill, number or next reward.
 */
#include "progression/view/ranks/ascension_level_ui.h"

#include <algorithm>
#include <cmath>

#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/champions_manager.h"
#include "progression/view/ranks/ascension_info_item.h"
#include "progression/view/view_template_parts.h"
#include "battle/flow/view/battle_effects_view.h"
#include "shell/audio_manager.h"
#include "ui/show_asc_img.h"

namespace qm {

namespace {

constexpr const char* kFillTween = "ascensionFill";
constexpr const char* kNumberTween = "ascensionNumber";
constexpr float kMeterStopFade = 0.05f;

// Xp needed to reach `level`; callers pass the champion's level plus one.
int need(int level) {
    return ChampionsManager::getXpForLevel(level);
}

}  // namespace

// Shows the row of the level after the champion's own, as a clone of the template. No champion or
// no such level hides the whole object; past that check champion can't be null, which the last
// line relies on.
void AscensionNextRewardUI::init(const UserChampion* champion) {
    const auto next =
        champion ? ChampionAscension::getChampionAscension(champion->level + 1) : nullptr;
    if (!next) {
        gameObject().setActive(false);
        return;
    }
    AscensionInfoItem* templ = _templateAcensionInfo.get();
    if (templ)
        templ->gameObject().setActive(false);
    if (AscensionInfoItem* old = _ascensionInfo.get())
        engine::Object::destroy(&old->gameObject());
    engine::GameObject* parent = _content.get() ? _content.get() : &gameObject();
    if (!templ)
        return;
    engine::GameObject* row = engine::Engine::current().instantiate(templ->gameObject(), parent);
    // The template was switched off above, so its clone has to be switched on.
    row->setActive(true);
    _ascensionInfo = row->getComponent<AscensionInfoItem>();
    if (AscensionInfoItem* item = _ascensionInfo.get())
        item->init(*next, champion->champion().get());
}

int AscensionLevelUI::levelShown() const {
    return _currentUserChampion ? _currentUserChampion->level : 1;
}

void AscensionLevelUI::init(std::shared_ptr<UserChampion> champion) {
    _state = State::Idle;
    view_parts::setShown(_maxedLevel.get(), false);
    if (engine::Image* fill = _barFill.get())
        fill->gameObject().setActive(true);
    // Tested before the move below, which leaves champion empty.
    if (engine::Text* text = _text.get())
        text->gameObject().setActive(champion != nullptr);
    _currentUserChampion = std::move(champion);
    setXP(_currentUserChampion.get());
    if (AscensionNextRewardUI* next = _rewardLoaderNext.get())
        next->init(_currentUserChampion.get());
    if (ShowAscImg* icon = _icon.get())
        icon->init(_currentUserChampion.get());
    if (_currentUserChampion)
        isMaxedLevel = _currentUserChampion->isMaxLevel();
    view_parts::setShown(_vfxTipBar.get(), false);
    // Comes last, because it hides the fill, text and next reward that the steps above have set
    // up.
    if (isMaxedLevel)
        setMaxedLevel();
}

// Without a champion the bar stands at 0 of the xp for level 2, as for a fresh level 1. Xp beyond
// the need is cut, so 500 of 120 reads 120/120.
void AscensionLevelUI::setXP(const UserChampion* champion) {
    const int total = need(champion ? champion->level + 1 : 2);
    const int xp = champion ? std::min(champion->xp, total) : 0;
    setXP(static_cast<float>(xp), static_cast<float>(total));
}

void AscensionLevelUI::setXP(float xp, float totalXp) {
    xp = std::min(xp, totalXp);
    if (engine::Image* fill = _barFill.get())
        fill->setFillAmount(totalXp > 0.f ? xp / totalXp : 0.f);
    updateAnimText(xp, totalXp);
}

void AscensionLevelUI::updateAnimFill(float value) {
    if (engine::Image* fill = _barFill.get())
        fill->setFillAmount(value);
    engine::GameObject* tip = _vfxTipBar.get();
    engine::Image* fill = _barFill.get();
    if (!tip || !fill)
        return;
    // A value that is not finite counts as 0. The tip's x is measured from the bar's middle: on a
    // width of 200, 0.25 gives -50 and 1 gives 100.
    const float v = std::clamp(std::isfinite(value) ? value : 0.f, 0.f, 1.f);
    float width = 0.f;
    if (const engine::RectTransform* rect = fill->gameObject().rectTransform())
        width = rect->rect().width;
    engine::Transform& at = tip->transform();
    const engine::Vector3 p = at.localPosition();
    at.setLocalPosition({width * (v - 0.5f), p.y, p.z});
}

void AscensionLevelUI::updateAnimText(float value, float total) {
    if (engine::Text* text = _text.get())
        text->setText(formatText("{0}/{1}", static_cast<long long>(std::trunc(value)),
                                 static_cast<long long>(std::trunc(total))));
}

void AscensionLevelUI::setMaxedLevel() {
    view_parts::setShown(_maxedLevel.get(), true);
    if (engine::Text* text = _text.get())
        text->gameObject().setActive(false);
    if (engine::Image* fill = _barFill.get())
        fill->gameObject().setActive(false);
    isMaxedLevel = true;
    stopLoopSFX();
    if (engine::GameObject* sized = _rectSizeOnMaxed.get())
        if (engine::RectTransform* own = gameObject().rectTransform())
            if (const engine::RectTransform* rect = sized->rectTransform())
                own->setSizeWithCurrentAnchors(0, rect->rect().width);
    if (AscensionNextRewardUI* next = _rewardLoaderNext.get())
        next->gameObject().setActive(false);
}

// False when there is no animator or no such state; finishNumbersAnim then ends the chain itself
// instead of waiting for a message.
bool AscensionLevelUI::playState(const char* state) {
    auto* animator = getComponent<engine::anim::Animator>();
    return animator && animator->hasState(0, state) && animator->play(state);
}

void AscensionLevelUI::playAnim(std::shared_ptr<UserChampion> leveled,
                                std::function<void()> onFinishAnim) {
    if (!_currentUserChampion) {
        Logger::error(*this, "currentUserChampion is null");
        return;
    }
    _onFinishAnim = std::move(onFinishAnim);
    if (_currentUserChampion->isMaxLevel() || !leveled) {
        finishAnimExit();
        if (_currentUserChampion->isMaxLevel())
            setMaxedLevel();
        return;
    }
    view_parts::setShown(_vfxTipBar.get(), true);
    playState(ENTER);
    _state = State::PlayingAnim1;
    if (AudioManager* audio = AudioManager::instance())
        audio->LoopSFXClip(SOUND_METER);
    // A copy, because the next line lets go of the old champion, whose level and xp the fill
    // starts from.
    const UserChampion before = *_currentUserChampion;
    _currentUserChampion = std::move(leveled);
    const int l0 = before.level;
    const int l1 = _currentUserChampion->level;
    // A level gain takes two fills however many levels it spans. From level 7 with 90 of 120 to
    // level 9 with 40, the first runs 90 to 120 and the second 0 to 40 of need(10).
    if (l0 < l1) {
        const int total = need(l0 + 1);
        fillBarAnim(static_cast<float>(std::min(before.xp, total)), static_cast<float>(total),
                    static_cast<float>(total), &AscensionLevelUI::finishBarAscendFirstPart);
    } else {
        if (ShowAscImg* icon = _icon.get())
            icon->showAscensionLevel(l1);
        fillBarAnim(static_cast<float>(before.xp), static_cast<float>(_currentUserChampion->xp),
                    static_cast<float>(need(l1 + 1)), &AscensionLevelUI::finishNumbersAnim);
    }
}

void AscensionLevelUI::fillBarAnim(float startXp, float currentXp, float totalXp,
                                   void (AscensionLevelUI::*end)()) {
    // Written so that NaN is caught along with zero and negatives: there is no total to divide by,
    // so the chain goes to its end.
    if (!(totalXp > 0.f)) {
        finishNumbersAnim();
        return;
    }
    _currentTotalXp = totalXp;
    // The last fill's count may still be due this frame; the new one steps from the next frame,
    // so text and fill start on the new total now.
    engine::anim::Tweens::stopByName(gameObject(), kNumberTween);
    updateAnimText(startXp, totalXp);
    updateAnimFill(startXp / totalXp);
    const float last = std::max(startXp, currentXp);
    const double duration = (last - startXp) / SPEED_NUMBERS;
    // The callbacks hold a Ref and check it at each call, as the component may be gone before the
    // tweens end.
    engine::Ref<AscensionLevelUI> self(this);
    engine::anim::Tweens::valueTo(
        gameObject(), startXp / totalXp, last / totalXp,
        {.name = kFillTween,
         .time = duration,
         .easeType = engine::anim::EaseType::linear,
         .updateCallback =
             [self](const engine::anim::Tweenable& v) {
                 if (AscensionLevelUI* me = self.get())
                     me->updateAnimFill(std::get<float>(v));
             },
         .completeCallback =
             [self, end] {
                 if (AscensionLevelUI* me = self.get())
                     (me->*end)();
             }});
    // Same time and easing as the fill, so number and bar stay in step. The fill alone carries the
    // end callback, so the chain moves on once.
    engine::anim::Tweens::valueTo(gameObject(), startXp, last,
                                  {.name = kNumberTween,
                                   .time = duration,
                                   .easeType = engine::anim::EaseType::linear,
                                   .updateCallback = [self](const engine::anim::Tweenable& v) {
                                       if (AscensionLevelUI* me = self.get())
                                           me->updateAnimTextFromAnim(std::get<float>(v));
                                   }});
}

// Runs when the old level's bar is full. _currentUserChampion is already the new one, so the icon
// changes here and not at the start.
void AscensionLevelUI::finishBarAscendFirstPart() {
    const int l1 = levelShown();
    if (ShowAscImg* icon = _icon.get())
        icon->showAscensionLevel(l1);
    if (_currentUserChampion->isMaxLevel()) {
        finishAnimExit();
        setMaxedLevel();
        return;
    }
    playState(ASCEND);
    const int total = need(l1 + 1);
    fillBarAnim(0.f, static_cast<float>(std::min(_currentUserChampion->xp, total)),
                static_cast<float>(total), &AscensionLevelUI::finishNumbersAnim);
    if (AscensionNextRewardUI* next = _rewardLoaderNext.get())
        next->init(_currentUserChampion.get());
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(SOUND_FULL, SFXCategory::UI_GAME);
}

void AscensionLevelUI::finishNumbersAnim() {
    stopLoopSFX();
    // When EXIT plays, the chain waits for the "finishAnimExit" message to go on.
    if (!playState(EXIT))
        finishAnimExit();
}

void AscensionLevelUI::finishAnimExit() {
    // The callback is taken out before it runs, so a second pass through here, as resetState can
    // cause, does not call it again.
    if (auto done = std::exchange(_onFinishAnim, {}))
        done();
    resetState();
}

void AscensionLevelUI::resetState() {
    stopLoopSFX();
    if (_state != State::Idle) {
        // Idle is set before finishNumbersAnim, which can come back here through finishAnimExit;
        // the second pass then skips this branch instead of going round without end.
        _state = State::Idle;
        finishNumbersAnim();
    }
    engine::anim::Tweens::stop(gameObject());
    view_parts::setShown(_vfxTipBar.get(), false);
    _state = State::Idle;
}

void AscensionLevelUI::stopAnim() {
    // Dropped first, since resetState can reach finishAnimExit, which would run it. The init below
    // draws the champion playAnim swapped in, so the end result shows at once.
    _onFinishAnim = {};
    resetState();
    init(_currentUserChampion);
}

void AscensionLevelUI::stopLoopSFX() {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(SOUND_METER, kMeterStopFade);
}

bool AscensionLevelUI::receiveMessage(std::string_view message, const engine::anim::MessageArg&) {
    if (message == "finishAnimExit")
        finishAnimExit();
    else if (message == "finishAnimEnter")
        finishAnimEnter();
    else
        return false;
    return true;
}

}  // namespace qm
