#include "battle/flow/execute_battle_actions_command.h"

#include <cstdint>
#include <functional>

#include "battle/flow/actions/action_game_over.h"
#include "battle/flow/flow_fixture.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/testing/sample_battle.h"
#include "engine/log_capture.h"

namespace qm::flowtest {
namespace {

using Strings = std::vector<std::string>;

class PlaybackTest : public FlowFixture {
  protected:
    void kick() { queue.HandleExecuteActionResponse(instance.get()); }
};

TEST_F(PlaybackTest, EmptyListSynchronisesAndFinishesInsideExecute) {
    auto playback = std::make_shared<ExecuteBattleActionsCommand>(instance.get(), *this);
    playback->Execute();
    EXPECT_TRUE(playback->IsFinished());
    EXPECT_EQ(journal, Strings{"sync"});
    EXPECT_FALSE(playback->hasPlaybackTask());
}

TEST_F(PlaybackTest, SynchronousActionsPlayInOrderAndHeadInsertsPlayNext) {
    auto first = action("first");
    first->during = [this] { instance->InsertAction(action("inserted")); };
    instance->AddAction(first);
    instance->AddAction(action("second"));
    instance->AddAction(action("third"));
    kick();
    queue.AddCommand(command("after"), instance.get());
    kick();
    EXPECT_EQ(journal, (Strings{"first", "inserted", "second", "third", "sync", "after", "sync"}));
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_FALSE(queue.hasDrainTask());
}

TEST_F(PlaybackTest, ActionCompletingLaterHoldsTheQueueUntilTheBatchIsShown) {
    auto slow = action("slow", false);
    instance->AddAction(slow);
    instance->AddAction(action("next"));
    kick();
    queue.AddCommand(command("after"), instance.get());
    EXPECT_EQ(journal, Strings{"slow"});
    auto* playback = dynamic_cast<ExecuteBattleActionsCommand*>(queue.currentCommand());
    ASSERT_NE(playback, nullptr);
    EXPECT_FALSE(queue.IsIdle());
    EXPECT_EQ(playback->ToString(),
              "ExecuteBattleActionsCommand - current action = slow, actions = [\"next\"]");
    frame();
    frame();
    EXPECT_EQ(journal, Strings{"slow"});

    slow->ActionFinished();
    frame();
    EXPECT_EQ(journal, (Strings{"slow", "next", "sync"}));
    frame();
    EXPECT_EQ(journal, (Strings{"slow", "next", "sync", "after", "sync"}));
    EXPECT_TRUE(queue.IsIdle());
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
    EXPECT_TRUE(instance->actions.empty());
    EXPECT_FALSE(playback->IsIdle()) << "an action is current";
    pending->ActionFinished();
    EXPECT_TRUE(playback->IsFinished());

    CommandList list{command("A"), command("B")};
    queue.InsertCommand(&list, instance.get());
    kick();
    EXPECT_EQ(idleAtFlowStep, (std::vector<bool>{true, false, true}));
}

TEST_F(PlaybackTest, GameOverDropsTheWaitingCommandsAndStartsAtOnce) {
    auto gameOver = std::make_shared<ActionGameOver>(this);
    int completions = 0;
    gameOver->OnActionCompleted.add([&](PlayableAction*) { ++completions; });
    auto before = action("before");
    before->during = [this] { queue.AddCommand(command("waiting"), instance.get()); };
    instance->AddAction(before);
    instance->AddAction(gameOver);
    kick();
    EXPECT_TRUE(gameOver->started);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(journal, (Strings{"before", "sync"}));
    EXPECT_TRUE(queue.IsQueueEmpty());
    EXPECT_EQ(queue.currentCommand(), nullptr);
}

TEST_F(PlaybackTest, FaultyActionIsLoggedDroppedAndThePlaybackGoesOn) {
    engine::LogCapture log;
    instance->id = "g-7";
    auto broken = action("broken", false);
    broken->throws = true;
    instance->AddAction(broken);
    instance->AddAction(action("after"));
    kick();
    EXPECT_TRUE(log.contains("Game is finished. Game g-7. Thread = "));
    EXPECT_EQ(journal, (Strings{"broken", "after", "sync"}));
    EXPECT_TRUE(queue.IsIdle());
}

TEST_F(PlaybackTest, TenThousandSynchronousActionsPlayInOneCallOnAFlatStack) {
    constexpr int count = 10000;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    int played = 0;
    for (int i = 0; i < count; ++i) {
        auto a = action("a");
        a->journal = nullptr;
        a->during = nullptr;
        instance->AddAction(a);
    }
    for (auto& a : instance->actions) {
        auto* s = dynamic_cast<ScriptAction*>(a.get());
        s->journal = &journal;
        s->during = [&] {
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
    EXPECT_LT(highest - lowest, 4096u) << "the playback recursed";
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
    screen.missingCardViews = {playerCard->id, opponentCard->id};
    player->champion()->manaCurrent = 6;
    opponent->champion()->skillCurrent = 3;

    std::size_t shown = 0;
    for (GameUser* side : {player, opponent})
        for (const auto& slot : side->slots)
            shown += slot && dynamic_cast<CardInstanceAttack*>(slot->card.get()) ? 1 : 0;
    ASSERT_GT(shown, 2u);

    engine::LogCapture log;
    kick();
    EXPECT_TRUE(log.contains("Card view for card: " + playerCard->id + " was not found."));
    EXPECT_TRUE(log.contains("Card view for card: '" + opponentCard->card->name +
                             "' with cardId: " + opponentCard->id + "was not found."));
    // Every other fighting card, the player's side first.
    ASSERT_EQ(screen.refreshedCards.size(), shown - 2);
    EXPECT_EQ(screen.refreshedCards.front(), player->champion()->id);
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
    screen.keepRefreshedCards = false;
    screen.missingCardViews = {"ghost"};
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* warnedId;  // the id a warning names, or none
    };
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
    EXPECT_EQ(screen.boardSyncMemo(), nullptr);
    kick();
    kick();
    EXPECT_FALSE(screen.refreshedCards.empty());
    EXPECT_EQ(screen.refreshedCards.size() % 2, 0u);
}

}  // namespace
}  // namespace qm::flowtest
