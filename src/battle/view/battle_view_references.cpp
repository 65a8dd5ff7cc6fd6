/*
 * Finds widgets of the battle screen by side, slot or equipment id, and writes the state of the
 * battle into them. Most calls pick a side through getUserRefs and do nothing, or return null,
 * where the side or widget is missing, so a partly built screen is tolerated. Drag enabling joins
 * three sources: the player's cards and equipment from the battle state, their views from the card
 * registry, and the pending state's remaining mana and blood. Changes of the player's mana or
 * blood can ask the screen to refresh its moves. Highlights on drop zones and on cards are set and
 * cleared by separate calls.
 */
#include "battle/view/battle_view_references.h"

#include <algorithm>

#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/moves/battle_moves_validator.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/card_pile.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"

namespace qm {

namespace {

std::string text(std::string_view key) {
    return TextManager::getText(key);
}

// The element at the index, or null when it lies outside the list: with four widgets, 3 gives the
// last one, while 4 and -1 give null. An element inside the range may be null as well, so callers
// check the result either way.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index].get()
                                                                       : nullptr;
}

// The position of the equipment in the champion's list, or -1 when it isn't there. Empty entries
// are passed over but still counted, because the same number is used to index the side's ability
// widgets.
int indexOfEquipment(const CardInstanceChampion& champion, const std::string& id) {
    const auto& list = champion.equipmentInstances;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->id == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void BattleViewReferences::onInit() {
    // The session's parts come first, so they exist by the time the sides are initialised. The
    // hook may be unset, and calling an empty std::function would throw.
    if (setupSessionParts)
        setupSessionParts(*this);
    for (const bool isPlayer : {true, false})
        if (BattleViewUserReferences* side = getUserRefs(isPlayer)) {
            // The side gets its battle view before init, so init can already use it. Without a
            // game instance the side is still initialised, with a null user.
            side->battleView = battleView;
            side->init(gameInstance, gameInstance ? gameInstance->GetGameUser(isPlayer) : nullptr);
        }
}

void BattleViewReferences::onBattleStarted() {
    if (BattleScreen* screen = battleScreen.get(); screen && screen->isInLocalGame())
        hideTurnTimer();
}

BattleViewUserReferences* BattleViewReferences::getUserRefs(const GameUser& gameUser) const {
    return getUserRefs(gameUser.isPlayer());
}

BattleViewUserReferences* BattleViewReferences::getUserRefs(bool isPlayer) const {
    return isPlayer ? player.get() : opponent.get();
}

// A name of up to 22 characters stays whole; one of 23 is cut to its first 19 plus three dots, so
// the result is never longer than 22. No name gives an empty string.
std::string BattleViewReferences::formatName(const std::optional<std::string>& value) {
    if (!value)
        return {};
    if (value->size() <= NAME_MAX_LENGTH)
        return *value;
    return value->substr(0, NAME_CUT_LENGTH) + "...";
}

void BattleViewReferences::setupNames() {
    BattleViewUserReferences* p = player.get();
    BattleViewUserReferences* o = opponent.get();
    // Both labels are blanked first, so a side whose user is not known shows nothing instead of an
    // earlier text.
    for (BattleViewUserReferences* side : {p, o})
        if (side && side->nameText)
            side->nameText->setText("");
    if (p && p->nameText) {
        std::optional<std::string> name;
        // The session's user wins over the one in the battle state. The battle's user is asked
        // only when the session has none at all, not when the session's user merely has no name.
        if (const auto user = DataStore::session().GetData<User>())
            name = user->getNickNameTruncated();
        else if (GameUser* side = p->gameUser; side && side->user)
            name = side->user->getNickNameTruncated();
        p->nameText->setText(formatName(name));
    }
    if (o && o->nameText && o->gameUser)
        o->nameText->setText(formatName(o->gameUser->getVisibleName()));
}

void BattleViewReferences::UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer,
                                              int setIncome, bool refreshActions) {
    BattleViewUserReferences* side = getUserRefs(isPlayer);
    if (BattleManaUI* mana = side ? side->manaSupply.get() : nullptr) {
        // A negative setIncome means the income is left as it is and only the current mana
        // changes. Zero is a real income and goes through setup with the mana.
        if (setIncome < 0)
            mana->setCurrentMana(champion.manaCurrent);
        else
            mana->setup(champion.manaCurrent, setIncome);
    }
    // Only the player's own mana affects which moves are open to the player. A caller that changes
    // several values can pass false and refresh once at the end.
    if (isPlayer && refreshActions)
        if (BattleScreen* screen = battleScreen.get())
            screen->refreshMoves();
}

void BattleViewReferences::UpdateChampionBlood(const CardInstanceChampion& champion,
                                               bool isPlayer, bool refreshActions) {
    BattleViewUserReferences* side = getUserRefs(isPlayer);
    // Blood is kept in the champion's skillCurrent field; the label shows that number as it is.
    if (side && side->bloodSupply)
        side->bloodSupply->setText(std::to_string(champion.skillCurrent));
    if (isPlayer && refreshActions)
        if (BattleScreen* screen = battleScreen.get())
            screen->refreshMoves();
}

void BattleViewReferences::UpdateChampionPileSize(const GameUser& gameUser) {
    BattleViewUserReferences* side = getUserRefs(gameUser);
    if (side && side->pileSize)
        side->pileSize->setText(std::to_string(gameUser.pileCards.size()));
    // The pile widget is refreshed even when the side has no size label, as the two are
    // independent.
    if (CardPile* pile = side ? side->cardPile.get() : nullptr)
        pile->refresh(gameUser);
}

void BattleViewReferences::refreshBloodAbilities(const GameUser& gameUser) {
    if (BattleViewUserReferences* side = getUserRefs(gameUser))
        side->refreshBloodAbilities();
}

bool BattleViewReferences::AreBloodAbilitiesHidden(bool isPlayer) const {
    // A missing side counts as not hidden.
    BattleViewUserReferences* side = getUserRefs(isPlayer);
    return side && side->bloodAbilitiesHidden;
}

void BattleViewReferences::hideTurnTimer() {
    if (engine::GameObject* timer = turnTimer.get())
        timer->setActive(false);
}

void BattleViewReferences::moveSurrenderSettings(bool placeAboveEverything) {
    // Moves the listed objects between two containers. If the chosen container is absent they stay
    // where they are.
    engine::GameObject* target = placeAboveEverything ? aboveTutorial.get() : notAboveTutorial.get();
    if (!target)
        return;
    for (const auto& object : movingObjects)
        if (engine::GameObject* o = object.get(); o && o->parent() != target)
            o->setParent(target);
}

void BattleViewReferences::setRaycastObjectsActive(bool active) {
    // Only the flag that lets the images receive pointer hits changes; whether their objects are
    // active is left alone.
    for (const auto& blocker : raycastBlockers)
        if (engine::Image* image = blocker.get())
            image->raycastTarget = active;
}

engine::GameObject* BattleViewReferences::getBattleWidgetRectTransform(BattleWidget widget,
                                                                       bool isPlayer) const {
    BattleViewUserReferences* side = getUserRefs(isPlayer);
    if (!side)
        return nullptr;
    switch (widget) {
        case BattleWidget::CARD_PILE:
            return side->pile.get();
        case BattleWidget::BLOOD_ICON:
            return side->bloodSupply ? &side->bloodSupply->gameObject() : nullptr;
        case BattleWidget::MANA_ICON:
            // The mana target is the text inside the supply widget, not the widget itself, so an
            // effect aimed at it lands on the number.
            if (BattleManaUI* mana = side->manaSupply.get())
                return mana->manaText ? &mana->manaText->gameObject() : nullptr;
            return nullptr;
    }
    return nullptr;
}

namespace {

// Compares the zone's own object with the source, so a child of a zone, such as a card lying in
// it, does not count. A null source is in no list.
bool holds(const std::vector<engine::Ref<BattleDropZone>>& zones,
           const engine::GameObject* source) {
    return source && std::any_of(zones.begin(), zones.end(), [source](const auto& zone) {
               return zone && &zone->gameObject() == source;
           });
}

}  // namespace

bool BattleViewReferences::IsPlayerSlot(const engine::GameObject* source) const {
    // Field and hand zones both count as the side's; the drop zones of equipment widgets are not
    // searched.
    const BattleViewUserReferences* side = player.get();
    return side && (holds(side->slots, source) || holds(side->handSlots, source));
}

bool BattleViewReferences::IsOpponentSlot(const engine::GameObject* source) const {
    const BattleViewUserReferences* side = opponent.get();
    return side && (holds(side->slots, source) || holds(side->handSlots, source));
}

engine::GameObject* BattleViewReferences::getBattleWidgetRectTransform(
    BattleWidget widget, engine::GameObject* slotTransform, bool inverse) const {
    // Requires a drop zone on the object itself, and then one that belongs to either side;
    // otherwise the answer is null.
    if (!slotTransform || !slotTransform->getComponent<BattleDropZone>())
        return nullptr;
    const bool playerSlot = IsPlayerSlot(slotTransform);
    const bool opponentSlot = IsOpponentSlot(slotTransform);
    if (!playerSlot && !opponentSlot)
        return nullptr;
    // Passes on whether the player's widget is wanted. For a player slot without inverse that is
    // true; with inverse, opponentSlot is false and the opponent's widget is returned. For an
    // opponent slot the results swap.
    return getBattleWidgetRectTransform(widget, inverse ? opponentSlot : playerSlot);
}

engine::GameObject* BattleViewReferences::getEnemyChampion(const engine::GameObject* source) const {
    // Sides are told apart by the player's zones alone: a source found there has the opponent's
    // champion as its enemy, and other sources have the player's. The friendly lookup below uses
    // the same test the other way round.
    BattleViewUserReferences* side = getUserRefs(!IsPlayerSlot(source));
    return side && side->champion ? &side->champion->gameObject() : nullptr;
}

engine::GameObject* BattleViewReferences::getFriendlyChampion(
    const engine::GameObject* source) const {
    BattleViewUserReferences* side = getUserRefs(IsPlayerSlot(source));
    return side && side->champion ? &side->champion->gameObject() : nullptr;
}

engine::GameObject* BattleViewReferences::getSlotsRow(const engine::GameObject* source,
                                                      bool enemy) const {
    const bool playerSide = IsPlayerSlot(source);
    // For a player slot, enemy true selects the opponent's row and false the player's own; for an
    // opponent slot it is the reverse.
    BattleViewUserReferences* side = getUserRefs(enemy ? !playerSide : playerSide);
    return side ? side->slotsRow.get() : nullptr;
}

BattleBloodAbility* BattleViewReferences::getEquipmentWidgetByIndex(int index,
                                                                    bool isPlayer) const {
    BattleViewUserReferences* side = getUserRefs(isPlayer);
    return side ? at(side->abilities, index) : nullptr;
}

BattleBloodAbility* BattleViewReferences::GetEquipmentWidget(const std::string& equipmentId) const {
    // Goes from the id to its owner, then to the place in the owner's equipment, then to the
    // widget at that place. The opponent's third equipment has index 2 and so leads to the
    // opponent's widget 2. An unknown id ends in null.
    GameUser* owner = gameInstance ? gameInstance->GetEquipmentOwner(equipmentId) : nullptr;
    const auto champion = owner ? owner->champion() : nullptr;
    if (!champion)
        return nullptr;
    const int index = indexOfEquipment(*champion, equipmentId);
    return index < 0 ? nullptr : getEquipmentWidgetByIndex(index, owner->isPlayer());
}

engine::Image* BattleViewReferences::GetEquipmentImageByIndex(int index, bool isPlayer) const {
    BattleBloodAbility* widget = getEquipmentWidgetByIndex(index, isPlayer);
    return widget ? widget->icon.get() : nullptr;
}

engine::Image* BattleViewReferences::GetEquipmentImage(const std::string& equipmentId,
                                                       const CardInstanceChampion& champion,
                                                       bool isPlayer) const {
    // The caller already knows the champion and the side, so no owner is looked up and no game
    // instance is needed. Champion and side must belong together, or the index would point at the
    // other side's widget.
    const int index = indexOfEquipment(champion, equipmentId);
    return index < 0 ? nullptr : GetEquipmentImageByIndex(index, isPlayer);
}

// Drag enabling.

bool BattleViewReferences::isDraggablePlayable(const BattleDraggable& draggable) const {
    // Tries the field zones of both sides, since a spell may aim at either, and stops at the first
    // one the draggable accepts. Hand zones are not targets.
    for (BattleViewUserReferences* side : {player.get(), opponent.get()})
        if (side)
            for (const auto& zone : side->slots)
                if (zone && draggable.validates(*zone))
                    return true;
    return false;
}

namespace {

void showHighlight(CardHighlight* highlight, bool allowed) {
    if (!highlight)
        return;
    if (allowed)
        highlight->SetPulsing();
    else
        highlight->Hide(false);
}

}  // namespace

// Returns how many hand cards may be dragged now. Disabling walks the whole registry, so views
// outside the hand lose permission too; enabling looks only at the cards in the player's hand.
int BattleViewReferences::EnableHandCardDragging(bool enable, const BattlePendingState& state) {
    BattleViewCards* registry = cards.get();
    if (!registry)
        return 0;
    if (!enable) {
        for (auto& [id, entry] : registry->map) {
            if (BattleDraggable* d = entry.draggable.get())
                d->setDragAllowed(false, std::nullopt);
            if (CardBattleRefs* view = entry.view.get(); view && view->highlight)
                view->highlight->Hide(false);
        }
        return 0;
    }
    BattleViewUserReferences* side = player.get();
    GameUser* user = side ? side->gameUser : nullptr;
    if (!user)
        return 0;
    int allowedCount = 0;
    for (const auto& slot : user->cardsInHand) {
        if (!slot || !slot->card)
            continue;
        const CardInstance& card = *slot->card;
        auto it = registry->map.find(card.id);
        // A hand card without a registered view is logged and skipped, so the other cards still
        // get their permission and highlight.
        if (it == registry->map.end()) {
            Logger::error(*this, "Card map is not up to date");
            continue;
        }
        BattleDraggable* draggable = it->second.draggable.get();
        if (!draggable)
            continue;
        bool allowed = false;
        // The first failing check gives the reason shown, in the order mana, blood, target. With 2
        // mana left, a card costing 3 reports mana even if blood is short too; a cost equal to
        // what is left is affordable. The target search comes last and runs only for cards that
        // can be paid for.
        if (state.remainingMana < card.manaCost) {
            draggable->setDragAllowed(false, text(ERROR_NO_MANA));
        } else if (state.remainingBlood < card.bloodCost) {
            draggable->setDragAllowed(false, text(ERROR_NO_BLOOD));
        } else if (isDraggablePlayable(*draggable)) {
            draggable->setDragAllowed(true, std::nullopt);
            allowed = true;
            ++allowedCount;
        } else {
            draggable->setDragAllowed(
                false, text(card.isAlly() ? ERROR_NO_TARGETS_ALLY : ERROR_NO_TARGETS_SPELL));
        }
        if (CardBattleRefs* view = it->second.view.get())
            showHighlight(view->highlight.get(), allowed);
    }
    return allowedCount;
}

// Runs its checks even when enable is false: the widgets still get their availability and the
// reason why they can't be used, but nothing becomes draggable and the count stays 0.
int BattleViewReferences::EnableEquipmentDragging(bool enable, const BattlePendingState& state) {
    BattleViewUserReferences* side = player.get();
    GameUser* user = side ? side->gameUser : nullptr;
    const auto champion = user ? user->champion() : nullptr;
    if (!side || !champion)
        return 0;
    int allowedCount = 0;
    for (std::size_t i = 0; i < side->abilities.size(); ++i) {
        BattleBloodAbility* widget = side->abilities[i].get();
        if (!widget)
            continue;
        BattleDraggable* draggable = widget->draggable.get();
        // There may be more widgets than equipment. With three pieces and four widgets, i = 3
        // gives null, and the widget is handled like a locked one: no dragging and no reason.
        const auto equipment =
            i < champion->equipmentInstances.size() ? champion->equipmentInstances[i] : nullptr;
        if (!equipment || widget->isLocked()) {
            if (draggable)
                draggable->setDragAllowed(false, std::nullopt);
            continue;
        }
        // Available and allowed are separate: available only tells whether the ability is still
        // unused, allowed whether it can be dragged at this moment. Missing blood or targets
        // leaves it available.
        bool available = true;
        bool allowed = false;
        std::optional<std::string_view> reason;
        const bool passive = equipment->equipment && equipment->equipment->passive;
        // Passive is checked first, so such an ability reports that it is passive whatever its use
        // or cost.
        if (passive) {
            reason = ERROR_ABILITY_IS_PASSIVE;
        } else if (!equipment->isAvailable(gameInstance ? gameInstance->actualTurn : 0) ||
                   state.isAbilityUsed(equipment->id)) {
            reason = ERROR_ABILITY_ALREADY_USED;
            available = false;
        } else if (state.remainingBlood >= equipment->bloodCost && draggable &&
                   isDraggablePlayable(*draggable)) {
            // Playable but not enabled leaves the reason empty, as nothing about the ability
            // itself stands in the way.
            allowed = enable;
            if (enable)
                ++allowedCount;
        } else if (state.remainingBlood >= equipment->bloodCost) {
            reason = ERROR_NO_TARGETS_SPELL;
        } else {
            reason = ERROR_NO_BLOOD;
        }
        widget->setAbilityAvailable(available, false);
        if (draggable) {
            draggable->setDragAllowed(allowed, reason ? std::optional(text(*reason)) : std::nullopt);
            showHighlight(draggable->highlight.get(), allowed);
        }
    }
    return allowedCount;
}

std::vector<BattleDropZone*> BattleViewReferences::highlightValidSlots(
    const BattleDraggable& draggable) {
    std::vector<BattleDropZone*> valid;
    for (BattleViewUserReferences* side : {player.get(), opponent.get()})
        if (side)
            for (const auto& zone : side->slots)
                if (zone && draggable.validates(*zone)) {
                    // Only adds marks: a zone marked for an earlier draggable stays marked until
                    // resetAvailableTargets is called. The returned pointers are not owned by the
                    // caller.
                    zone->setAvailable(battleView, true);
                    valid.push_back(zone.get());
                }
    return valid;
}

// Clears the mark on the field zones of both sides without asking which were set, so it can be
// called at any time.
void BattleViewReferences::resetAvailableTargets() {
    for (BattleViewUserReferences* side : {player.get(), opponent.get()})
        if (side)
            for (const auto& zone : side->slots)
                if (zone)
                    zone->setAvailable(battleView, false);
}

// Hides the highlights of the player's hand cards and abilities but leaves their drag permission
// as it is, unlike EnableHandCardDragging with false, which withdraws it.
void BattleViewReferences::stopHighlight() {
    BattleViewUserReferences* side = player.get();
    if (!side)
        return;
    if (BattleViewCards* registry = cards.get(); registry && side->gameUser)
        for (const auto& slot : side->gameUser->cardsInHand)
            if (slot && slot->card)
                if (CardBattleRefs* view = registry->GetCardViewByInstanceId(slot->card->id);
                    view && view->highlight)
                    view->highlight->Hide(false);
    // The abilities are handled even when the registry or the user is missing, since their
    // highlights hang on the widgets and need neither.
    for (const auto& widget : side->abilities)
        if (widget && widget->draggable && widget->draggable->highlight)
            widget->draggable->highlight->Hide(false);
}

}  // namespace qm
