/*
 * Shows a champion's ascension progress: a rank image for the tier, orbs for the level within the
 * tier, and a bar with a percentage towards the next level. AscensionController holds the champion
 * and works out the numbers, while ChampAscencionRef holds the widgets and switches them. The
 * content is instantiated asynchronously by createRefs, so methods here test `refs` before
 * touching a widget. SetupChampionView sets the champion and its level rows, which setExperience
 * then reads; the experience methods redraw through setExperience as well.
 */
#include "progression/view/ranks/ascension_controller.h"

#include <algorithm>
#include <cmath>

#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/view/view_template_parts.h"
#include "ui/highlight.h"
#include "ui/ui_hooks.h"

namespace qm {

void AscensionOrb::setVisible(bool value) {
    if (engine::Image* image = orbImage.get())
        image->gameObject().setActive(value);
}

// Reads the image's own active flag and not its parent's, so copy can tell which orbs are lit. A
// missing image counts as hidden.
bool AscensionOrb::isVisible() const {
    const engine::Image* image = orbImage.get();
    return image && image->gameObject().activeSelf();
}

// Lights the orbs from the front: an amount of 2 shows indices 0 and 1 and hides the rest. Zero
// hides them all, and an amount above the number of orbs shows them all.
void ChampAscencionRef::setupOrbs(int amount) {
    for (std::size_t i = 0; i < orbs.size(); ++i)
        if (AscensionOrb* orb = orbs[i].get())
            orb->setVisible(static_cast<int>(i) < amount);
}

// Ranks count from 1, so rank 2 shows the image at index 1 alone. A rank of 0 would hide every
// image, which is why the controller's setupRank does not pass it on.
void ChampAscencionRef::setupRank(int rank) {
    for (std::size_t i = 0; i < rankImages.size(); ++i)
        if (engine::Image* image = rankImages[i].get())
            image->gameObject().setActive(static_cast<int>(i) + 1 == rank);
}

void ChampAscencionRef::setBarVisible(bool visible) {
    if (engine::Slider* bar = progressBar.get())
        bar->gameObject().setActive(visible);
    view_parts::setShown(orbsParent.get(), visible);
}

// Button, glow and canvas group change together, so the group takes input just while there is an
// ascension to start.
void ChampAscencionRef::setAscensionAvailable(bool available) {
    view_parts::setShown(ascensionButton.get(), available);
    if (Highlight* highlight = glow.get()) {
        highlight->gameObject().setActive(available);
        highlight->setPulsing(available);
    }
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->interactable = available;
        group->blocksRaycasts = available;
    }
}

void ChampAscencionRef::onClickAscend() {
    if (ascendCallback)
        ascendCallback();
}

