// The battle screen's prompts: the starting-card selectors, the revealed-card selector and the
// second-target selector, each made from its template and kept in its field of the references
// until its dismissal has ended. A choice made by a computer side goes the headless screen's way.
#include <exception>

#include "battle/flow/actions/action_show_target_selector.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/flow/opponent.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/board/card_pile.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/select/battle_card_selector_controller.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "core/content/card.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "ui/card_battle_refs.h"

namespace qm {

namespace {

using ItemData = BattleCardSelectorItem::ItemData;

// Looks the side up by address, so only the game's own challenger or challenged object gives a
// handle; a copy of a side gives null. The callers need the shared handle to build messages and to
// keep weak references in their callbacks.
std::shared_ptr<GameUser> handleOf(const GameInstance& game, const GameUser& side) {
    if (game.challenger.get() == &side)
        return game.challenger;
    if (game.challenged.get() == &side)
        return game.challenged;
    return nullptr;
}

// The selector template made under `parent` with position and scale reset.
template <class T>
T* instantiateSelector(const char* name, engine::GameObject* parent) {
    // A missing parent gives null, just as a missing template does, so callers have one failure to
    // test for.
    if (!parent)
        return nullptr;
    engine::GameObject* object = engine::Engine::current().instantiate(name, parent);
    T* selector = object ? object->getComponent<T>() : nullptr;
    // An object made without the wanted component is destroyed here, or it would stay under the
    // parent with nothing holding it.
    if (!selector) {
        if (object)
            engine::Engine::current().destroy(object);
        return nullptr;
    }
    object->transform().setLocalPosition({0.f, 0.f, 0.f});
    object->transform().setLocalScale({1.f, 1.f, 1.f});
    return selector;
}

// Missing references and an empty field both give null, which callers read as "no selector on
// screen".
BattleCardSelectorController* startingSelectorOf(const BattleViewReferences* r, bool player) {
    if (!r)
        return nullptr;
    return player ? r->playerStartingCardSelector.get() : r->opponentStartingCardSelector.get();
}

// Destroys the whole game object that carries the component, not just the component. It does not
// clear the field that held the selector; each dismissal callback does that itself.
void destroySelector(engine::Component* selector) {
    if (selector)
        engine::Engine::current().destroy(&selector->gameObject());
}

}  // namespace

// Makes the card's view through GetNewCard, then finds it again by instance id, since the call's
// result is not used here. Null comes back without a game or a card table, or when no view is
// registered under the id, and callers then leave that card out.
CardBattleRefs* BattleScreen::newSelectorCardView(const CardInstance& card, const GameUser& side,
                                                  int layer) {
    if (!gameInstance || !cards)
        return nullptr;
    GetNewCard(card, gameInstance->getSlotSlotType(&side), 0, true, false);
    CardBattleRefs* view = cards->GetCardViewByInstanceId(card.id);
    if (view)
        view->updateBattleViewLayer(layer);
    return view;
}

// True for the revealed-card selector and for the player's starting cards. The opponent's starting
// selector does not count, so it alone does not make the player appear to be choosing.
bool BattleScreen::isSelectingCards() const {
    const BattleViewReferences* r = refs.get();
    return HeadlessBattleScreen::isCardSelectorOpen() ||
           (r && (r->cardSelector || r->playerStartingCardSelector));
}

// Narrower than isSelectingCards: an open starting-card selector on the screen does not make this
// true by itself.
bool BattleScreen::isCardSelectorOpen() const {
    const BattleViewReferences* r = refs.get();
    return HeadlessBattleScreen::isCardSelectorOpen() || (r && r->cardSelector);
}

bool BattleScreen::hasTargetSelector() const {
    const BattleViewReferences* r = refs.get();
    return r && r->targetSelector;
}

bool BattleScreen::isShowingEquipmentAbilityUI() const {
    const BattleViewReferences* r = refs.get();
    const AbilityTooltipCoreUI* tooltip = r ? r->equipmentAbilityTooltipCoreUI.get() : nullptr;
    // A hidden panel keeps its flag (only a fade clears it), so its activity counts too.
    return tooltip && tooltip->isVisible() && tooltip->gameObject().activeInHierarchy();
}

// Passes the closing of a popup on to the selectors that the player may have open; `settings`
// tells the settings popup from the surrender dialog. A selector that was hidden to see the board
// can show itself again this way.
void BattleScreen::onPopupOverSelectorsClosed(bool settings) {
    BattleViewReferences* r = refs.get();
    if (!r)
        return;
    for (BattleCardSelectorController* selector :
         {r->cardSelector.get(), r->playerStartingCardSelector.get()}) {
        if (!selector)
            continue;
        if (settings)
            selector->willHideSettings();
        else
            selector->willHideSurrenderDialog();
    }
}

// Sets both flags that waitForCardSelection polls. Finished alone releases the wait of a local
// battle, while a server battle also waits for the second flag.
void BattleScreen::finishCardSelector() {
    HeadlessBattleScreen::finishCardSelector();
    if (BattleCardSelectorController* selector = refs ? refs->cardSelector.get() : nullptr) {
        selector->setFinished();
        selector->setDoneWaiting();
    }
}

// Says whether a choice should stay visible for a moment before play goes on. Outside the player's
// turn the answer is false whatever else holds, even for a mulligan; within it, autoplay, a
// mulligan or a selector in DISPLAY mode each suffice.
bool BattleScreen::shouldDelayCardSelection(bool isMulligan) const {
    if (!gameInstance || !gameInstance->IsPlayerTurn())
        return false;
    const BattleCardSelectorController* selector = refs ? refs->cardSelector.get() : nullptr;
    return isAutoplayActive() || isMulligan ||
           (selector &&
            selector->isInMode(BattleCardSelectorController::SelectorType::DISPLAY));
}

// --- starting cards ------------------------------------------------------------------------------

void BattleScreen::showStartingCardsSelector(const GameUser& side) {
    // Opens the mulligan prompt for one side. The player's selector gets working callbacks, while
    // the opponent's only shows card backs until selectThreeStartingCards brings the result.
    BattleViewReferences* r = refs.get();
    BattleController* controller = battleController;
    const std::shared_ptr<GameUser> user = gameInstance ? handleOf(*gameInstance, side) : nullptr;
    const bool player = user && gameInstance->GetPlayer() == user.get();
    // A side played by the computer on this engine chooses at once, without a selector.
    if (!r || !controller || !user || (!player && controller->useLocalEngine) ||
        !showsPlayerSelectors()) {
        HeadlessBattleScreen::showStartingCardsSelector(side);
        return;
    }
    calls.push_back(std::string("showStartingCardsSelector(") + (player ? "player" : "opponent") +
                    ")");
    std::vector<ItemData> items;
    // At most the first three pile cards are offered: a pile of four gives 3, a pile of two gives
    // 2, and an empty pile gives no items. Null entries are skipped, so an item's index can be
    // lower than its card's index in the pile.
    const std::size_t count = std::min<std::size_t>(3, user->pileCards.size());
    CardPile* pile = player ? nullptr : cardPile(false);
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<CardInstance>& card = user->pileCards[i];
        if (!card)
            continue;
        // The player's items carry real card views. The opponent's carry backs drawn from the pile
        // on screen, so with no pile, or none left to draw, that card gets no item.
        if (player) {
            if (CardBattleRefs* view =
                    newSelectorCardView(*card, *user, BattleViewLayer::PLAYER_MULLIGANS))
                items.emplace_back(&view->gameObject(), card, true);
        } else if (BattleCardBack* back = pile ? pile->drawOne() : nullptr) {
            back->showDrawn();
            items.emplace_back(&back->gameObject(), card, false);
        }
    }
    engine::GameObject* container =
        player ? r->playerMulligansContainer.get() : r->opponentMulligansContainer.get();
    auto* selector = instantiateSelector<BattleCardSelectorController>(CARDS_SELECTOR_TEMPLATE,
                                                                       container);
    if (!selector) {
        // The champion or its card may be absent, in which case the log line carries an empty
        // name.
        const auto champion = user->champion();
        Logger::error(*this, "Could not instantiate card selector for user " +
                                 (champion && champion->card ? champion->card->name : std::string()) + "!");
        return;
    }
    GameUser* sideOf = user.get();
    // Reached only in a server battle, because a local opponent was sent the headless way above.
    // Both callbacks are null: no choice is made in this selector, and the field set here is how
    // selectThreeStartingCards finds it later.
    if (!player) {
        r->opponentStartingCardSelector = selector;
        selector->discard(this, sideOf, std::move(items), true, nullptr, nullptr);
        selector->setBattleViewLayer(BattleViewLayer::OPPONENT_MULLIGANS);
        return;
    }
    r->playerStartingCardSelector = selector;
    // Only a server battle gets this hook, so a local one sends no ids while cards are being
    // marked. The link is captured as a plain pointer and must outlive the selector.
    if (!controller->useLocalEngine) {
        BattleServerLink* link = &controller->getServerLink();
        selector->sendStartingCardsSelected = [link](const std::vector<std::string>& ids) {
            link->sendStartingCardsSelected(ids);
        };
    }
    // The callbacks hold the side weakly, so an open prompt does not keep it alive. Each locks the
    // handle when it runs and makes no choice for a side that is gone.
    const std::weak_ptr<GameUser> weakUser = user;
    // The first callback runs the tutorial's hook before it looks at autoplay. The headless call
    // then makes the choice while the selector stays in its field, so the replacement can still be
    // shown in it.
    selector->discard(
        this, sideOf, std::move(items), true,
        [this, weakUser](GameUser*) {
            if (BattleTutorialHooks::isActive() && battleController)
                if (auto& hook = BattleTutorialHooks::current().mulligansPresented)
                    hook(*battleController);
            // Under autoplay the computer player makes the player's choice.
            const auto side = weakUser.lock();
            if (side && isAutoplayActive())
                HeadlessBattleScreen::showStartingCardsSelector(*side);
        },
        [this, weakUser](std::vector<std::shared_ptr<CardInstance>> discarded) {
            // The second callback turns the marked cards into the side's SELECT_STARTING_CARDS
            // move. Without a side or a moves controller it stops before the tutorial hook, so the
            // hook does not hear of a choice that leads to no move.
            const auto side = weakUser.lock();
            BattleMovesController* moves =
                battleController ? battleController->getMovesController() : nullptr;
            if (!side || !moves)
                return;
            if (BattleTutorialHooks::isActive())
                if (auto& hook = BattleTutorialHooks::current().onUIAction)
                    hook();
            auto message = std::make_shared<GameMessage>(
                side, GameMessageType::SELECT_STARTING_CARDS, std::move(discarded));
            // Recorded before execution, because the next line moves the handle away.
            selectionMoves.push_back(message);
            moves->ExecuteGameMessage(std::move(message), nullptr);
        });
    selector->setBattleViewLayer(BattleViewLayer::PLAYER_MULLIGANS);
    if (BattleInputManager* input = r->inputManager.get())
        input->onCardSelectorPresented();
}

