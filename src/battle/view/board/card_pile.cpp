/*
 * Keeps a row of card backs in step with the number of cards in a user's pile and runs the change
 * from deck holder to void once that pile is empty. refresh adds or destroys backs to fit the
 * state, while drawOne hands the top back to the caller. When the pile is empty, the holder's
 * closing animation reports its end by message, which calls back into the pile and activates the
 * void. The tooltip text is worked out again whenever the backs change.
 */
#include "battle/view/board/card_pile.h"

#include <string>
#include <vector>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/board/battle_card_back.h"
#include "core/content/battle_config.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/battle_effect.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// The sound goes through a hook that may be unset; the call then does nothing.
void playSound(const char* clip) {
    if (auto& hook = UiHooks::current().playSfx)
        hook(clip, "BATTLEFIELD");
}

}  // namespace

// --- the void ----------------------------------------------------------------------------------

void BattleCardPileVoid::activate() {
    // The void opens once: later calls return here, so sound and animation do not start again.
    if (activated_)
        return;
    activated_ = true;
    playSound(OPEN_SOUND);
    if (engine::anim::Animator* a = animator.get())
        a->play("void_inBattle");
    // A missing effect is logged and skipped, and the other one is still shown.
    for (BattleEffect* effect : {openEffect.get(), persistentEffect.get()}) {
        if (!effect) {
            Logger::warn(*this, "vfx is null");
            continue;
        }
        effect->setupForBattleViewLayer(BattleViewLayer::CARD_PILE_VFX_BELOW);
        effect->show();
    }
    // The shadow gets its layer here but is not shown; that is left to SetVoidShadowVisible, which
    // does nothing before activation.
    if (BattleEffect* shadow = persistentShadowEffect.get())
        shadow->setupForBattleViewLayer(BattleViewLayer::CARD_PILE_VFX_ABOVE);
}

void BattleCardPileVoid::SetVoidShadowVisible(bool shadowVisible) {
    if (activated_)
        setVFXVisible(persistentShadowEffect.get(), shadowVisible);
}

void BattleCardPileVoid::setVFXVisible(BattleEffect* vfx, bool visible) {
    if (!vfx) {
        Logger::warn(*this, "vfx is null");
        return;
    }
    // Acts on a change of state alone, so repeated refreshes do not restart an effect that is
    // already showing.
    const bool active = vfx->gameObject().activeSelf();
    if (visible && !active)
        vfx->show();
    else if (!visible && active)
        vfx->gameObject().setActive(false);
}

void BattleCardPileVoid::showVoidDrawWithDeckEffect() {
    if (BattleEffect* effect = voidDrawWithDeckEffect.get()) {
        effect->setupForBattleViewLayer(BattleViewLayer::ABILITY_VFX);
        effect->show();
    }
}

// The animation reports its end by name. The result tells the sender whether the message was known
// here.
bool BattleCardPileVoid::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "onAnimatorFinishedOpening") {
        onAnimatorFinishedOpening();
        return true;
    }
    return false;
}

// --- the deck holder ---------------------------------------------------------------------------

void BattleCardPileDeckHolder::close(std::function<void()> callback) {
    // A second close is ignored together with its callback; the first callback stays in place.
    if (closed_)
        return;
    closeCallback = std::move(callback);
    if (engine::anim::Animator* a = animator.get())
        a->play("deck_holder_close");
    closed_ = true;
}

void BattleCardPileDeckHolder::onAnimatorFinishedClosing() {
    if (closeCallback)
        closeCallback();
}

bool BattleCardPileDeckHolder::receiveMessage(std::string_view name,
                                              const engine::anim::MessageArg&) {
    if (name == "onAnimatorFinishedClosing") {
        onAnimatorFinishedClosing();
        return true;
    }
    return false;
}

// --- the pile ----------------------------------------------------------------------------------

void CardPile::setup(const GameInstance& instance, const GameUser& user, bool player) {
    // The pile keeps plain pointers to the game and the user, so both must outlive its use of
    // them. The side and the cosmetic are set before refresh, because the backs created there are
    // set up with them.
    gameInstance = &instance;
    gameUser = &user;
    isPlayer = player;
    cosmetic = CardBackCosmetics::getCosmetic ? CardBackCosmetics::getCosmetic(user.cardBackId)
                                              : nullptr;
    if (TooltipCore* t = tooltip.get())
        if (auto& mobile = UiHooks::current().isMobileDevice; mobile && mobile())
            t->setTimeToShow(0.f);
    refresh(user);
}

void CardPile::refresh(const GameUser& user) {
    gameUser = &user;
    showCardBacks(static_cast<int>(user.pileCards.size()));
    updateVoidShadow();
}

