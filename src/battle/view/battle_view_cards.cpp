/*
 * Creates, tracks and removes the views of the cards in a battle. A new view is built by the card
 * factory under the drag panel, gets a draggable, may be dropped into its slot's zone and is
 * recorded in the map by its card instance's id, which the lookups use. Removal takes the record
 * out first and then destroys the view, at once or at the end of a dissolve. Running dissolves are
 * listed in activeDissolvers, so that a removal can join one instead of starting a second. Views
 * and dissolvers can be destroyed elsewhere, so the references to them are checked before use.
 */
#include "battle/view/battle_view_cards.h"

#include <algorithm>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_card_dissolver.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/info/champion_skin.h"
#include "battle/flow/battle_controller.h"
#include "battle/view/battle_view_slots.h"
#include "battle/flow/view/battle_view_layer.h"
#include "core/content/castable_card.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"
#include "ui/status_icon_view.h"

namespace qm {

// Returns null, after logging, if the card data is missing, the slot does not exist or no view
// could be made; nothing is recorded then. fullCard has no effect on champions, which have their
// own small view. With doDrop false the view stays under the drag panel for the caller to place.
CardBattleRefs* BattleViewCards::GetNewCard(const std::shared_ptr<CardInstance>& cardInstance,
                                            SlotType battlefieldZone, int slotIndex,
                                            bool fullCard, bool doDrop) {
    BattleViewReferences* r = refs.get();
    BattleViewSlots* s = slots.get();
    const auto* zones = s ? s->GetSlotsFromType(battlefieldZone) : nullptr;
    if (!cardInstance || !cardInstance->card) {
        Logger::error(*this, "Trying to create a CardInfoRefs without the card instance info.");
        return nullptr;
    }
    // The negative check comes before the cast to an unsigned type. With seven zones, 0 to 6 pass
    // and 7 is refused.
    if (!zones || slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= zones->size()) {
        Logger::warn(*this, "Something went wrong! slotPos: " + std::to_string(slotIndex));
        return nullptr;
    }
    BattleDropZone* zone = (*zones)[slotIndex].get();
    CardFactory* factory = CardFactory::instance();
    engine::GameObject* dragPanel = r ? r->DragPanel.get() : nullptr;
    CardBattleRefs* view = nullptr;
    if (factory && dragPanel) {
        if (cardInstance->card->cardType == CardType::CHAMPION) {
            const bool isPlayer = gameInstance && gameInstance->isPlayerSlot(battlefieldZone);
            const auto battleInfo = DataStore::session().GetData<BattleInfo>();
            // The player's champion has the rank frame in any battle, the enemy's only in a versus
            // battle. Without a game instance the champion counts as the enemy's.
            const bool useRankFrame = isPlayer || (battleInfo && battleInfo->isVersus());
            view = factory->instantiateChampionSmall(
                std::dynamic_pointer_cast<CardInstanceChampion>(cardInstance), dragPanel, isPlayer,
                championSkin(gameInstance, isPlayer), useRankFrame);
        } else {
            view = fullCard ? factory->instantiateCardBattleSmall(cardInstance, dragPanel)
                            : factory->instantiateCardBattleSimple(cardInstance, dragPanel);
        }
    }
    if (!view) {
        Logger::warn(*this,
                     "Card template was not created, there is probably a wrong template name "
                     "configured.");
        return nullptr;
    }
    view->cardInstance = cardInstance;
    auto* draggable = view->gameObject().addComponent<BattleDraggable>();
    view->iDraggable = draggable;
    draggable->card = view;
    // r cannot be null here: a view is only made when the drag panel was found through it.
    draggable->dragParent = r->cardFader;
    draggable->autoTarget = CastableCard::hasAutoTarget(cardInstance->card.get());
    draggable->dragsWithArrow = cardInstance->useArrowPointer();
    draggable->highlight = view->highlight;
    // A new card starts locked; dragging has to be allowed later by whoever knows that the card
    // can be played.
    draggable->setDragAllowed(false, std::nullopt);
    if (doDrop && zone)
        zone->DropObject(view->gameObject());
    // An id that is already in the map keeps its earlier entry, so the old view must be cleared
    // before a new one for the same card can be found by id.
    map.try_emplace(cardInstance->id, Entry{view, draggable});
    return view;
}

// Null means either an unknown id or a view destroyed since it was recorded; the draggable lookup
// below does the same.
CardBattleRefs* BattleViewCards::GetCardViewByInstanceId(const std::string& id) const {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.view.get();
}

BattleDraggable* BattleViewCards::GetDraggableByInstanceId(const std::string& id) const {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.draggable.get();
}

BattleCardDissolver* BattleViewCards::dissolverOf(const CardBattleRefs& cardView) const {
    for (const auto& d : activeDissolvers)
        if (d && d->view.get() == &cardView)
            return d.get();
    return nullptr;
}

// Returns true if there was a live view to take out. An unknown or empty id gives false, and so
// does an entry whose view is already gone, though that entry is still erased.
bool BattleViewCards::ClearCardViewByInstanceId(const std::string& cardId, bool destroyCard) {
    const auto it = cardId.empty() ? map.end() : map.find(cardId);
    if (it == map.end())
        return false;
    // A copy, because erasing the entry below ends the life of the one in the map.
    const Entry entry = it->second;
    if (BattleDraggable* d = entry.draggable.get())
        d->DettachFromPreviousZone();
    map.erase(it);
    CardBattleRefs* view = entry.view.get();
    if (!view)
        return false;
    BattleCardDissolver* dissolver = dissolverOf(*view);
    BattleViewReferences* r = refs.get();
    // A view that is dissolving stays under its present parent, so that the running dissolve is
    // not disturbed.
    if (!dissolver && r && r->DragPanel)
        view->SetParent(r->DragPanel.get());
    if (BattleScreen* screen = r ? r->battleScreen.get() : nullptr)
        screen->onCardViewRemoved(*view);
    // The view lives on but can no longer be found by id; whoever asked to keep it now has to look
    // after it.
    if (!destroyCard)
        return true;
    // The running dissolve is left to play out. Its end reads this flag and removes the card then.
    if (dissolver) {
        dissolver->destroyCardOnFinish = true;
        return true;
    }
    // An ally in play dissolves before it goes, without the dissolve's VFX; other cards are
    // removed at once.
    if (view->inPlay && view->cardInstance && view->cardInstance->isAlly()) {
        DissolveCard(*view, [this](CardBattleRefs& v) { finishRemovingCard(v); }, false);
        return true;
    }
    finishRemovingCard(*view);
    return true;
}

// The last step of a removal. The one-shot effects move to the drag panel before the view is
// destroyed, as they would go with it as its children.
void BattleViewCards::finishRemovingCard(CardBattleRefs& cardView) {
    BattleViewReferences* r = refs.get();
    cardView.SetStatusEffects(nullptr, nullptr, nullptr);
    cardView.moveOneShotEffectsToDragPanel(r ? r->DragPanel.get() : nullptr);
    cardView.hideRemainingVFX();
    engine::Engine::current().destroy(&cardView.gameObject());
}

// Runs the dissolve on an object of its own, so that it does not depend on the card's object.
// onFinish is called only if the card still exists at the end.
void BattleViewCards::DissolveCard(CardBattleRefs& cardView,
                                   std::function<void(CardBattleRefs&)> onFinish,
                                   bool playDissolveVFX) {
    BattleViewReferences* r = refs.get();
    engine::GameObject* parent = r ? r->DragPanel.get() : nullptr;
    engine::GameObject* object = engine::Engine::current().createObject("CardDissolver", parent);
    auto* dissolver = object->addComponent<BattleCardDissolver>();
    if (r) {
        dissolver->effects = r->effectsManager;
        dissolver->dragPanel = r->DragPanel;
        if (BattleScreen* screen = r->battleScreen.get())
            dissolver->battleController = screen->battleController;
    }
    // Listed before the dissolve starts, so that dissolverOf finds it from the first moment and
    // the end callback has an entry to remove.
    activeDissolvers.push_back(dissolver);
    if (cardView.cardInstance && cardView.cardInstance->isSpell() && cardView.cardInstance->card)
        if (BattleScreen* screen = r ? r->battleScreen.get() : nullptr)
            screen->PlaySFXClip(cardView.cardInstance->card->sound, SFXCategory::SPECIAL_ABILITY);
    // A reference that becomes null with its object, since the callback may run after the
    // dissolver is gone.
    engine::Ref<BattleCardDissolver> self = dissolver;
    dissolver->dissolve(
        cardView,
        [this, self, onFinish = std::move(onFinish)](CardBattleRefs* view) {
            std::erase_if(activeDissolvers,
                          [&](const auto& d) { return !d || d.get() == self.get(); });
            // Read at the end and not at the start, because ClearCardViewByInstanceId may set it
            // while the dissolve runs, and before the dissolver that holds it is destroyed.
            const bool destroyAfter = self && self->destroyCardOnFinish;
            if (BattleCardDissolver* d = self.get())
                engine::Engine::current().destroy(&d->gameObject());
            // The card may have been destroyed during the dissolve. The list is already tidied by
            // then, and there is nothing left to finish.
            if (!view)
                return;
            if (onFinish)
                onFinish(*view);
            if (destroyAfter)
                finishRemovingCard(*view);
        },
        playDissolveVFX);
}

// Does nothing for null or for a card that is not dissolving.
void BattleViewCards::StopDissolving(CardBattleRefs* cardView) {
    if (!cardView)
        return;
    if (BattleCardDissolver* d = dissolverOf(*cardView))
        d->Finish();
}

// The layer and the raise are applied even if there is no drag panel to move the card to.
void BattleViewCards::PutCardInDragPanel(CardBattleRefs& cardView) {
    if (BattleViewReferences* r = refs.get(); r && r->DragPanel)
        cardView.SetParent(r->DragPanel.get());
    cardView.updateBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    cardView.raiseOverBoard();
}

// Without a container the card keeps its parent but still goes to the field's layer.
void BattleViewCards::SetCardConsumed(CardBattleRefs& cardView) {
    if (engine::GameObject* container = consumedCardContainer.get())
        cardView.SetParent(container);
    cardView.updateBattleViewLayer(BattleViewLayer::FIELD);
}

// Looks through the tracked views for upkeep icons whose ability targets this side's champion and
// plays one projectile for each, between the icon and the side's mana icon. An upkeep below 1
// plays nothing.
void BattleViewCards::showUpkeepVFX(const GameUser& gameUser) {
    const auto champion = gameUser.champion();
    if (!champion || champion->upkeep < 1)
        return;
    std::vector<engine::GameObject*> targets;
    for (const auto& [id, entry] : map) {
        CardBattleRefs* view = entry.view.get();
        if (!view || !view->gameObject().activeInHierarchy())
            continue;
        const auto icons = view->getUpkeepIcons();
        if (!icons || !view->cardInstance)
            continue;
        for (StatusIconView* icon : *icons) {
            if (!icon)
                continue;
            const auto& abilities = view->cardInstance->attachedAbilities;
            // An icon knows only its ability's id, so the ability is looked up among the card's
            // attached ones to get its targets. An icon without a match is skipped.
            const auto ability =
                std::find_if(abilities.begin(), abilities.end(), [&](const auto& a) {
                    return a && a->id == icon->status.abilityId;
                });
            if (ability == abilities.end())
                continue;
            const auto& targetIds = (*ability)->targetList;
            // Of two icons, one aimed at this champion and one at the other side's, only the first
            // adds a target.
            if (std::find(targetIds.begin(), targetIds.end(), champion->id) != targetIds.end())
                targets.push_back(&icon->gameObject());
        }
    }
    BattleViewReferences* r = refs.get();
    BattleScreen* screen = r ? r->battleScreen.get() : nullptr;
    if (!screen)
        return;
    engine::GameObject* source =
        r->getBattleWidgetRectTransform(BattleWidget::MANA_ICON, gameUser.isPlayer());
    for (engine::GameObject* target : targets)
        screen->playEffectFromTo(UPKEEP_PROJECTILE, *target, source, BattleViewLayer::ABILITY_VFX);
}

}  // namespace qm