// Shows the result of the mulligan in the open selector in strict order: presented, cards
// replaced, optional pause, then the callback. Without a selector the headless screen handles it.
void BattleScreen::selectThreeStartingCards(
    const GameUser& gameUser, const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
    std::function<void()> onSelectionFinished) {
    BattleViewReferences* r = refs.get();
    const bool player = gameUser.isPlayer();
    BattleCardSelectorController* selector = startingSelectorOf(r, player);
    if (!selector) {
        HeadlessBattleScreen::selectThreeStartingCards(gameUser, discardedCards,
                                                       std::move(onSelectionFinished));
        return;
    }
    // Worked out before the task starts, so a change of turn or of autoplay during the waits below
    // does not alter the pause.
    const bool delay = player && shouldDelayCardSelection(true);
    engine::Ref<BattleCardSelectorController> ref(selector);
    // The task runs over several frames, when the caller's list may be gone, so it works on its
    // own copy.
    auto cardsLeft = discardedCards;
    startTask([ref, cardsLeft, delay,
               done = std::move(onSelectionFinished)]() -> engine::Task {
        if (BattleCardSelectorController* s = ref.get())
            s->prepareToDismiss();
        // The replacement must not start while the selector is still coming in. The reference is
        // tested on every pass, so a selector destroyed meanwhile ends the wait instead of hanging
        // the task.
        while (ref && !ref->isPresented())
            co_await engine::nextFrame();
        // The flag is shared by the task and the selector's callback, so it stays valid for
        // whichever of the two lasts longer.
        auto replaced = std::make_shared<bool>(false);
        if (BattleCardSelectorController* s = ref.get())
            s->setDiscardedCards(cardsLeft, [replaced] { *replaced = true; });
        while (ref && !*replaced)
            co_await engine::nextFrame();
        if (delay)
            co_await engine::seconds(BattleSettings::GetScaledSpellZoomPauseTime());
        // Runs even if the selector vanished during a wait, so the flow behind this step is not
        // left hanging.
        if (done)
            done();
    });
}

