/*
 * Drives the action playback and its closing sync through the real command queue and checks the
 * result in a shared journal of names, in the log and on a headless screen. Actions are scripted:
 * they write their name to the journal and complete at once, or wait until the case finishes them
 * by hand. The first cases follow the order of playback, the queue, faults and stack depth. The
 * later ones call the sync again after each small change to the board or the screen, so every step
 * depends on the state the steps before it left behind.
 */
#include "battle/flow/execute_battle_actions_command.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/actions/action_game_over.h"
#include "battle/flow/flow_fixture.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/testing/sample_battle.h"
#include "engine/allocation_counter.h"
#include "engine/log_capture.h"

namespace qm::flowtest {
namespace {

using Strings = std::vector<std::string>;

class PlaybackTest : public FlowFixture {
  protected:
    // Lets the queue run a playback command over whatever the battle's action list holds. Actions
    // that complete at once are all played when this returns; otherwise the playback waits for
    // frame().
    void kick() { queue.HandleExecuteActionResponse(instance.get()); }
};

TEST_F(PlaybackTest, EmptyListSynchronisesAndFinishesInsideExecute) {
    // Made shared because the command locks a weak pointer to itself to stay alive while it plays;
    // on a plain stack object that lock yields null.
    auto playback = std::make_shared<ExecuteBattleActionsCommand>(instance.get(), *this);
    playback->Execute();
    EXPECT_TRUE(playback->IsFinished());
    EXPECT_EQ(journal, Strings{"sync"});
    // An empty list goes from ExecuteNextAction straight to the closing sync and never reaches
    // executeActions, so no task is started.
    EXPECT_FALSE(playback->hasPlaybackTask());
}

TEST_F(PlaybackTest, SynchronousActionsPlayInOrderAndHeadInsertsPlayNext) {
    auto first = action("first");
    // The hook runs while "first" is playing. The playback has already taken "first" off the list
    // by then, so an action inserted at the head lands in front of "second" and plays next.
    first->during = [this] { instance->InsertAction(action("inserted")); };
    instance->AddAction(first);
    instance->AddAction(action("second"));
    instance->AddAction(action("third"));
    kick();
    queue.AddCommand(command("after"), instance.get());
    kick();
    // The second sync closes a batch without actions: the list was used up by the first kick, yet
    // every batch still ends with a sync.
    EXPECT_EQ(journal, (Strings{"first", "inserted", "second", "third", "sync", "after", "sync"}));
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_FALSE(queue.hasDrainTask());
}

TEST_F(PlaybackTest, ActionCompletingLaterHoldsTheQueueUntilTheBatchIsShown) {
    // With false the action does not complete on its own; it stays current until ActionFinished is
    // called below.
    auto slow = action("slow", false);
    instance->AddAction(slow);
    instance->AddAction(action("next"));
    kick();
    queue.AddCommand(command("after"), instance.get());
    EXPECT_EQ(journal, Strings{"slow"});
    auto* playback = dynamic_cast<ExecuteBattleActionsCommand*>(queue.currentCommand());
    ASSERT_NE(playback, nullptr);
    EXPECT_FALSE(queue.IsIdle());
    // The current action has left the list, so it is named once, and only the waiting ones stand
    // in the quoted list.
    EXPECT_EQ(playback->ToString(),
              "ExecuteBattleActionsCommand - current action = slow, actions = [\"next\"]");
    // Frames alone must not move the playback on: the action is started but not complete, so
    // playStep just asks to wait for another frame.
    frame();
    frame();
    EXPECT_EQ(journal, Strings{"slow"});

    // Completion calls OnActionComplete, which takes "next" off the list and marks it to be
    // started. The start itself is left to the waiting playback task, hence the frame() before
    // "next" and the sync appear. The queued command follows one frame later.
    slow->ActionFinished();
    frame();
    EXPECT_EQ(journal, (Strings{"slow", "next", "sync"}));
    frame();
    EXPECT_EQ(journal, (Strings{"slow", "next", "sync", "after", "sync"}));
    EXPECT_TRUE(queue.IsIdle());
    // The playback stopped listening at the first completion, so this call must neither start an
    // action nor add a journal entry.
    slow->ActionFinished();  // a second completion reaches nobody
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(PlaybackTest, IdleOnlyAtTheLastPlaybackStepOfABatch) {
    auto playback = std::make_shared<ExecuteBattleActionsCommand>(instance.get(), *this);
    EXPECT_TRUE(playback->IsIdle());
    EXPECT_EQ(playback->ToString(),
              "ExecuteBattleActionsCommand - current action = , actions = []");
    auto pending = action("pending", false);
    instance->AddAction(pending);
    EXPECT_FALSE(playback->IsIdle());
    playback->Execute();
    // The list is empty but the action taken from it is still playing, so idleness has to look at
    // the current action as well as the list.
    EXPECT_TRUE(instance->actions.empty());
    EXPECT_FALSE(playback->IsIdle()) << "an action is current";
    // No frame is needed here: with nothing left on the list, the completion call itself runs the
    // closing sync and finishes the command.
    pending->ActionFinished();
    EXPECT_TRUE(playback->IsFinished());

    CommandList list{command("A"), command("B")};
    queue.InsertCommand(&list, instance.get());
    kick();
    // With two commands queued, a false has to stand before the last true: the flow must not be
    // told the queue is idle while a command still waits.
    EXPECT_EQ(idleAtFlowStep, (std::vector<bool>{true, false, true}));
}

TEST_F(PlaybackTest, GameOverDropsTheWaitingCommandsAndStartsAtOnce) {
    auto gameOver = std::make_shared<ActionGameOver>(this);
    int completions = 0;
    // A second listener beside the playback's own; it counts completions, so the expected 1 shows
    // that the action completed during the kick and did so once.
    gameOver->OnActionCompleted.add([&](PlayableAction*) { ++completions; });
    auto before = action("before");
    // Queued in the middle of the batch, so that there is a waiting command for the game over to
    // drop. "waiting" must then never show up in the journal.
    before->during = [this] { queue.AddCommand(command("waiting"), instance.get()); };
    instance->AddAction(before);
    instance->AddAction(gameOver);
    kick();
    EXPECT_TRUE(gameOver->started);
    EXPECT_EQ(completions, 1);
    // The branch for a battle-ending action does not sync by itself. The entry comes from the
    // action's completion: the playback is still listening, finds the list empty and runs the
    // closing sync before it finishes.
    EXPECT_EQ(journal, (Strings{"before", "sync"}));
    EXPECT_TRUE(queue.IsQueueEmpty());
    EXPECT_EQ(queue.currentCommand(), nullptr);
}

TEST_F(PlaybackTest, FaultyActionIsLoggedDroppedAndThePlaybackGoesOn) {
    engine::LogCapture log;
    instance->id = "g-7";
    // It throws and would not complete by itself, so only the catch in startCurrent can move the
    // playback on. Without that the batch would wait for a completion that never comes.
    auto broken = action("broken", false);
    broken->throws = true;
    instance->AddAction(broken);
    instance->AddAction(action("after"));
    kick();
    // The battle's id fills the first placeholder of the message. The text is matched only up to
    // the thread id, whose value differs from run to run.
    EXPECT_TRUE(log.contains("Game is finished. Game g-7. Thread = "));
    EXPECT_EQ(journal, (Strings{"broken", "after", "sync"}));
    EXPECT_TRUE(queue.IsIdle());
}

TEST_F(PlaybackTest, TenThousandSynchronousActionsPlayInOneCallOnAFlatStack) {
    constexpr int count = 10000;
    // Start values that any real address replaces: the first probe sets both bounds.
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    int played = 0;
    for (int i = 0; i < count; ++i) {
        auto a = action("a");
        a->journal = nullptr;
        a->during = nullptr;
        instance->AddAction(a);
    }
    for (auto& a : instance->actions) {
        // The cast result is used without a check, as each entry on the list was made by action()
        // in the loop above.
        auto* s = dynamic_cast<ScriptAction*>(a.get());
        s->journal = &journal;
        s->during = [&] {
            // The address of a local variable tells how deep the stack is at this action. A
            // completion only marks the next action and returns to the loop in playStep, so each
            // action should see nearly the same address.
            char marker;
            auto at = reinterpret_cast<std::uintptr_t>(&marker);
            lowest = std::min(lowest, at);
            highest = std::max(highest, at);
            ++played;
        };
    }
    kick();
    EXPECT_EQ(played, count);
    EXPECT_EQ(journal.back(), "sync");
    // The bound is far below what recursion would need: 10000 nested calls taking only 16 bytes
    // each would already spread over 160000 bytes.
    EXPECT_LT(highest - lowest, 4096u) << "the playback recursed";
    // The whole batch plays inside the kick. One frame per action would make a long batch last for
    // thousands of frames.
    EXPECT_EQ(world.engine.frameCount(), 0);
}

TEST_F(PlaybackTest, SynchronisationRefreshesCardViewsAndChampionDisplays) {
    sample::installContent();
    instance = sample::midGameBattle();
    ASSERT_NE(instance, nullptr);
    GameUser* player = instance->GetPlayer();
    GameUser* opponent = instance->GetOpponent();
    auto playerCard = player->slots[1]->card;
    auto opponentCard = opponent->slots[2]->card;
    ASSERT_TRUE(playerCard && opponentCard);
    // One card on each side loses its view, because the warning is worded differently for the
    // player's side and the opponent's.
    screen.missingCardViews = {playerCard->id, opponentCard->id};
    player->champion()->manaCurrent = 6;
    opponent->champion()->skillCurrent = 3;

    // Counts the cards the sync should visit: empty slots and cards that do not fight are passed
    // over, as in refreshBoard.
    std::size_t shown = 0;
    for (GameUser* side : {player, opponent})
        for (const auto& slot : side->slots)
            shown += slot && dynamic_cast<CardInstanceAttack*>(slot->card.get()) ? 1 : 0;
    // More than the two cards without a view, so that at least one refresh is left to check.
    ASSERT_GT(shown, 2u);

    engine::LogCapture log;
    kick();
    EXPECT_TRUE(log.contains("Card view for card: " + playerCard->id + " was not found."));
    EXPECT_TRUE(log.contains("Card view for card: '" + opponentCard->card->name +
                             "' with cardId: " + opponentCard->id + "was not found."));
    // Every other fighting card, the player's side first.
    ASSERT_EQ(screen.refreshedCards.size(), shown - 2);
    // The walk takes the player's side first and its slots in order, so the champion in the first
    // slot is refreshed before any other card.
    EXPECT_EQ(screen.refreshedCards.front(), player->champion()->id);
    // The displays are indexed by side: true is the player, false the opponent.
    EXPECT_EQ(screen.mana[true], 6);
    EXPECT_EQ(screen.blood[false], 3);
    EXPECT_EQ(screen.pileSize[true], static_cast<int>(player->pileCards.size()));
    EXPECT_EQ(journal, Strings{"sync"});
}

// A screen that keeps no refreshed cards lets the sync skip a board it saw whole and unchanged,
// and only that: a view gone, a card's id changed in place or a view back is seen at the next
// sync, and a missing view is reported at every sync, as without the memo.
TEST_F(PlaybackTest, SynchronisationWithoutKeptRefreshesStillReportsEveryMissingView) {
    sample::installContent();
    instance = sample::midGameBattle();
    ASSERT_NE(instance, nullptr);
    auto playerCard = instance->GetPlayer()->slots[1]->card;
    ASSERT_TRUE(playerCard);
    const std::string id = playerCard->id;
    // In this mode the screen hands out a board memo, which is what allows the sync to skip the
    // walk.
    screen.keepRefreshedCards = false;
    // No card has this id yet. It matters once a step renames the card to it, which leaves the
    // card without a view.
    screen.missingCardViews = {"ghost"};
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* warnedId;  // the id a warning names, or none
    };
    // Steps run in order on one board. The board comparison looks only at cards and ids, so "view
    // gone" is noticed only if the screen's memo no longer counts as whole. "Still gone" warns
    // again because a walk that missed a view does not leave the memo whole.
    const Step steps[] = {
        {"first sync", [] {}, nullptr},
        {"unchanged", [] {}, nullptr},
        {"view gone", [&] { screen.missingCardViews.insert(id); }, id.c_str()},
        {"still gone", [] {}, id.c_str()},
        {"view back", [&] { screen.missingCardViews.erase(id); }, nullptr},
        {"id changed in place", [&] { playerCard->id = "ghost"; }, "ghost"},
        {"id back", [&] { playerCard->id = id; }, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        engine::LogCapture log;
        // Cleared for each step, so the single "sync" expected below belongs to this step. It must
        // appear even when the board walk is skipped, since the flow is still asked for its next
        // step.
        journal.clear();
        kick();
        EXPECT_EQ(log.contains("Card view for card: "), step.warnedId != nullptr);
        if (step.warnedId) {
            EXPECT_TRUE(log.contains("Card view for card: " + std::string(step.warnedId) +
                                     " was not found."));
        }
        EXPECT_TRUE(screen.refreshedCards.empty());
        EXPECT_EQ(journal, Strings{"sync"});
    }
    // Kept refreshes are never skipped.
    screen.keepRefreshedCards = true;
    // Without a memo the sync has nothing to compare with and walks the board each time.
    EXPECT_EQ(screen.boardSyncMemo(), nullptr);
    kick();
    kick();
    EXPECT_FALSE(screen.refreshedCards.empty());
    // Both walks see the same unchanged board and add the same number of cards, so the total is
    // even.
    EXPECT_EQ(screen.refreshedCards.size() % 2, 0u);
}

// After every sync the memo holds the board's fighting cards as they are, in order and with their
// ids, whether the sync walked the board or found it as seen: a change of any kind is seen at the
// next sync, and one that leaves a card without its view is reported there.
TEST_F(PlaybackTest, BoardMemoFollowsEveryKindOfBoardChange) {
    sample::installContent();
    instance = sample::midGameBattle();
    ASSERT_NE(instance, nullptr);
    GameUser* player = instance->GetPlayer();
    GameUser* opponent = instance->GetOpponent();
    auto& field = player->slots;
    ASSERT_GT(field.size(), 2u);
    // The last slot of the player's field is emptied below and then serves as the free place that
    // the steps fill, clear and move.
    const std::size_t empty = field.size() - 1;
    ASSERT_TRUE(field[empty]);
    field[empty]->card.reset();
    auto playerCard = field[1]->card;
    auto opponentCard = opponent->slots[2]->card;
    ASSERT_TRUE(playerCard && playerCard->asAttackCard() && opponentCard);
    // A clone is a different object, so the memo sees another card by its address; its new id then
    // makes every sync that meets it warn.
    auto stranger = playerCard->Clone();  // another fighting card, its view missing
    stranger->id = "ghost";
    // The last fighting card of the whole board: the memo's last entry.
    std::shared_ptr<CardSlot> lastSlot;
    // The opponent's side is walked last, so its last fighting card is the last one overall.
    // Removing it leaves the memo one entry longer than the board, which only the check after the
    // walk can notice.
    for (const auto& slot : opponent->slots)
        if (slot && slot->card && slot->card->asAttackCard())
            lastSlot = slot;
    // The steps change this slot and the opponent's third one separately, so they must not be the
    // same slot.
    ASSERT_TRUE(lastSlot && lastSlot != opponent->slots[2]);
    auto lastCard = lastSlot->card;
    // Stays null if the pile holds only fighting cards; the step that uses it then changes
    // nothing.
    std::shared_ptr<CardInstance> spell;
    for (const auto& card : player->pileCards)
        if (card && !card->asAttackCard())
            spell = card;
    screen.keepRefreshedCards = false;
    screen.missingCardViews = {"ghost"};

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* warning;  // the text a warning holds, or none
    };
    // Kept in a named string because the steps hold only a pointer to its characters. The player's
    // warning has the id right after "card: ", the opponent's has a quoted name there, so the text
    // also proves which side was reported.
    const std::string opponentWarning = "' with cardId: ghostwas not found.";
    // Each step starts from the board the previous one left, so most changes are undone by the
    // next entry. Empty slots, missing slot objects and cards that do not fight add nothing to the
    // memo's sequence. A move changes the order of the cards and has to force a new walk although
    // no card came or went.
    const Step steps[] = {
        {"first sync", [] {}, nullptr},
        {"unchanged", [] {}, nullptr},
        {"placed in an empty slot", [&] { field[empty]->card = stranger; }, "card: ghost "},
        {"removed", [&] { field[empty]->card.reset(); }, nullptr},
        {"replaced by another card", [&] { field[1]->card = stranger; }, "card: ghost "},
        {"put back", [&] { field[1]->card = playerCard; }, nullptr},
        {"moved to another slot", [&] { std::swap(field[1]->card, field[empty]->card); }, nullptr},
        {"moved back", [&] { std::swap(field[1]->card, field[empty]->card); }, nullptr},
        {"opponent's replaced", [&] { opponent->slots[2]->card = stranger; },
         opponentWarning.c_str()},
        {"opponent's put back", [&] { opponent->slots[2]->card = opponentCard; }, nullptr},
        {"the board's last card removed", [&] { lastSlot->card.reset(); }, nullptr},
        {"the same card back at the end", [&] { lastSlot->card = lastCard; }, nullptr},
        {"removed again", [&] { lastSlot->card.reset(); }, nullptr},
        {"another card at the end", [&] { lastSlot->card = stranger; }, opponentWarning.c_str()},
        {"the last card back", [&] { lastSlot->card = lastCard; }, nullptr},
        {"a card that does not fight placed",
         [&] {
             if (spell)
                 field[empty]->card = spell;
         },
         nullptr},
        {"emptied again", [&] { field[empty]->card.reset(); }, nullptr},
        {"a slot added to the field", [&] { field.push_back(std::make_shared<CardSlot>()); },
         nullptr},
        {"a card in the added slot", [&] { field.back()->card = stranger; }, "card: ghost "},
        {"the added slot taken away", [&] { field.pop_back(); }, nullptr},
        {"a slot left without its object",
         [&] {
             // The slot is moved out first and appended afterwards, leaving a null entry in the
             // middle of the field that the walk has to step over.
             auto kept = std::move(field[empty]);
             field[empty] = nullptr;
             field.push_back(std::move(kept));
         },
         nullptr},
        {"the slot's object back in place",
         [&] {
             field[empty] = std::move(field.back());
             field.pop_back();
         },
         nullptr},
        {"the player's last slot handed to the opponent's field",
         [&] {
             // The slot is empty at this point, so handing it over shifts the opponent's other
             // slots without changing the sequence of fighting cards.
             opponent->slots.insert(opponent->slots.begin(), field.back());
             field.pop_back();
         },
         nullptr},
        {"and a fighting card put in it", [&] { opponent->slots.front()->card = stranger; },
         opponentWarning.c_str()},
        {"the slot given back",
         [&] {
             // Emptied before it goes back; otherwise the card without a view would now stand on
             // the player's side and the next sync would warn.
             opponent->slots.front()->card.reset();
             field.push_back(opponent->slots.front());
             opponent->slots.erase(opponent->slots.begin());
         },
         nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        engine::LogCapture log;
        kick();
        EXPECT_EQ(log.contains("was not found."), step.warning != nullptr);
        if (step.warning) {
            EXPECT_TRUE(log.contains(step.warning));
        }
        // Address and id together: the address shows a replaced card, the id a card renamed in
        // place. Comparing the lists as a whole checks the order too.
        std::vector<std::pair<const CardInstance*, std::string>> board, memo;
        for (GameUser* side : {player, opponent})
            for (const auto& slot : side->slots)
                if (slot && slot->card && slot->card->asAttackCard())
                    board.emplace_back(slot->card.get(), slot->card->id);
        const BattleView::BoardSyncMemo* seen = screen.boardSyncMemo();
        ASSERT_NE(seen, nullptr);
        for (const auto& entry : *seen)
            memo.emplace_back(entry.card, entry.id);
        EXPECT_EQ(memo, board);
        // A missing view leaves the memo not whole even though its entries match the board. That
        // makes the next sync walk again and repeat the warning.
        EXPECT_EQ(seen->whole, step.warning == nullptr);
    }
}

// An id changed in place to one of the same length is seen wherever the two differ.
TEST_F(PlaybackTest, BoardMemoSeesAnIdChangedInPlaceAtAnyLength) {
    sample::installContent();
    instance = sample::midGameBattle();
    ASSERT_NE(instance, nullptr);
    auto card = instance->GetPlayer()->slots[1]->card;
    ASSERT_TRUE(card && card->asAttackCard());
    screen.keepRefreshedCards = false;
    const std::string letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The lengths reach each way sameText compares: one byte, then two overlapping loads of 2
    // bytes (2, 3) or 4 bytes (4, 5, 7), then 8-byte loads. For 17 the loop loads at 0 and 8 and
    // the last load starts at 9, overlapping the one before.
    for (std::size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 26, 36}) {
        const std::string id = "q" + letters.substr(0, length - 1);
        std::vector<std::string> twins;
        // Changes the first, middle and last byte in turn. For length 1 all three positions are 0
        // and the twins are equal, which does no harm. The character put in occurs in no original
        // id, so a twin always differs from it.
        for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            std::string twin = id;
            twin[at] = '~';
            twins.push_back(twin);
        }
        card->id = id;
        screen.missingCardViews = {twins[0], twins[1], twins[2]};
        // The second round matters: only a whole memo that matches the board sends the next sync
        // through the text comparison instead of straight to a walk.
        for (int seen = 0; seen < 2; ++seen) {  // walked, then found as seen
            engine::LogCapture log;
            kick();
            EXPECT_FALSE(log.contains("was not found.")) << length;
        }
        for (const std::string& twin : twins) {
            SCOPED_TRACE(twin);
            // Same card, same length, one byte different. If the comparison missed that byte, the
            // board would pass as seen, the walk would be skipped and the expected warning would
            // not come.
            card->id = twin;
            engine::LogCapture changed;
            kick();
            EXPECT_TRUE(changed.contains("Card view for card: " + twin + " was not found."));
            card->id = id;
            engine::LogCapture back;
            // Besides checking that the warning stops, this sync makes the memo whole again, so
            // the next twin is tested by comparison too.
            kick();
            EXPECT_FALSE(back.contains("was not found."));
        }
    }
}

// A board walked again after a change notes its ids into the strings the memo kept, at every
// length: ids too long to sit inside their string cost no allocation either.
TEST_F(PlaybackTest, BoardMemoNotesAChangedBoardAgainWithoutAllocating) {
    // A context that leaves out the fixture's journal, as writing an entry could allocate and
    // spoil the count.
    struct Quiet : BattleFlowContext {
        GameInstance* battle = nullptr;
        BattleView* view = nullptr;
        BattleServiceHandler queue{this};
        GameInstance* flowGameInstance() override { return battle; }
        BattleView* flowView() override { return view; }
        BattleServiceHandler& commandQueue() override { return queue; }
    };
    sample::installContent();
    instance = sample::midGameBattle();
    ASSERT_NE(instance, nullptr);
    Quiet context;
    context.battle = instance.get();
    context.view = &screen;
    screen.keepRefreshedCards = false;
    std::vector<std::shared_ptr<CardInstance>> fighters;
    for (GameUser* side : {instance->GetPlayer(), instance->GetOpponent()})
        for (const auto& slot : side->slots)
            if (slot && slot->card && slot->card->asAttackCard())
                fighters.push_back(slot->card);
    ASSERT_GT(fighters.size(), 1u);
    // The ids are 38 characters long, too long for the buffer inside common string
    // implementations. Counting from 100 keeps them all the same length.
    for (std::size_t i = 0; i < fighters.size(); ++i)
        fighters[i]->id = "a-card-id-long-enough-for-the-heap-" + std::to_string(100 + i);
    // The first sync may allocate: it gives the memo its entries and their strings the room that
    // the counted syncs reuse.
    SynchronizeGameInstanceCommand::Run(context, &screen, instance.get());

    // The last fighter is the memo's last entry, so the difference is found only after all the
    // others have matched.
    CardInstance& changed = *fighters.back();
    const std::string before = changed.id;
    const std::string after = [&before] {
        std::string id = before;
        // Replacing one character keeps the length, so the new id fits into the string the memo
        // already holds.
        id[id.size() / 2] = '~';
        return id;
    }();
    for (const std::string* id : {&after, &before}) {
        SCOPED_TRACE(*id);
        changed.id = *id;
        // Read after the trace and the new id are in place, so that only allocations of the sync
        // are counted.
        const long allocationsBefore = engine::allocation_counter::allocations.load();
        SynchronizeGameInstanceCommand::Run(context, &screen, instance.get());
        EXPECT_EQ(engine::allocation_counter::allocations.load(), allocationsBefore);
        const BattleView::BoardSyncMemo* memo = screen.boardSyncMemo();
        ASSERT_NE(memo, nullptr);
        ASSERT_EQ(memo->size(), fighters.size());
        EXPECT_EQ((memo->end() - 1)->id, *id);
        EXPECT_TRUE(memo->whole);
    }
}

// A headless screen that tells each side display it is shown, and can stop telling what it
// shows already.
struct CountingScreen : HeadlessBattleScreen {
    using HeadlessBattleScreen::HeadlessBattleScreen;
    Strings told;
    bool tellsShown = true;
    void showChampionMana(bool side, int value) override {
        // The side prints as 1 for the player and 0 for the opponent, so "mana 1 4" means the
        // player's mana is shown as 4.
        told.push_back("mana " + std::to_string(side) + " " + std::to_string(value));
        // The base call keeps the value on the screen; without it the next sync would find the old
        // value and show the new one again.
        HeadlessBattleScreen::showChampionMana(side, value);
    }
    void showChampionBlood(bool side, int value) override {
        told.push_back("blood " + std::to_string(side) + " " + std::to_string(value));
        HeadlessBattleScreen::showChampionBlood(side, value);
    }
    void showPileSize(bool side, int size) override {
        told.push_back("pile " + std::to_string(side) + " " + std::to_string(size));
        HeadlessBattleScreen::showPileSize(side, size);
    }
    void leaveShown(bool side, SideDisplay& display) const override {
        // Left untouched, the display still holds every value the sync filled in, so all of them
        // are shown again.
        if (tellsShown)
            HeadlessBattleScreen::leaveShown(side, display);
    }
};

// The sync shows a side's mana, blood and pile size only where the screen does not show them
// already, and always on a screen that cannot tell.
TEST_F(PlaybackTest, SideDisplaysAreShownOnlyWhereTheyChanged) {
    sample::installContent();
    instance = sample::midGameBattle();
    ASSERT_NE(instance, nullptr);
    GameUser* player = instance->GetPlayer();
    GameUser* opponent = instance->GetOpponent();
    ASSERT_TRUE(player->champion() && opponent->champion() && !player->pileCards.empty());
    player->champion()->manaCurrent = 4;
    player->champion()->skillCurrent = 1;
    opponent->champion()->manaCurrent = 5;
    opponent->champion()->skillCurrent = 2;
    const int playerPile = static_cast<int>(player->pileCards.size());
    const std::string pile0 = "pile 0 " + std::to_string(opponent->pileCards.size());
    const std::string pile1 = "pile 1 " + std::to_string(playerPile);
    // This screen keeps its refreshes and so offers no memo; the sync takes the path through
    // leaveShown.
    CountingScreen view(host);
    // The opponent's champion stands in the first slot. With that slot emptied there is no mana or
    // blood to show, while the pile size is still compared.
    auto championSlot = opponent->slots.front()->card;

    struct Step {
        const char* what;
        std::function<void()> change;
        Strings told;
        bool tellsShown = true;
    };
    // Values carry over from step to step. The last step therefore expects mana 6 and blood 7 from
    // earlier changes and a pile one card smaller, all shown again although nothing changed.
    const Step steps[] = {
        {"first sync", [] {}, {"mana 1 4", "blood 1 1", pile1, "mana 0 5", "blood 0 2", pile0}},
        {"unchanged", [] {}, {}},
        {"mana", [&] { player->champion()->manaCurrent = 6; }, {"mana 1 6"}},
        {"blood", [&] { opponent->champion()->skillCurrent = 7; }, {"blood 0 7"}},
        {"pile size",
         [&] { player->pileCards.pop_back(); },
         {"pile 1 " + std::to_string(playerPile - 1)}},
        {"changed on the screen", [&] { view.mana[true] = 0; }, {"mana 1 6"}},
        {"no longer shown", [&] { view.blood.clear(); }, {"blood 1 1", "blood 0 7"}},
        {"no champion", [&] { opponent->slots.front()->card.reset(); }, {}},
        {"champion back", [&] { opponent->slots.front()->card = championSlot; }, {}},
        {"a screen that cannot tell",
         [] {},
         {"mana 1 6", "blood 1 1", "pile 1 " + std::to_string(playerPile - 1), "mana 0 5",
          "blood 0 7", pile0},
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        view.told.clear();
        // Set before the sync, as it decides whether this step's leaveShown removes what is
        // already shown.
        view.tellsShown = step.tellsShown;
        SynchronizeGameInstanceCommand::Run(*this, &view, instance.get());
        EXPECT_EQ(view.told, step.told);
        EXPECT_EQ(view.mana[true], player->champion()->manaCurrent);
        EXPECT_EQ(view.pileSize[true], static_cast<int>(player->pileCards.size()));
    }
}

// A screen that keeps no refreshes hands the sync its side displays with the board memo, and the
// sync compares with them instead of asking leaveShown: at every step it shows just what the same
// screen keeping its refreshes (asked through leaveShown) is shown, and afterwards the screen
// shows the state's values.
TEST_F(PlaybackTest, SideDisplaysComparedThroughTheMemoAreShownAsThroughLeaveShown) {
    sample::installContent();
    instance = sample::midGameBattle();
    ASSERT_NE(instance, nullptr);
    GameUser* player = instance->GetPlayer();
    GameUser* opponent = instance->GetOpponent();
    ASSERT_TRUE(player->champion() && opponent->champion() && !player->pileCards.empty() &&
                !opponent->pileCards.empty());
    player->champion()->manaCurrent = 4;
    player->champion()->skillCurrent = 1;
    opponent->champion()->manaCurrent = 5;
    opponent->champion()->skillCurrent = 2;
    const std::string pile0 = "pile 0 " + std::to_string(opponent->pileCards.size());
    const std::string pile1 = "pile 1 " + std::to_string(player->pileCards.size());
    // Two screens follow one battle: the first is compared through the memo, the second through
    // leaveShown. Both start with nothing shown.
    CountingScreen memoed(host), asked(host);
    memoed.keepRefreshedCards = false;
    ASSERT_NE(memoed.boardSyncMemo(), nullptr);
    ASSERT_EQ(asked.boardSyncMemo(), nullptr);
    auto champion = opponent->slots.front()->card;
    // Changes made on the screen itself go to both, or their later output would differ for a
    // reason outside the sync.
    auto both = [&](const std::function<void(CountingScreen&)>& change) {
        change(memoed);
        change(asked);
    };

    struct Step {
        const char* what;
        std::function<void()> change;
        Strings told;
    };
    // The expected pile sizes are worked out when this table is built, before any step runs. Each
    // pile loses one card in the whole sequence, so size - 1 is right both for the step that
    // removes it and for the later one. While the champion is away the altered mana goes
    // unnoticed; on its return 0 is compared with 3 and shown, but the blood still matches.
    const Step steps[] = {
        {"first sync", [] {}, {"mana 1 4", "blood 1 1", pile1, "mana 0 5", "blood 0 2", pile0}},
        {"unchanged", [] {}, {}},
        {"the player's mana", [&] { player->champion()->manaCurrent = 6; }, {"mana 1 6"}},
        {"the opponent's mana", [&] { opponent->champion()->manaCurrent = 0; }, {"mana 0 0"}},
        {"the player's blood", [&] { player->champion()->skillCurrent = 3; }, {"blood 1 3"}},
        {"the opponent's blood", [&] { opponent->champion()->skillCurrent = 7; }, {"blood 0 7"}},
        {"the player's pile",
         [&] { player->pileCards.pop_back(); },
         {"pile 1 " + std::to_string(player->pileCards.size() - 1)}},
        {"the opponent's pile",
         [&] { opponent->pileCards.pop_back(); },
         {"pile 0 " + std::to_string(opponent->pileCards.size() - 1)}},
        {"mana and blood of one side at once",
         [&] {
             player->champion()->manaCurrent = 2;
             player->champion()->skillCurrent = 2;
         },
         {"mana 1 2", "blood 1 2"}},
        {"changed on the screen",
         [&] { both([](CountingScreen& v) { v.mana[true] = 9; }); },
         {"mana 1 2"}},
        {"no longer shown",
         [&] { both([](CountingScreen& v) { v.blood.clear(); }); },
         {"blood 1 2", "blood 0 7"}},
        {"a pile no longer shown",
         [&] { both([](CountingScreen& v) { v.pileSize.clear(); }); },
         {"pile 1 " + std::to_string(player->pileCards.size() - 1),
          "pile 0 " + std::to_string(opponent->pileCards.size() - 1)}},
        {"no champion", [&] { opponent->slots.front()->card.reset(); }, {}},
        {"the mana changed while no champion is shown",
         [&] { both([](CountingScreen& v) { v.mana[false] = 3; }); },
         {}},
        {"champion back", [&] { opponent->slots.front()->card = champion; }, {"mana 0 0"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Runs once per step, outside the loop over the screens, so that both are synced against
        // the same state.
        step.change();
        for (CountingScreen* view : {&memoed, &asked}) {
            view->told.clear();
            SynchronizeGameInstanceCommand::Run(*this, view, instance.get());
        }
        EXPECT_EQ(memoed.told, step.told);
        // Comparing the order as well as the content: for each side mana, blood, then pile, the
        // player's side first on either path.
        EXPECT_EQ(memoed.told, asked.told);
        for (bool side : {true, false}) {
            const GameUser* user = side ? player : opponent;
            EXPECT_TRUE(memoed.pileSize.shows(side, static_cast<int>(user->pileCards.size())));
            // During the steps without a champion there is no state value to compare with, and the
            // screen may keep its old mana and blood.
            if (const CardInstanceChampion* hero = user->champion()) {
                EXPECT_TRUE(memoed.mana.shows(side, hero->manaCurrent));
                EXPECT_TRUE(memoed.blood.shows(side, hero->skillCurrent));
            }
        }
    }
}

}  // namespace
}  // namespace qm::flowtest
