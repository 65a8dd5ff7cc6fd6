/*
 * Builds a strip of reward entries and reveals them as a chain. RewardBox::setReward replaces the
 * old entries and, when asked to animate, hides the new ones and starts the first. Each RewardRefs
 * runs its own two tweens and, between them, calls back with its index, on which the box starts
 * the next entry or reports the end. The order of the rewards vector is therefore both the drawing
 * order and the reveal order.
 */
#include "progression/view/reward_box.h"

#include "core/content/card_pack_definition.h"
#include "core/services/general_utility.h"
#include "core/text/text_manager.h"
#include "core/user/reward.h"
#include "engine/anim/tween.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "shell/asset_manager.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {
// A currency the strip never shows.
constexpr std::string_view kHiddenResource = "wrath";
constexpr std::string_view kUnnamedPack = "Godpack";
}  // namespace

// The first Text found below is looked up on demand and kept. Both labels are written when the
// template has two, and the pointer comparison avoids writing the same one twice.
void RewardRefs::setText(std::string_view value) {
    if (!text)
        text = gameObject().getComponentInChildren<engine::Text>(true);
    if (auto* t = text.get())
        t->setText(value);
    if (auto* t = textPro.get(); t && t != text.get())
        t->setText(value);
}

// Works through the alpha alone, so the background keeps its colour and stays active. It has no
// effect until isCardPack is set.
void RewardRefs::hideBlueCircle() {
    if (!isCardPack)
        return;
    if (auto* back = background.get()) {
        auto c = back->color();
        c.a = 0.f;
        back->setColor(c);
    }
}

void RewardRefs::setHidden() {
    canvasGroup = gameObject().getOrAddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0.f;
}

// Every change of the circle's alpha goes through here, so a pack's circle stays at 0 whatever the
// tweens pass in.
void RewardRefs::setCircleAlpha(float value) {
    if (auto* circle = whiteCircle.get()) {
        auto c = circle->color();
        c.a = isCardPack ? 0.f : value;
        circle->setColor(c);
    }
}

void RewardRefs::showAnimated(std::function<void(int)> callback, int i) {
    show1Callback = std::move(callback);
    index = i;
    canvasGroup = gameObject().getOrAddComponent<engine::CanvasGroup>();
    if (!background)
        background = gameObject().getComponent<engine::Image>();
    hideBlueCircle();
    if (canvas && victoryEffect) {
        canvas->overrideSorting = true;
        // Three orders per entry keep neighbours apart: with a base of 275, entry 0 uses 275 for
        // its effect and 276 for itself, entry 1 uses 278 and 279.
        canvas->sortingOrder = sortingOrderBase + 3 * i + 1;
        auto* effectCanvas = victoryEffect->gameObject().getOrAddComponent<engine::Canvas>();
        effectCanvas->overrideSorting = true;
        effectCanvas->sortingOrder = sortingOrderBase + 3 * i;
    }
    // The tween callbacks hold a Ref instead of this, because the entry can be destroyed while its
    // tween is still running, for example by clear.
    engine::Ref<RewardRefs> self(this);
    using engine::anim::TweenRequest;
    engine::anim::Tweens::valueTo(
        gameObject(), 0.f, 1.f,
        TweenRequest{.time = FLASH_DURATION_1,
                     .easeType = engine::anim::EaseType::linear,
                     .updateCallback =
                         [self](const engine::anim::Tweenable& v) {
                             if (auto* refs = self.get())
                                 refs->showUpdate1(std::get<float>(v));
                         },
                     .completeCallback =
                         [self] {
                             if (auto* refs = self.get())
                                 refs->finishedShowing1();
                         }});
}

void RewardRefs::showUpdate1(float a) {
    // Scale runs against alpha: a = 0 gives 2, a = 0.25 gives 1.75 and a = 1 gives the normal size
    // of 1.
    gameObject().transform().setLocalScale({2.f - a, 2.f - a, 1.f});
    if (auto* group = canvasGroup.get())
        group->alpha = a;
    setCircleAlpha(a);
}

void RewardRefs::finishedShowing1() {
    // Sets the exact end values, so the resting state does not depend on the last tween update.
    if (auto* group = canvasGroup.get())
        group->alpha = 1.f;
    gameObject().transform().setLocalScale({1.f, 1.f, 1.f});
    if (auto* effect = victoryEffect.get())
        effect->show();
    engine::Ref<RewardRefs> self(this);
    // The callback runs before the fade begins, so the next entry grows while this circle
    // disappears. It is called through a local copy, which stays valid if the member is replaced
    // during the call. It may also destroy this entry, as a finished handler that refills the box
    // would, hence the check of self before touching gameObject again.
    if (auto next = show1Callback)
        next(index);
    if (!self)
        return;
    using engine::anim::TweenRequest;
    engine::anim::Tweens::valueTo(
        gameObject(), 1.f, 0.f,
        TweenRequest{.time = FLASH_DURATION_2,
                     .easeType = engine::anim::EaseType::linear,
                     .updateCallback =
                         [self](const engine::anim::Tweenable& v) {
                             if (auto* refs = self.get())
                                 refs->showUpdate2(std::get<float>(v));
                         },
                     .completeCallback =
                         [self] {
                             if (auto* refs = self.get())
                                 refs->finishedShowing2();
                         }});
}

void RewardRefs::showUpdate2(float a) {
    setCircleAlpha(a);
}

void RewardRefs::finishedShowing2() {
    setCircleAlpha(0.f);
}

// Resets the whole colour to opaque white, so a tint is lost along with any transparency.
void RewardBox::setRewardAlpha(engine::Image* image) {
    if (image)
        image->setColor(engine::Color::white());
}