// Dismisses one side's starting selector. The call is recorded even when there is nothing to
// dismiss.
void BattleScreen::hideStartingCardsSelector(const GameUser& gameUser) {
    calls.push_back(std::string("hideStartingCardsSelector(") +
                    (gameUser.isPlayer() ? "player" : "opponent") + ")");
    BattleViewReferences* r = refs.get();
    const bool player = gameUser.isPlayer();
    BattleCardSelectorController* selector = startingSelectorOf(r, player);
    if (!selector)
        return;
    engine::Ref<BattleViewReferences> refsRef(r);
    // Runs once the dismissal has ended. The selector is destroyed before the references are
    // checked, so it goes away even if they are already gone; until then its field stays set and
    // isSelectingCards still reports the player's prompt.
    selector->dismiss(true, [refsRef, player, selector] {
        destroySelector(selector);
        BattleViewReferences* refs = refsRef.get();
        if (!refs)
            return;
        (player ? refs->playerStartingCardSelector : refs->opponentStartingCardSelector).reset();
        // The side's container goes with its selector. Unless that field is filled again, a later
        // showStartingCardsSelector for this side finds no parent and ends in its error log.
        engine::Ref<engine::GameObject>& container =
            player ? refs->playerMulligansContainer : refs->opponentMulligansContainer;
        if (engine::GameObject* c = container.get())
            engine::Engine::current().destroy(c);
        container.reset();
        if (player)
            refs->moveSurrenderSettings(false);
    });
}

