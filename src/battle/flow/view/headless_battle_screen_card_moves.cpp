// The headless screen's card-move operations: each is written into `calls` as
// "Operation(arguments)"; those with a callback complete through completeCall.
#include <algorithm>

#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

namespace {

// The words go into the recorded texts and also into the object names built by
// drawCardBackFromPile, so changing one here changes both.
std::string side(bool playerSide) {
    return playerSide ? "player" : "opponent";
}

// A slot's id is optional. Slots without one share the empty name, so an empty entry in
// slotsWithoutCardBack covers them together.
std::string slotName(const CardSlot& slot) {
    return slot.id.value_or(std::string());
}

// The object and the card are references and must exist, while the ability may be null and is then
// written as "-". A card "c1" moved without an ability ends in ", c1, -".
std::string cardArgs(const CardObject& object, const CardInstance& card,
                     const AbilityInstance* ability) {
    return object.describe() + ", " + card.id + ", " + (ability ? ability->id : std::string("-"));
}

}  // namespace

bool HeadlessBattleScreen::ClearCardViewByInstanceId(const std::string& id, bool destroyCard) {
    // Read before the id is inserted below, because hasCardView depends on missingCardViews. The
    // caller learns whether there was a view before the call, so clearing the same id twice in a
    // row answers false the second time.
    const bool had = hasCardView(id);
    calls.push_back(recorded([&] {
        return "ClearCardViewByInstanceId(" + id + ", " + (destroyCard ? "true" : "false") + ")";
    }));
    // The id is marked missing whatever destroyCard says; that flag only shows in the recorded
    // text. GetNewCard takes the mark away again.
    if (had)
        missingCardViews.insert(id);
    return had;
}

void HeadlessBattleScreen::SetCardConsumed(const std::string& cardId) {
    calls.push_back(recorded([&] { return "SetCardConsumed(" + cardId + ")"; }));
}

CardObject HeadlessBattleScreen::getCardBackFromDragPanel() {
    // This query leaves no entry in `calls`. With the flag off the caller gets a default
    // CardObject, not a back with an empty name.
    return cardBackOnDragPanel ? CardObject::back("dragPanel") : CardObject{};
}

CardObject HeadlessBattleScreen::GetBattleCardBack(const CardSlot& slot) {
    // A slot has a card back unless it holds no card or its name is listed in
    // slotsWithoutCardBack. Like the drag panel query, this leaves no entry in `calls`.
    if (!slot.card || std::find(slotsWithoutCardBack.begin(), slotsWithoutCardBack.end(),
                                slotName(slot)) != slotsWithoutCardBack.end())
        return {};
    return CardObject::back(slotName(slot));
}

CardObject HeadlessBattleScreen::drawCardBackFromPile(bool playerSide) {
    calls.push_back(recorded([&] { return "drawCardBackFromPile(" + side(playerSide) + ")"; }));
    // The name is built from the side alone, "pile-player" or "pile-opponent". sidesWithoutPile is
    // not consulted, so a side without a pile still gets a back here; hasCardPile is the place to
    // ask first.
    return CardObject::back("pile-" + side(playerSide));
}

bool HeadlessBattleScreen::hasCardPile(bool playerSide) {
    // The list holds the playerSide values of the sides that lack a pile, so an empty list means
    // both sides have one.
    return std::find(sidesWithoutPile.begin(), sidesWithoutPile.end(), playerSide) ==
           sidesWithoutPile.end();
}

void HeadlessBattleScreen::refreshCardPile(bool playerSide) {
    calls.push_back(recorded([&] { return "refreshCardPile(" + side(playerSide) + ")"; }));
}

void HeadlessBattleScreen::putUnderDragPanel(const CardObject& object, int layer) {
    calls.push_back(recorded([&] {
        return "putUnderDragPanel(" + object.describe() + ", " + std::to_string(layer) + ")";
    }));
}

void HeadlessBattleScreen::moveCardContentDown(const CardObject& cardView) {
    calls.push_back(recorded([&] { return "moveCardContentDown(" + cardView.describe() + ")"; }));
}

void HeadlessBattleScreen::playCardBackAnimation(const CardObject& cardBack,
                                                 const std::string& trigger) {
    calls.push_back(recorded(
        [&] { return "playCardBackAnimation(" + cardBack.describe() + ", " + trigger + ")"; }));
}

void HeadlessBattleScreen::placeAt(const CardObject& object, const CardOrigin& place, float scale) {
    calls.push_back(recorded([&] {
        // std::to_string writes six decimals and substr keeps the first four characters, which
        // cuts instead of rounding: 1.0 becomes "1.00", 0.999 becomes "0.99" and 12.5 becomes
        // "12.5". Expected texts must be written the same way.
        return "placeAt(" + object.describe() + ", " + place.describe() + ", " +
               std::to_string(scale).substr(0, 4) + ")";
    }));
}

void HeadlessBattleScreen::destroyObject(const CardObject& object) {
    // Only the text is kept. missingCardViews is untouched, so destroying a view this way does not
    // mark its id as missing, unlike ClearCardViewByInstanceId.
    calls.push_back(recorded([&] { return "destroyObject(" + object.describe() + ")"; }));
}

void HeadlessBattleScreen::setCardAlpha(const CardObject& cardView, float alpha) {
    calls.push_back(recorded([&] {
        // The alpha is cut to four characters as in placeAt, so 0.333 is written as "0.33".
        return "setCardAlpha(" + cardView.describe() + ", " + std::to_string(alpha).substr(0, 4) +
               ")";
    }));
}