void RewardBox::clear() {
    // Destruction goes by rewardRefGO and not by rewards, because an entry whose template has no
    // RewardRefs is listed in the former alone.
    for (auto& object : rewardRefGO)
        if (auto* go = object.get())
            engine::Object::destroy(go);
    rewardRefGO.clear();
    rewards.clear();
}

// Currencies come first, in the order the reward returns them, and the pack last. With animate
// false the entries are left visible as built, and rewardShowFinished is stored but not called
// from here. A null reward just empties the strip, which with animate still reports the end.
void RewardBox::setReward(std::shared_ptr<Reward> reward, bool animate,
                          std::function<void()> rewardShowFinished, bool aShowTextPack,
                          bool fromGameOver) {
    clear();
    showAnimationFinished = std::move(rewardShowFinished);
    showTextPack = aShowTextPack;
    if (reward) {
        for (const auto& entry : reward->getItemsRewardOfType(ItemType::Resource, nullptr)) {
            const auto item = entry ? entry->getItem() : nullptr;
            if (!item || entry->amount <= 0 || item->name == kHiddenResource)
                continue;
            setRewardsInstance(item->name, GeneralUtility::formatCost(entry->amount), "");
        }
        if (!fromGameOver)
            if (auto pack = reward->getItem<CardPackDefinition>(nullptr)) {
                std::string name;
                if (!pack->nameKey.empty()) {
                    name = TextManager::getText(pack->nameKey);
                    // A key without a text is shown itself, so the entry does not fall back to the
                    // name for packs that have no key.
                    if (name.empty())
                        name = pack->nameKey;
                }
                setRewardsInstance("CardPack", pack->imagePath, name);
            }
    }
    if (animate)
        doRewardsAnimation();
}

void RewardBox::setRewardsInstance(const std::string& type, const std::string& value,
                                   const std::string& rewardName) {
    engine::GameObject* entry = engine::Engine::current().instantiate(rewardInstance, &gameObject());
    if (!entry)
        return;
    rewardRefGO.emplace_back(entry);
    entry->setActive(true);
    entry->transform().setLocalScale({1.f, 1.f, 1.f});
    auto* refs = entry->getComponent<RewardRefs>();
    if (refs)
        rewards.emplace_back(refs);
    engine::Image* picture = refs && refs->image ? refs->image.get() : nullptr;
    // The search starts at the children, which leaves out an Image on the entry itself; such an
    // image serves as the background in showAnimated.
    if (!picture)
        for (auto* child : entry->children())
            if ((picture = child->getComponentInChildren<engine::Image>(true)))
                break;
    auto setText = [&](std::string_view text) {
        if (refs)
            refs->setText(text);
        else if (auto* label = entry->getComponentInChildren<engine::Text>(true))
            label->setText(text);
    };
    // A first choice that the branches below may replace. For a pack without a name it is the
    // image path, which the CardPack branch overwrites.
    setText(rewardName.empty() ? value : rewardName);
    auto setSprite = [&](const std::shared_ptr<engine::Sprite>& sprite) {
        if (!picture)
            return;
        // A template may name its sprites only; their art then comes from the asset manager.
        if (sprite && !sprite->texture)
            AssetManager::setSprite(sprite->name, picture, {}, true);
        else
            picture->setSprite(sprite);
    };
    if (type == "Gold") {
        setSprite(goldSprite);
    } else if (type == "Shards") {
        setSprite(shards);
    } else if (type == "CraftingEssence" || type == "essence") {
        setSprite(craftingEssence);
    } else if (type == "Emeralds") {
        setSprite(emeralds);
    } else if (type == "CardPack") {
        // The flag has to be set before hideBlueCircle, which returns early without it, and before
        // the reveal, where it holds the circle at 0.
        if (refs)
            refs->isCardPack = true;
        if (picture) {
            AssetManager::setSprite(value, picture, {}, true);
            picture->gameObject().transform().setLocalScale({rewardsScale, rewardsScale, 1.f});
        }
        if (refs)
            refs->hideBlueCircle();
        setText(showTextPack ? (rewardName.empty() ? std::string(kUnnamedPack) : rewardName)
                             : std::string());
    } else {
        // A currency without a sprite of its own is recognised by name, so 30 Glory reads "Glory"
        // and the amount is not shown.
        setSprite(nullptr);
        setText(type);
    }
}

void RewardBox::doRewardsAnimation() {
    // All entries are made transparent up front, since each is started by the one before it and
    // would otherwise be visible while waiting.
    for (auto& refs : rewards)
        if (auto* r = refs.get())
            r->setHidden();
    // With nothing to start, no tween would ever report back, so the end is reported here.
    if (rewards.empty() || !rewards.front()) {
        if (showAnimationFinished)
            showAnimationFinished();
        return;
    }
    rewards.front()->showAnimated([this](int i) { rewardFinishedShowing(i); }, 0);
}

void RewardBox::rewardFinishedShowing(int index) {
    // With three entries, index 0 starts 1, index 1 starts 2, and index 2 gives 3, which is out of
    // range and ends the chain. An entry destroyed in the meantime ends it too. The end is
    // reported once the last entry is fully visible, before its circle has faded.
    const auto next = static_cast<std::size_t>(index) + 1;
    if (next < rewards.size() && rewards[next]) {
        rewards[next]->showAnimated([this](int i) { rewardFinishedShowing(i); },
                                    static_cast<int>(next));
        return;
    }
    if (showAnimationFinished)
        showAnimationFinished();
}

}  // namespace qm