// Mirrors what the other view shows, without going through a champion. The bar and the orbs are
// handled apart, so a missing bar on either side does not stop the orbs from being copied.
void ChampAscencionRef::copy(const ChampAscencionRef& other) {
    engine::Slider* bar = progressBar.get();
    const engine::Slider* otherBar = other.progressBar.get();
    if (bar && otherBar) {
        const bool visible = otherBar->gameObject().activeSelf();
        bar->gameObject().setActive(visible);
        // A hidden bar passes on its hidden state alone; value, text and rank images here keep
        // their earlier content.
        if (visible) {
            bar->setValueWithoutNotify(otherBar->value());
            if (engine::Text* text = progressText.get())
                if (const engine::Text* theirs = other.progressText.get())
                    text->setText(theirs->text());
            // The shorter list sets the limit: with 3 images here and 5 there, the first 3 are
            // matched and no index runs past the end.
            const std::size_t n = std::min(rankImages.size(), other.rankImages.size());
            for (std::size_t i = 0; i < n; ++i)
                if (engine::Image* mine = rankImages[i].get())
                    if (const engine::Image* theirs = other.rankImages[i].get())
                        mine->gameObject().setActive(theirs->gameObject().activeSelf());
        }
    }
    engine::GameObject* parent = orbsParent.get();
    const engine::GameObject* otherParent = other.orbsParent.get();
    if (!parent || !otherParent)
        return;
    parent->setActive(otherParent->activeSelf());
    if (!otherParent->activeSelf())
        return;
    const std::size_t n = std::min(orbs.size(), other.orbs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (AscensionOrb* mine = orbs[i].get())
            if (const AscensionOrb* theirs = other.orbs[i].get())
                mine->setVisible(theirs->isVisible());
}

void AscensionController::createRefs() {
    if (refs.get())
        return;
    // The panel may be destroyed before the content arrives, so both callbacks reach it through a
    // Ref and test it first.
    UiHooks::current().instantiateAsync(
        CONTENT_TEMPLATE, &gameObject(),
        [self = engine::Ref<AscensionController>(this)](engine::GameObject* made) {
            AscensionController* me = self.get();
            if (!me || !made)
                return;
            me->refs = made->getComponent<ChampAscencionRef>();
            if (ChampAscencionRef* content = me->refs.get())
                content->ascendCallback = [self] {
                    if (AscensionController* panel = self.get())
                        panel->onClickAscend();
                };
        });
}

void AscensionController::resetChampionView(
    std::shared_ptr<UserChampion> champion, bool editDeck,
    std::function<void(const UserChampion&)> ascendCallback) {
    // A successful setup overwrites this with the champion's level; it stays 0 when
    // SetupChampionView returns early.
    originalLevel = 0;
    canEditDeck = editDeck;
    onAscendCallback = std::move(ascendCallback);
    SetupChampionView(std::move(champion), false);
}

void AscensionController::SetupChampionView(std::shared_ptr<UserChampion> champion, bool) {
    createRefs();
    ChampAscencionRef* content = refs.get();
    // Returning here keeps the earlier `userChampion` and level rows, so a setup takes effect once
    // the content is in place.
    if (!champion || !content) {
        Logger::info(*this,
                     "AscensionController.SetupChampionView - could not continue because "
                     "userChampion or content objects are null");
        return;
    }
    userChampion = std::move(champion);
    // Each setup starts with the button hidden; setAscensionAvailable(true) shows it again.
    view_parts::setShown(content->ascensionButton.get(), false);
    currentLevelAscension = ChampionAscension::getChampionAscension(userChampion->level);
    isGod = currentLevelAscension && currentLevelAscension->finalLevel;
    // The final level has no successor to look up, and a null row makes setExperience use a
    // requirement of 0.
    nextLevelAscension =
        isGod ? nullptr : ChampionAscension::getChampionAscension(userChampion->level + 1);
    originalLevel = userChampion->level;
    // At the final level the highest rank image stands alone: bar and orbs are hidden, so
    // setExperience is not needed.
    if (isGod) {
        content->setupRank(kTiers);
        content->setBarVisible(false);
        return;
    }
    content->setBarVisible(true);
    setExperience(false);
}

// Counts the level's place within its tier, from 1 to kTierLevels. A level that is an exact
// multiple has remainder 0 but completes its tier, so it gets the full set, as do levels past
// kTieredLevels.
int AscensionController::orbsFor(int level) {
    if (level > kTieredLevels)
        return kTierLevels;
    const int inTier = level % kTierLevels;
    return inTier == 0 ? kTierLevels : inTier;
}

// Subtracting 1 keeps a tier's last level in that tier: level kTierLevels gives (kTierLevels - 1)
// / kTierLevels + 1 = 1, and the next level gives 2. Outside the tiered range a final level maps
// to kTiers and anything else to 0, meaning no tier.
int AscensionController::tierFor(int level, bool finalLevel) {
    if (level >= 1 && level <= kTieredLevels)
        return (level - 1) / kTierLevels + 1;
    return finalLevel ? kTiers : 0;
}

void AscensionController::setupOrbs() {
    if (ChampAscencionRef* content = refs.get(); content && userChampion)
        content->setupOrbs(orbsFor(userChampion->level));
}

void AscensionController::setupRank() {
    ChampAscencionRef* content = refs.get();
    if (!content || !userChampion)
        return;
    const auto row = ChampionAscension::getChampionAscension(userChampion->level);
    // With tier 0 the rank images stay as they were.
    if (const int tier = tierFor(userChampion->level, row && row->finalLevel); tier > 0)
        content->setupRank(tier);
}

void AscensionController::setExperience(bool) {
    ChampAscencionRef* content = refs.get();
    if (!content || !userChampion)
        return;
    const int xp = userChampion->xp;
    const int need = nextLevelAscension ? nextLevelAscension->xpRequired : 0;
    setupOrbs();
    setupRank();
    float percent = 100.f;
    // At 50 of 150 xp the bar stands at 33.33 and the text reads "33%", since the cast cuts the
    // fraction. When the requirement is met, or is 0 with 0 xp, the division is skipped and the
    // bar is full.
    if (!isGod && need > xp)
        percent = std::clamp(static_cast<float>(xp) * 100.f / static_cast<float>(need), 0.f,
                             100.f);
    if (engine::Text* text = content->progressText.get())
        text->setText(formatText("{0}%", static_cast<int>(percent)));
    if (engine::Slider* bar = content->progressBar.get())
        bar->setValueWithoutNotify(percent);
}

std::shared_ptr<ChampionAscension> AscensionController::GetHighestCategoryRank() {
    return ChampionAscension::getLast();
}

// Copies the look alone; this controller keeps its own champion, levels and callbacks.
void AscensionController::copy(const AscensionController& other) {
    if (ChampAscencionRef* mine = refs.get())
        if (const ChampAscencionRef* theirs = other.refs.get())
            mine->copy(*theirs);
}

void AscensionController::animateExperience(std::shared_ptr<UserChampion> newer,
                                            std::function<void()> callback) {
    newUserChampion = std::move(newer);
    experienceAnimationFinishedCallback = std::move(callback);
}

// Writes straight into the shared champion object, so other holders of it see these values too.
// The level is held at originalLevel, so the bar keeps measuring against the same next level.
void AscensionController::experienceUpdate(float xp) {
    if (!userChampion)
        return;
    userChampion->level = originalLevel;
    // Converting NaN or infinity to int is undefined, hence the test. Finite values lose their
    // fraction: 12.9 becomes 12.
    userChampion->xp = std::isfinite(xp) ? static_cast<int>(xp) : 0;
    setExperience(false);
}

// The final numbers are drawn before the pop starts, and the callback follows without waiting for
// the pop to end.
void AscensionController::finishedAnimatingExp() {
    if (ChampAscencionRef* content = refs.get())
        view_parts::setShown(content->barProgressionEffect.get(), false);
    setExperience(false);
    popupExperienceText();
    if (experienceAnimationFinishedCallback)
        experienceAnimationFinishedCallback();
}

void AscensionController::popupExperienceText() {
    ChampAscencionRef* content = refs.get();
    engine::Text* text = content ? content->progressText.get() : nullptr;
    if (!text)
        return;
    // The starting scale and colour are kept in members because each tween step blends from them
    // and the end restores them.
    startScale = text->gameObject().transform().localScale();
    startColor = text->color();
    targetScale = startScale * 2.f;
    engine::Ref<AscensionController> self(this);
    engine::anim::Tweens::valueTo(
        gameObject(), 0.f, 2.f,
        {.time = kPopSeconds,
         .easeType = engine::anim::EaseType::linear,
         .updateCallback =
             [self](const engine::anim::Tweenable& v) {
                 if (AscensionController* me = self.get())
                     me->popupExpTextUpdate(std::get<float>(v));
             },
         .completeCallback =
             [self] {
                 if (AscensionController* me = self.get())
                     me->finishedPoppingUpExpText();
             }});
}

void AscensionController::popupExpTextUpdate(float progress) {
    ChampAscencionRef* content = refs.get();
    engine::Text* text = content ? content->progressText.get() : nullptr;
    if (!text)
        return;
    // Folds the tween's 0 to 2 into a rise and a fall: progress 0.5 and 1.5 both give t = 0.5, or
    // 1.5 times the size, and progress 1 gives the peak of twice the size in targetColor.
    const float t = progress < 1.f ? progress : 2.f - progress;
    text->gameObject().transform().setLocalScale(startScale + (targetScale - startScale) * t);
    text->setColor(engine::Color::lerp(startColor, targetColor, t));
}

void AscensionController::finishedPoppingUpExpText() {
    ChampAscencionRef* content = refs.get();
    engine::Text* text = content ? content->progressText.get() : nullptr;
    if (!text)
        return;
    // Sets the exact starting values, so the text does not depend on where the last tween step
    // landed.
    text->gameObject().transform().setLocalScale(startScale);
    text->setColor(startColor);
}

void AscensionController::onClickAscend() {
    if (ChampAscencionRef* content = refs.get()) {
        view_parts::setShown(content->ascensionButton.get(), false);
        if (Highlight* highlight = content->glow.get())
            highlight->gameObject().setActive(false);
    }
}

// A null argument keeps the present champion. The callback runs just for a champion at its maximum
// level, and the widgets are not redrawn here.
void AscensionController::ascensionContinue(std::shared_ptr<UserChampion> newer) {
    if (newer)
        userChampion = std::move(newer);
    if (userChampion && userChampion->isMaxLevel() && onAscendCallback)
        onAscendCallback(*userChampion);
}

}  // namespace qm