// --- revealed cards ------------------------------------------------------------------------------

bool BattleScreen::selectFromRevealedCards(const GameUser& gameUser) {
    BattleViewReferences* r = refs.get();
    BattleController* controller = battleController;
    const std::shared_ptr<GameUser> user =
        gameInstance ? handleOf(*gameInstance, gameUser) : nullptr;
    if (!r || !controller || !user || !showsPlayerSelectors())
        return HeadlessBattleScreen::selectFromRevealedCards(gameUser);
    calls.push_back(std::string("selectFromRevealedCards(") +
                    (user->isPlayer() ? "player" : "opponent") + ")");
    // Without a resolver on the side there is no choice to make, so no views are created and no
    // backs are drawn.
    if (!user->selectCardResolver)
        return false;
    const bool player = user->isPlayer();
    std::vector<ItemData> items;
    CardPile* pile = player ? nullptr : cardPile(false);
    for (const auto& card : user->GetRevealedCards()) {
        if (!card)
            continue;
        if (player) {
            if (CardBattleRefs* view = newSelectorCardView(*card, *user, BattleViewLayer::DRAG_PANEL))
                items.emplace_back(&view->gameObject(), card, true);
        } else if (BattleCardBack* back = pile ? pile->drawOne() : nullptr) {
            back->showEnlarged();
            items.emplace_back(&back->gameObject(), card, false);
        }
    }
    // Refreshed once after the loop, when the backs have been taken; the player's cards never
    // touch a pile, so `pile` is null for them.
    if (pile)
        pile->refresh(*user);
    auto* selector =
        instantiateSelector<BattleCardSelectorController>(CARDS_SELECTOR_TEMPLATE, getDragPanel());
    if (!selector) {
        Logger::error(*this, "Could not instantiate card selector!");
        return false;
    }
    // The field is set before the items are handed over, because the result callback,
    // doCardSelection and hideCardSelector all reach the selector through it.
    r->cardSelector = selector;
    selector->setBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    const std::weak_ptr<GameUser> weakUser = user;
    selector->selectOne(this, user.get(), std::move(items), player,
                        [this, weakUser](const ItemData& item) {
                            const auto side = weakUser.lock();
                            BattleMovesController* moves =
                                battleController ? battleController->getMovesController()
                                                 : nullptr;
                            if (!side || !moves)
                                return;
                            auto message = std::make_shared<GameMessage>(
                                side, GameMessageType::SELECT_SPELL, item.cardInstance, nullptr);
                            selectionMoves.push_back(message);
                            engine::Ref<BattleViewReferences> refsRef(refs.get());
                            // The answer may come after the selector has been dismissed, so it is
                            // looked up again through the references rather than captured. A
                            // refused move lets the same selector take another pick; an accepted
                            // one needs nothing here.
                            moves->ExecuteGameMessage(std::move(message), [refsRef](bool ok) {
                                BattleViewReferences* rr = refsRef.get();
                                if (!ok && rr && rr->cardSelector)
                                    rr->cardSelector->onCardSelectionFailed();
                            });
                        });
    if (BattleInputManager* input = r->inputManager.get())
        input->onCardSelectorPresented();
    // When the player has to choose during the other side's turn, the server link is told that the
    // prompt has appeared.
    if (player && !gameInstance->IsPlayerTurn())
        controller->getServerLink().sendSelectionAppeared();
    return true;
}

