/*
 * Runs one face-down card from its flight onto the screen to the end of its turn. A few flags
 * carry the state: presentationReady lets hovering work once the flight is over, cardSetupReady
 * lets the back turn once the card is known, isCardTurned marks the turn as begun and
 * cardFinishedTurning marks it as done. Pointer clicks and the timed turn both go through
 * onClickBack, so they share one guard against a second turn. The hover and turn effects are made
 * from templates by name through createEffect, which swaps an older effect for the new one.
 */
#include "market/packs/card_back_refs.h"

#include <algorithm>

#include "collection/model/cards_manager.h"
#include "core/content/card.h"
#include "core/services/utf8.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "market/effects/pack_sounds.h"
#include "market/packs/pack_card_break_ui.h"
#include "shell/input_open_pack.h"
#include "ui/card_back_movable_content.h"
#include "ui/multi_particle_effect.h"
#include "ui/ui_hooks.h"

namespace qm {

engine::Color CardBackRefs::getEffectColor(int level) {
    switch (level) {
        case 5:
            return legendaryColor;
        case 4:
            return epicColor;
        case 3:
            return rareColor;
        default:
            return commonColor;
    }
}

// Below level 3 the rarity name is ignored. Level 3 with "Rare" gives "ui_packOpener_rare_click".
std::string CardBackRefs::getFlipAudioName(int level, const std::string& rarityName) {
    if (level >= 3)
        return "ui_packOpener_" + utf8::toLower(rarityName) + "_click";
    return "ui_packOpener_common_flip";
}

// The name follows the rarity stored by setup; before that the level is 0 and the common clip is
// named. Starting and stopping a loop both ask here, so they name the same clip while the rarity
// stays unchanged.
std::string CardBackRefs::getRolloverAudioName() const {
    if (hasSpecialAudio())
        return "ui_packOpener_" + utf8::toLower(_rarityName) + "_rollover";
    return "ui_packOpener_rollover";
}

void CardBackRefs::showHidden(Callback onTurn, Callback onWaitingToTurn) {
    onTurnCallback = std::move(onTurn);
    onWaitingToTurnCallback = std::move(onWaitingToTurn);
    gameObject().setActive(true);
    if (auto* content = movableContentObject.get())
        content->setActive(false);
    auto* layout = gameObject().getOrAddComponent<engine::LayoutElement>();
    layout->preferredWidthValue = kPreferredWidth;
    layout->preferredHeightValue = kPreferredHeight;
    // No rarity is known yet, so a neutral effect is made; setup swaps it for the rarity's own if
    // the list has one.
    createMouseOverEffect(kMouseOverFx);
    hideMouseOver();
}

void CardBackRefs::showFrom(engine::Vector3 position) {
    auto* content = movableContentObject.get();
    if (!content)
        return;
    content->setActive(true);
    showTarget = transform().position();
    // The start takes its depth from the target, so the flight stays in the back's own plane.
    showOrigin = {position.x, position.y, showTarget.z};
    content->transform().setPosition(showOrigin);
    content->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    engine::Ref<engine::GameObject> moved(content);
    using namespace engine::anim;
    Tweens::start(gameObject(),
                  TweenRequest{.time = kFlyInSeconds,
                               .easeType = EaseType::easeOutExpo,
                               .from = 0.f,
                               .to = 1.f,
                               .updateCallback =
                                   [this, moved](const Tweenable& value) {
                                       auto* object = moved.get();
                                       if (!object)
                                           return;
                                       float v = std::clamp(std::get<float>(value), 0.f, 1.f);
                                       // The layout may still move the back: follow it.
                                       showTarget = transform().position();
                                       // Scale and place share one progress value: at v = 0.5 the
                                       // content has 0.75 of its full size and is half way along.
                                       const float s = 0.5f + 0.5f * v;
                                       object->transform().setLocalScale({s, s, s});
                                       object->transform().setPosition(
                                           showOrigin + (showTarget - showOrigin) * v);
                                   },
                               .completeCallback =
                                   [this, moved] {
                                       if (auto* object = moved.get()) {
                                           object->transform().setLocalScale({1.f, 1.f, 1.f});
                                           object->transform().setPosition(transform().position());
                                       }
                                       presentationReady = true;
                                   }});
}

void CardBackRefs::setup(engine::GameObject* cardView, std::shared_ptr<Card> card,
                         bool disableAutoTurn, bool isAutoBreak) {
    if (!card)
        return;
    _card = cardView;
    _cardDefinition = card;
    rarityLevel = card->getRarityLevel();
    _rarityName = card->getRarityName();
    toAutoBreak = isAutoBreak;
    referenceIdCard = card->idString;
    markedAsNew = CardsManager::isNewCard(*card);
    if (auto* part = packCardBreak.get())
        part->setToAutoBreak(isAutoBreak);

    // If the list has no effect of this name, the neutral one stays and takes the tint below.
    createMouseOverEffect(_rarityName);
    createTurnEffect(_rarityName);
    const engine::Color color = getEffectColor(rarityLevel);
    if (auto* fx = mouseOverEffect.get())
        fx->tint(color);
    if (auto* fx = turnAroundEffect.get())
        fx->tint(color);

    flipAudioName = getFlipAudioName(rarityLevel, _rarityName);
    // Set after the effects and the flip sound are in place, because from here on a click turns
    // the card and uses them.
    cardSetupReady = true;
    // Level 2 with disableAutoTurn false gives true; level 3 gives false and the back waits for a
    // click.
    waitingToTurn = rarityLevel < 3 && !disableAutoTurn;
    if (waitingToTurn)
        startTask([this]() -> engine::Task {
            co_await engine::seconds(kAutoTurnDelay);
            // A click during the delay has already set isCardTurned, so this call then returns
            // without a second turn or sound.
            onClickBack();
        });
}

void CardBackRefs::onClickBack() {
    if (isCardTurned)
        return;
    flipCard();
    // flipCard may merely have marked the back as waiting; the sound belongs to a real turn.
    if (isCardTurned)
        playAudioFlip();
}

void CardBackRefs::playAudioFlip() {
    if (!flipAudioName.empty())
        PackSounds::play(flipAudioName);
}

void CardBackRefs::flipCard() {
    if (cardSetupReady && !isCardTurned) {
        // Set before anything else happens, so a click or hover during the turn is turned away.
        isCardTurned = true;
        if (auto* fx = mouseOverEffect.get())
            engine::Object::destroy(&fx->gameObject());
        mouseOverEffect = nullptr;
        createdMouseOverEffect.clear();
        stopMouseOverAudio();
        if (auto* content = movableContent.get())
            content->turn([this] { onTurnShowFX(); }, [this] { onTurnFinish(); });
        else
            onTurnFinish();  // a back without turning content has nothing to wait for
        return;
    }
    // Past this point the card is not known and no flip was asked for before, so repeated clicks
    // reach the callback once.
    if (cardSetupReady || waitingToTurn)
        return;
    waitingToTurn = true;
    if (onWaitingToTurnCallback)
        onWaitingToTurnCallback(this);
}

void CardBackRefs::onTurnShowFX() {
    auto* fx = turnAroundEffect.get();
    if (!fx)
        return;
    fx->show();
    startTask(destroyWhenDone(engine::Ref<MultiParticleEffect>(fx)));
}

// The Ref is asked again after each wait, as the effect may be destroyed elsewhere in the
// meantime. The first wait comes before any check, so this task does not destroy the effect in the
// frame that showed it.
engine::Task CardBackRefs::destroyWhenDone(engine::Ref<MultiParticleEffect> fx) {
    co_await engine::nextFrame();
    while (fx.get() && fx->isAlive())
        co_await engine::nextFrame();
    if (auto* done = fx.get())
        engine::Object::destroy(&done->gameObject());
}

void CardBackRefs::onTurnFinish() {
    if (cardFinishedTurning)
        return;
    if (auto* b = button.get())
        b->interactable = false;
    if (auto* image = buttonAreaImage.get())
        image->setEnabled(false);
    if (auto* image = cardBack.get())
        image->setEnabled(false);
    // Set before the calls below, so hasFinishedTurning already answers true inside them.
    cardFinishedTurning = true;
    if (auto* part = packCardBreak.get())
        part->onFinishTurnCard(_cardDefinition);
    if (onTurnCallback)
        onTurnCallback(this);
}

void CardBackRefs::showMouseOver() {
    if (!presentationReady || isCardTurned)
        return;
    if (!mouseOverEffect.get())
        createMouseOverEffect(kMouseOverFx);
    const std::string clip = getRolloverAudioName();
    // The special clip loops once; entering again while it loops plays it as a single sound, so no
    // second loop is started. Backs below level 3 get the single sound on each enter.
    if (mouseOverAudio || !hasSpecialAudio()) {
        PackSounds::play(clip);
    } else {
        PackSounds::loop(clip);
        mouseOverAudio = true;
    }
    if (auto* fx = mouseOverEffect.get(); fx && !fx->isAlive())
        fx->show();
}

void CardBackRefs::hideMouseOver() {
    if (mouseOverAudio) {
        PackSounds::stopLoop(getRolloverAudioName(), kRolloverFade);
        mouseOverAudio = false;
    }
    if (auto* fx = mouseOverEffect.get())
        fx->gameObject().setActive(false);
}

// Passes no fade time, unlike hideMouseOver; used when the back turns or is destroyed.
void CardBackRefs::stopMouseOverAudio() {
    if (!mouseOverAudio)
        return;
    mouseOverAudio = false;
    if (auto& stop = UiHooks::current().stopAudio)
        stop(getRolloverAudioName());
}

void CardBackRefs::onPointerEnter(engine::PointerEventData&) {
    showMouseOver();
    if (InputOpenPack::pressedMouse)
        InputOpenPack::overCardOnLastClick = true;
}

void CardBackRefs::onPointerExit(engine::PointerEventData&) {
    hideMouseOver();
}

void CardBackRefs::onPointerClick(engine::PointerEventData&) {
    onClickBack();
}

void CardBackRefs::onDestroy() {
    stopMouseOverAudio();
}

// Returns an effect when a new one was made and null otherwise; kept holds the one in use. The
// last name found in the list is remembered in created, so asking for it again makes nothing. The
// older effect is destroyed after the new one exists, so a failed instantiation leaves it in
// place.
MultiParticleEffect* CardBackRefs::createEffect(const std::vector<NameVFX>& list,
                                                const std::string& name, std::string& created,
                                                engine::Ref<MultiParticleEffect>& kept) {
    if (name == created)
        return nullptr;
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [&name](const NameVFX& e) { return e.name == name; });
    if (entry == list.end())
        return nullptr;  // the previous effect stays
    created = name;
    auto& instantiate = UiHooks::current().instantiateTemplate;
    engine::GameObject* made = instantiate ? instantiate(entry->vfx, &gameObject()) : nullptr;
    auto* fx = made ? made->getComponent<MultiParticleEffect>() : nullptr;
    if (!fx)
        return nullptr;
    if (auto* previous = kept.get())
        engine::Object::destroy(&previous->gameObject());
    kept = fx;
    return fx;
}

void CardBackRefs::createMouseOverEffect(const std::string& name) {
    createEffect(_onClickVFX, name, createdMouseOverEffect, mouseOverEffect);
}

void CardBackRefs::createTurnEffect(const std::string& name) {
    // A newly made effect is hidden at once and waits for onTurnShowFX.
    if (auto* fx = createEffect(_onTurnVFX, name, createdTurnEffect, turnAroundEffect))
        fx->gameObject().setActive(false);
}

}  // namespace qm