void CardPile::showCardBacks(int amount) {
    amount = std::max(amount, 0);
    // Removes from index amount onward, so the oldest backs stay: with 5 backs and an amount of 3,
    // the entry at index 3 is erased twice. An entry whose object is already gone is just erased.
    while (static_cast<int>(cardsInPile.size()) > amount) {
        auto it = cardsInPile.begin() + amount;
        if (BattleCardBack* back = it->get())
            engine::Engine::current().destroy(&back->gameObject());
        cardsInPile.erase(it);
    }
    while (static_cast<int>(cardsInPile.size()) < amount) {
        BattleCardBack* back = createCardBack();
        // Without a usable template no back can be made, and the loop would not end.
        if (!back)
            break;
        // The back was created under its container, so it need not be moved there again.
        dropCard(*back, false);
    }
    updateTooltipText();
}

void CardPile::updateVoidShadow() {
    // The shadow belongs to an open void under a pile that has cards again.
    if (BattleCardPileVoid* v = pileVoid.get())
        v->SetVoidShadowVisible(v->isActivated() && gameUser && !gameUser->pileCards.empty());
}

BattleCardBack* CardPile::createCardBack() {
    engine::GameObject* parent = cardBackContainer ? cardBackContainer.get() : &gameObject();
    auto* back =
        GeneralUtility::instantiateAndGet<BattleCardBack>(cardBackTemplate.get(), parent, true);
    if (!back)
        return nullptr;
    back->gameObject().setActive(true);
    back->bindParts();
    back->setup(isPlayer, cosmetic);
    return back;
}

void CardPile::dropCard(BattleCardBack& cardBack, bool setParent) {
    if (setParent)
        cardBack.gameObject().setParent(
            cardBackContainer ? cardBackContainer.get() : &gameObject(), true);
    cardsInPile.push_back(&cardBack);
    updateTooltipText();
}

// A pile that has no user yet counts as empty.
bool CardPile::sidePileEmpty() const {
    return !gameUser || gameUser->pileCards.empty();
}

void CardPile::updateTooltipText() {
    TooltipCore* t = tooltip.get();
    if (!t)
        return;
    const auto behaviour = gameInstance ? gameInstance->drawBehaviour() : nullptr;
    std::string text;
    // The void's text needs both the shown backs and the user's pile to be empty. While a last
    // back is still on the table the draw text stays, with a count of 1; after it, a graveyard of
    // 7 gives the void text with 7.
    if (behaviour && behaviour->drawFromVoid && cardsInPile.empty() && sidePileEmpty())
        text = TextManager::getText(
            TOOLTIP_VOID_PILE,
            std::vector<std::string>{std::to_string(gameUser ? gameUser->graveyard.size() : 0)});
    else
        text = TextManager::getText(TOOLTIP_DRAW_PILE,
                                    std::vector<std::string>{std::to_string(cardsInPile.size())});
    t->setText(text, false);
}

BattleCardBack* CardPile::drawOne() {
    // An empty row first gets one back, so that a draw still has something to show.
    if (cardsInPile.empty())
        showCardBacks(1);
    BattleCardBack* top = nullptr;
    // Skips entries whose object has gone: from a live back followed by a dead one, both are taken
    // off and the live one is returned. The result is null if none is left. It is no longer in the
    // row, so later refreshes do not destroy it.
    while (!cardsInPile.empty() && !top) {
        top = cardsInPile.back().get();
        cardsInPile.pop_back();
    }
    updateTooltipText();
    return top;
}

BattleCardBack* CardPile::drawOneAndRefresh(const GameUser& user) {
    // Drawing comes before the refresh. With 5 backs and 4 cards left in the state, the draw
    // leaves 4 and the refresh changes nothing; the other way round, the refresh would destroy one
    // back and the draw take another.
    BattleCardBack* back = drawOne();
    refresh(user);
    return back;
}

void CardPile::closeCardHolderAndOpenVoid() {
    BattleCardPileDeckHolder* holder = cardHolder.get();
    if (!sidePileEmpty() || !holder || holder->closed())
        return;
    // The callback runs when the animation has ended, by which time the pile may be gone, so it
    // holds a Ref and checks it instead of keeping a bare this.
    holder->close([self = engine::Ref<CardPile>(this)] {
        if (CardPile* pile = self.get())
            pile->openVoid();
    });
}

void CardPile::openVoid() {
    BattleCardPileVoid* v = pileVoid.get();
    // Emptiness is tested again here, as cards may have come into the pile while the holder was
    // closing.
    if (sidePileEmpty() && v && !v->isActivated())
        v->activate();
}

bool CardPile::isVoidActivated() const {
    const BattleCardPileVoid* v = pileVoid.get();
    // A pile without a void object reports false here and in isVoidOpened.
    return v && v->isActivated();
}

bool CardPile::isVoidOpened() const {
    const BattleCardPileVoid* v = pileVoid.get();
    return v && v->isOpened();
}

}  // namespace qm