// Gets the choice made, by the computer where it plays the side and otherwise by waiting for the
// selector. True means the callback has been handed on; the false returns below leave it unrun.
bool BattleScreen::doCardSelection(const GameUser& gameUser, std::function<void()> callback) {
    BattleViewReferences* r = refs.get();
    BattleCardSelectorController* selector = r ? r->cardSelector.get() : nullptr;
    if (!r || !showsPlayerSelectors())
        return HeadlessBattleScreen::doCardSelection(gameUser, std::move(callback));
    calls.push_back(std::string("doCardSelection(") +
                    (gameUser.isPlayer() ? "player" : "opponent") + ")");
    BattleController* controller = battleController;
    const std::shared_ptr<GameUser> user =
        gameInstance ? handleOf(*gameInstance, gameUser) : nullptr;
    // A finished selector has had its choice already, so there is nothing more to wait for.
    if (!selector || selector->isFinished() || !controller || !user)
        return false;
    BattleMovesController* moves = controller->getMovesController();
    const bool player = gameInstance->GetPlayer() == user.get();
    // The computer picks for the opponent in a local battle and for the player under autoplay. In
    // a server battle the opponent's pick comes from elsewhere, so that case falls through to the
    // wait.
    if ((!player && controller->useLocalEngine) || (player && isAutoplayActive())) {
        Opponent* computer = controller->getUserOpponent(user.get());
        std::shared_ptr<GameMessage> move =
            computer ? computer->selectFromRevealedCards(user.get()) : nullptr;
        if (move && moves) {
            selectionMoves.push_back(move);
            // In a local battle the move is executed here and the callback is dropped, with false
            // as the answer. In a server battle the callback follows the move's result, whether it
            // was accepted or refused.
            if (controller->useLocalEngine) {
                moves->ExecuteGameMessage(std::move(move), nullptr);
                return false;
            }
            auto then = std::make_shared<std::function<void()>>(std::move(callback));
            moves->ExecuteGameMessage(std::move(move), [then](bool) {
                if (*then)
                    (*then)();
            });
            return true;
        }
    }
    // Also reached when the computer offers no move. The callback is intact, since it is moved
    // from only on the path that returns true above.
    waitForCardSelection(gameUser, std::move(callback));
    return true;
}

// Polls once a frame until the choice is over, then runs the callback. A battle without a
// controller counts as local.
void BattleScreen::waitForCardSelection(const GameUser& gameUser, std::function<void()> callback) {
    if (!refs || !showsPlayerSelectors()) {
        HeadlessBattleScreen::waitForCardSelection(gameUser, std::move(callback));
        return;
    }
    engine::Ref<BattleViewReferences> refsRef(refs.get());
    const bool local = !battleController || battleController->useLocalEngine;
    startTask([refsRef, local, done = std::move(callback)]() -> engine::Task {
        // Read afresh from the references on each test, so a cleared field ends both loops just as
        // a finished selector does.
        const auto selector = [&refsRef]() -> BattleCardSelectorController* {
            BattleViewReferences* rr = refsRef.get();
            return rr ? rr->cardSelector.get() : nullptr;
        };
        while (selector() && !selector()->isFinished())
            co_await engine::nextFrame();
        // In a server battle a finished choice is not enough: the callback also waits until the
        // selector is marked as done waiting.
        if (!local)
            while (selector() && !selector()->isDoneWaiting())
                co_await engine::nextFrame();
        if (done)
            done();
    });
}