void HeadlessBattleScreen::setZoomEnabled(const CardObject& cardView, bool enabled) {
    calls.push_back(recorded([&] {
        return "setZoomEnabled(" + cardView.describe() + ", " + (enabled ? "true" : "false") + ")";
    }));
}

void HeadlessBattleScreen::hideEmptyHandSlots(bool playerSide) {
    calls.push_back(recorded([&] { return "hideEmptyHandSlots(" + side(playerSide) + ")"; }));
}

void HeadlessBattleScreen::playSound(const std::string& name) {
    calls.push_back(recorded([&] { return "playSound(" + name + ")"; }));
}

void HeadlessBattleScreen::discardImmediate(const CardObject& object, const CardInstance& card,
                                            const AbilityInstance* ability,
                                            std::function<void()> onFinish) {
    // The lambda does not touch onFinish, so it makes no difference whether the text is built
    // before or after the callback is moved.
    completeCall(
        recorded([&] { return "discardImmediate(" + cardArgs(object, card, ability) + ")"; }),
        std::move(onFinish));
}

void HeadlessBattleScreen::discardCard(const CardObject& cardView, const CardInstance& card,
                                       const AbilityInstance* ability) {
    // There is no callback, so the caller gets no signal that the discard is over. The card's id
    // is not added to missingCardViews either.
    calls.push_back(
        recorded([&] { return "discardCard(" + cardArgs(cardView, card, ability) + ")"; }));
}

void HeadlessBattleScreen::discardCardBack(const CardObject& cardBack, const CardInstance& card,
                                           const AbilityInstance* ability) {
    calls.push_back(
        recorded([&] { return "discardCardBack(" + cardArgs(cardBack, card, ability) + ")"; }));
}

void HeadlessBattleScreen::fakeDiscardCard(const CardObject& object, const CardInstance& card,
                                           const AbilityInstance* ability,
                                           std::function<void()> callback) {
    completeCall(
        recorded([&] { return "fakeDiscardCard(" + cardArgs(object, card, ability) + ")"; }),
        std::move(callback));
}

CardObject HeadlessBattleScreen::GetNewCard(const CardInstance& card, SlotType slotType,
                                            int slotIndex, bool fullCard, bool doDrop) {
    calls.push_back(recorded([&] {
        return "GetNewCard(" + card.id + ", " + std::string(enumName(slotType)) + ", " +
               std::to_string(slotIndex) + ", " + (fullCard ? "true" : "false") + ", " +
               (doDrop ? "true" : "false") + ")";
    }));
    // Undoes the mark set by ClearCardViewByInstanceId, so the card counts as having a view again.
    // Erasing an id that is not in the set changes nothing, so a card that was never cleared can
    // be asked for as well.
    missingCardViews.erase(card.id);
    return CardObject::view(card.id);
}

void HeadlessBattleScreen::playEffectOn(const CardObject& object, const std::string& effectPath,
                                        int layer) {
    calls.push_back(recorded([&] {
        return "playEffectOn(" + object.describe() + ", " + effectPath + ", " +
               std::to_string(layer) + ")";
    }));
}

void HeadlessBattleScreen::putCardInCardBack(const CardObject& cardView, const CardObject& cardBack,
                                             bool replace) {
    calls.push_back(recorded([&] {
        return "putCardInCardBack(" + cardView.describe() + ", " + cardBack.describe() + ", " +
               (replace ? "true" : "false") + ")";
    }));
}

void HeadlessBattleScreen::ZoomInCard(bool playerSide, const CardObject& cardView,
                                      std::function<void()> onComplete, bool,
                                      DrawAnimationType animationType,
                                      std::function<void(float)> onUpdate) {
    // Calling an empty std::function throws, hence the check. The updates come as two fixed steps,
    // halfway and complete, before the zoom is handed to completeCall; whatever onUpdate records
    // therefore stands ahead of the ZoomInCard entry.
    if (onUpdate) {
        onUpdate(0.5f);
        onUpdate(1.0f);
    }
    // The unnamed bool is left out of the text, so calls that differ only in it are recorded
    // alike. The animation type is written as its number, so reordering DrawAnimationType changes
    // the recorded texts.
    completeCall(recorded([&] {
                     return "ZoomInCard(" + side(playerSide) + ", " + cardView.describe() + ", " +
                            std::to_string(static_cast<int>(animationType)) + ")";
                 }),
                 std::move(onComplete));
}

void HeadlessBattleScreen::zoomCard(const CardObject& object, float waitTime,
                                    std::function<void()> onComplete) {
    // The wait time only goes into the text, cut to four characters; it is not passed on to
    // completeCall.
    completeCall(recorded([&] {
                     return "zoomCard(" + object.describe() + ", " +
                            std::to_string(waitTime).substr(0, 4) + ")";
                 }),
                 std::move(onComplete));
}

void HeadlessBattleScreen::RunAnimation(const CardObject& object, const CardOrigin& destination,
                                        std::function<void()> onComplete, float speedOverwrite,
                                        float waitTime, bool resetScale) {
    // Speed and wait time are cut to four characters, sign included, so -1.0 is written as "-1.0"
    // and 0.25 as "0.25". The destination is only described: no position is stored for the object.
    completeCall(recorded([&] {
                     return "RunAnimation(" + object.describe() + ", " + destination.describe() +
                            ", " + std::to_string(speedOverwrite).substr(0, 4) + ", " +
                            std::to_string(waitTime).substr(0, 4) + ", " +
                            (resetScale ? "true" : "false") + ")";
                 }),
                 std::move(onComplete));
}

}  // namespace qm