// Shows which card was chosen in the open selector, then lets the flow go on. With no selector in
// the field the headless screen takes the call.
void BattleScreen::selectRevealedCard(const CardInstance& card, bool isPlayerOwned,
                                      std::function<void()> onSelectionFinished) {
    if (!refs || !refs->cardSelector) {
        HeadlessBattleScreen::selectRevealedCard(card, isPlayerOwned,
                                                 std::move(onSelectionFinished));
        return;
    }
    calls.push_back("selectRevealedCard(" + card.id + "," +
                    (isPlayerOwned ? "player" : "opponent") + ")");
    engine::Ref<BattleViewReferences> refsRef(refs.get());
    // The task may still be waiting for the selector after this call returns, so it keeps a clone
    // instead of the caller's reference.
    const std::shared_ptr<CardInstance> chosen = card.Clone();
    startTask([this, refsRef, chosen, done = std::move(onSelectionFinished)]() -> engine::Task {
        const auto selector = [&refsRef]() -> BattleCardSelectorController* {
            BattleViewReferences* rr = refsRef.get();
            return rr ? rr->cardSelector.get() : nullptr;
        };
        while (selector() && !selector()->isPresented())
            co_await engine::nextFrame();
        if (BattleCardSelectorController* s = selector())
            s->setSelectedCard(*chosen);
        // Asked only now, unlike in selectThreeStartingCards, so the turn, autoplay and the
        // selector's mode count as they are after the card has been set.
        if (shouldDelayCardSelection(false))
            co_await engine::seconds(BattleSettings::GetScaledSpellZoomPauseTime());
        if (done)
            done();
    });
}

// Closes the revealed-card selector and runs the callback after the dismissal has ended, or hands
// both to the headless screen if none is open.
void BattleScreen::hideCardSelector(std::function<void()> onDismissComplete, bool animated) {
    BattleCardSelectorController* selector = refs ? refs->cardSelector.get() : nullptr;
    if (!selector) {
        HeadlessBattleScreen::hideCardSelector(std::move(onDismissComplete), animated);
        return;
    }
    calls.push_back("hideCardSelector()");
    engine::Ref<BattleViewReferences> refsRef(refs.get());
    auto then = std::make_shared<std::function<void()>>(std::move(onDismissComplete));
    selector->prepareToDismiss();
    selector->dismiss(animated, [refsRef, selector, then] {
        destroySelector(selector);
        // The field is cleared before the callback runs, so the callback no longer finds this
        // selector there and may fill the field with a new one.
        if (BattleViewReferences* rr = refsRef.get()) {
            rr->cardSelector.reset();
            rr->moveSurrenderSettings(false);
        }
        if (*then)
            (*then)();
    });
}

// --- the second target ---------------------------------------------------------------------------

void BattleScreen::insertShowTargetSelectorAction(std::shared_ptr<BattleSelectTargetData> data) {
    HeadlessBattleScreen::insertShowTargetSelectorAction(data);
    BattleController* controller = battleController;
    if (!controller || !data)
        return;
    auto action = std::make_shared<ActionShowTargetSelector>(controller, *data);
    controller->serviceHandler.InsertCommand(
        std::make_shared<AddActionCommand>(*controller, std::move(action)),
        controller->gameInstance.get());
    // Asks the handler to go on right after the insertion, so the new command does not have to
    // wait for another event to set it off.
    controller->serviceHandler.HandleExecuteActionResponse(controller->gameInstance.get());
}

// Here the headless call is no fallback: it runs every time, and the view is added on top when
// there are references and a game.
void BattleScreen::showTargetSelector(const BattleSelectTargetData& data) {
    HeadlessBattleScreen::showTargetSelector(data);
    BattleViewReferences* r = refs.get();
    if (!r || !gameInstance)
        return;
    auto* selector =
        instantiateSelector<BattleTargetSelectorView>(TARGET_SELECTOR_TEMPLATE, getDragPanel());
    if (!selector) {
        Logger::error(*this, "Could not instantiate target selector!");
        return;
    }
    r->targetSelector = selector;
    selector->setBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    selector->selectTarget(this, gameInstance->GetPlayer(),
                           std::make_shared<BattleSelectTargetData>(data));
    if (BattleInputManager* input = r->inputManager.get())
        input->onTargetSelectorPresented();
}

void BattleScreen::hideTargetSelector() {
    BattleViewReferences* r = refs.get();
    BattleTargetSelectorView* selector = r ? r->targetSelector.get() : nullptr;
    // A second call during the dismissal does nothing. Starting another would register a second
    // callback that destroys the same selector.
    if (!selector || selector->state == BattleSelectorState::DISMISSING)
        return;
    engine::Ref<BattleViewReferences> refsRef(r);
    selector->dismiss(true, [refsRef, selector] {
        // The field keeps the selector until this point, so hasTargetSelector stays true
        // throughout the dismissal.
        destroySelector(selector);
        if (BattleViewReferences* rr = refsRef.get())
            rr->targetSelector.reset();
    });
}

}  // namespace qm
