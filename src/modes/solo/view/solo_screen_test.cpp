// The solo arena screen: the ladder's tiles by state, the tap on an opponent, the end-of-match
// sequence after a win, a boss unlock and a loss, the final reward sequence, back and the music.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/canvas_system.h"
#include "core/content/json_cards_manager.h"
#include "engine/ui/text.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_selection.h"
#include "net/session_hooks.h"
#include "market/champions/champion_realms_ui.h"
#include "shell/black_layer_popups.h"
#include "ui/show_asc_img.h"
#include "modes/solo/view/solo_opponent_anim_ui.h"
#include "modes/solo/view/solo_rewards_ui.h"
#include "modes/solo/view/solo_user_ui.h"
#include "modes/solo/view/solo_view_fixture.h"
#include "progression/view/ranks/ascension_level_ui.h"
#include "progression/view/ranks/rank_views.h"
#include "shell/audio_manager.h"

namespace qm {
namespace {

using testing::kSevenNotPlayed;
using State = SoloOpponentUI::State;

class SoloScreenTest : public testing::SoloViewTest {};

// Puts each status on tile 1, a middle tile that the boss's unlock rule does not touch, and reads
// back the mark, the button and the two parts a win hides.
TEST_F(SoloScreenTest, TilesShowTheirStateAndOnlyPlayableOnesTakeATap) {
    struct Case {
        const char* name;
        const char* status;
        const char* mark;
        bool tappable;
        bool realms;
    };
    // The lower-case entry checks that the spelling of the status does not matter. Of the parts
    // checked, a locked tile loses its button alone, while a won one loses its realms and
    // ascension as well.
    const Case cases[] = {
        {"not played", "NOT_PLAYED", "NOT_PLAYED", true, true},
        {"playing reads as lost and stays tappable", "PLAYING", "LOST", true, true},
        {"lost", "lost", "LOST", true, true},
        {"won hides realms and ascension", "WON", "WON", false, false},
        {"locked", "LOCKED", "LOCKED", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> states = kSevenNotPlayed;
        states[1] = c.status;
        run(states);
        SoloController* screen = openSolo();
        ASSERT_NE(screen, nullptr);
        SoloOpponentUI* tile = tileAt(screen, 1);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->shownMark(), c.mark);
        EXPECT_EQ(tile->canClickButton(), c.tappable);
        EXPECT_EQ(tile->_button->activeSelf(), c.tappable);
        EXPECT_EQ(tile->_realmsUI->gameObject().activeSelf(), c.realms);
        EXPECT_EQ(tile->_ascension->gameObject().activeSelf(), c.realms);
        // Leaving for the main menu lets the next case open the screen anew on its own run.
        open(ViewType::MAIN);
    }
}

TEST_F(SoloScreenTest, TheBossIsChainedUntilTheOpponentsBeforeTheLastOneAreWon) {
    struct Case {
        const char* name;
        std::vector<std::string> states;
        const char* mark;
        const char* chains;
    };
    // The second and third runs both have five wins; what differs is where the gap is. Index 5,
    // just before the boss, may be open, but a loss at index 1 keeps the chains on.
    const Case cases[] = {
        {"nothing won yet",
         kSevenNotPlayed, "LOCKED", "Boss ChainsLocked"},
        {"the one before the boss does not count",
         {"WON", "WON", "WON", "WON", "WON", "NOT_PLAYED", "NOT_PLAYED"}, "NOT_PLAYED",
         "Boss ChainsUnlocked"},
        {"a lost one keeps it chained",
         {"WON", "LOST", "WON", "WON", "WON", "WON", "NOT_PLAYED"}, "LOCKED", "Boss ChainsLocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // played() searches all that has been recorded, and two cases expect the same locked
        // chains, so a leftover from the first could satisfy the third.
        engine::Recorder::current().clear();
        run(c.states);
        SoloController* screen = openSolo();
        SoloBossUI* boss = ladderOf(screen) ? ladderOf(screen)->getBossOpponent() : nullptr;
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->shownMark(), c.mark);
        EXPECT_TRUE(played(c.chains));
        open(ViewType::MAIN);
    }
}

TEST_F(SoloScreenTest, ARunWithFewerOpponentsFillsWhatItHasAndHidesTheRest) {
    run({"WON", "NOT_PLAYED", "NOT_PLAYED"});
    SoloController* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    // Three opponents fill indexes 0 to 2. The third one gets an ordinary tile, and the boss tile
    // is hidden with the rest and not moved up.
    EXPECT_TRUE(tileAt(screen, 2)->gameObject().activeSelf());
    EXPECT_FALSE(tileAt(screen, 3)->gameObject().activeSelf());
    EXPECT_FALSE(ladderOf(screen)->getBossOpponent()->gameObject().activeSelf());
    EXPECT_TRUE(log.contains("3 opponents for 7 tiles"));
}

TEST_F(SoloScreenTest, ATapStoresASoloMatchAgainstTheTileAndOpensTheDeckChoice) {
    run({"WON", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED",
         "NOT_PLAYED"});
    SoloController* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    tileAt(screen, 2)->onClick();
    const auto info = BattleInfo::getActive();
    ASSERT_TRUE(info && info->soloMatch);
    EXPECT_EQ(info->soloMatch->opponentPos, 2);
    ASSERT_TRUE(info->userChampion);
    EXPECT_EQ(info->userChampion->id(), "c1");
    // Compares pointers: the match and the battle record share one champion object.
    EXPECT_EQ(info->soloMatch->champion, info->userChampion);
    EXPECT_TRUE(sounded("ui_solo_arena_select_opponent"));
    EXPECT_EQ(engine::Recorder::current().eventsNamed("open").back().payload, "SELECT_DECK");

    // Neither a won tile nor the locked boss starts anything.
    DataStore::session().RemoveData<BattleInfo>();
    sounds.clear();
    tileAt(screen, 0)->onClick();
    ladderOf(screen)->getBossOpponent()->onClick();
    // Both the record and the sound list were emptied before these taps, so a result left by the
    // first tap cannot be mistaken for theirs.
    EXPECT_EQ(BattleInfo::getActive(), nullptr);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(SoloScreenTest, AWinShowsTheTileNotPlayedThenPlaysItsWinAndCountsTheCrown) {
    run({"WON", "WON", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED"});
    justPlayed(1);
    // Raised before the screen opens, so the sequence is held from its first frame.
    FactoryPopups::setShowingLoadingGame(true);
    SoloController* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tileAt(screen, 1)->shownMark(), "NOT_PLAYED");
    // The counter already includes the new win although its tile still shows NOT_PLAYED.
    EXPECT_EQ(screen->_userUI->_counterWins->count(), 2);
    advance(2.0);  // the loading screen holds the sequence
    EXPECT_EQ(tileAt(screen, 1)->shownMark(), "NOT_PLAYED");
    FactoryPopups::setShowingLoadingGame(false);
    // Time counts from the end of the loading screen: nothing at 0.4 s, the win played by 0.6 s.
    advance(0.4);
    EXPECT_FALSE(played("Opponent 2 solo_win"));
    advance(0.2);
    EXPECT_EQ(tileAt(screen, 1)->shownMark(), "WON");
    EXPECT_TRUE(played("Opponent 2 solo_win"));
    EXPECT_TRUE(sounded("ui_arena_solo_win_arena_round"));
    EXPECT_TRUE(screen->_blockLayer->activeSelf());
    // At 1.8 s the sequence is over: input is free again and the just-played mark is used up.
    advance(1.2);
    EXPECT_FALSE(screen->_blockLayer->activeSelf());
    EXPECT_FALSE(SoloManager::hasJustPlayedMatch());
}

// The win at index 4 is the last of the five the boss needs. The sequence then has two delays, one
// from the win to the breaking chains and one until the boss turns playable.
TEST_F(SoloScreenTest, TheWinThatOpensTheBossBreaksItsChainsASecondLater) {
    run({"WON", "WON", "WON", "WON", "WON", "NOT_PLAYED", "NOT_PLAYED"});
    justPlayed(4);
    SoloController* screen = openSolo();
    SoloBossUI* boss = ladderOf(screen)->getBossOpponent();
    EXPECT_EQ(boss->shownMark(), "LOCKED");
    EXPECT_TRUE(boss->isWaitingFOrPlayUnlockAnim());
    advance(0.6);
    // Names count from 1, so Opponent 5 is the tile at index 4.
    EXPECT_TRUE(played("Opponent 5 solo_win"));
    EXPECT_FALSE(played("Boss ChainsBreakingBoss"));
    advance(1.0);
    EXPECT_TRUE(played("Boss ChainsBreakingBoss"));
    EXPECT_EQ(boss->shownMark(), "LOCKED");
    // The mark changes kUnlockSettleSeconds after the chains break; 3.1 s clears those 3 s with a
    // margin.
    advance(3.1);
    EXPECT_EQ(boss->shownMark(), "NOT_PLAYED");
    EXPECT_TRUE(boss->canClickButton());
}

TEST_F(SoloScreenTest, ALossFliesTheSkullToTheLatestLossAndMarksItOnArrival) {
    // Two recorded losses with one LOST tile: the skull row follows the loses number, so skulls 0
    // and 1 are marked and index 1 is the latest.
    run({"WON", "LOST", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED"}, 2);
    justPlayed(1);
    SoloController* screen = openSolo();
    SolorSkullsUI* skulls = screen->_userUI->_skulls.get();
    EXPECT_TRUE(skulls->_checks[1]->isCheck());
    // 0.55 s lands inside the flight and 1.15 s after it, so the two groups of checks see the row
    // before and after the hit.
    advance(0.55);
    EXPECT_FALSE(skulls->_checks[1]->isCheck());  // unmarked while the skull flies
    EXPECT_TRUE(skulls->_checks[0]->isCheck());
    EXPECT_TRUE(sounded("ui_arena_defeat_skull_whoosh"));
    EXPECT_EQ(tileAt(screen, 1)->shownMark(), "LOST");
    advance(0.6);
    EXPECT_TRUE(skulls->_checks[1]->isCheck());
    EXPECT_TRUE(sounded("ui_arena_defeat_skull_hit"));
    EXPECT_FALSE(skulls->_checks[2]->isCheck());
    const auto skull = tileAt(screen, 1)->getComponent<SoloOpponenetAnimUI>()->_skullToMove;
    EXPECT_FALSE(skull->activeSelf());
    EXPECT_NEAR(skull->transform().localScale().x, 0.5f, 1e-4);
}

// With loses at 0 getLastUncheckSkull has no skull to return, so there is nowhere to fly to. The
// sequence must still finish and lower the block layer.
TEST_F(SoloScreenTest, ALostTileWithoutARecordedLossFliesNoSkull) {
    run({"LOST", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED",
         "NOT_PLAYED"}, 0);
    justPlayed(0);
    SoloController* screen = openSolo();
    advance(2.0);
    EXPECT_FALSE(sounded("ui_arena_defeat_skull_whoosh"));
    EXPECT_EQ(tileAt(screen, 0)->shownMark(), "LOST");
    EXPECT_FALSE(screen->_blockLayer->activeSelf());
}

TEST_F(SoloScreenTest, ACompletedRunCountsItsCrownsWaitsForATapAndPresentsTheReward) {
    auto record = run({"WON", "WON", "WON", "WON", "WON", "WON", "WON"});
    // Set after run has stored the record; the screen sees it because the session holds the same
    // object.
    record->reward = std::make_shared<Reward>();
    record->reward->resources = {{"Gold", 300}};
    justPlayed(6);
    SoloController* screen = openSolo();
    SoloCounterWinsUI* counter = screen->_userUI->_counterWins.get();
    // A finished run opens at 0 and not at its seven wins, because the crowns are about to be
    // counted one by one.
    EXPECT_EQ(counter->count(), 0);
    advance(0.6);  // the match sequence: the boss's win
    EXPECT_TRUE(played("Boss solo_win_boss"));
    EXPECT_FALSE(sounded("ui_arena_solo_win_arena_round"));
    advance(1.0);  // the final sequence has begun
    EXPECT_EQ(record->reward, nullptr);  // shown once
    // One crown per won tile, 0.4 s apart, each counted on arrival.
    std::vector<int> counts;
    // Eight steps of 0.4 s make 3.2 s, enough for seven crowns at 2.8 s with a step to spare. No
    // step may add more than one.
    for (int i = 0; i < 8; ++i) {
        advance(0.4);
        counts.push_back(counter->count());
    }
    EXPECT_EQ(counts.back(), 7);
    for (std::size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i] - counts[i - 1], 1) << i;
    advance(1.0);
    EXPECT_TRUE(counter->isWaitingForClick());
    EXPECT_TRUE(screen->_rewards->_blackLayer->gameObject().activeSelf());
    advance(5.0);  // no tap, no progress
    EXPECT_TRUE(counter->isWaitingForClick());
    EXPECT_EQ(manager().getPopup(ViewType::REWARDS_FLY_ANIM), nullptr);

    // Takes the place of the pointer release that checkClick would pick up.
    counter->onClick();
    EXPECT_TRUE(sounded("ui_arena_solo_wins_chosen"));
    // Brackets the explosion: 0.45 s is short of the 0.5 s mark and 0.55 s is past it.
    advance(0.45);
    EXPECT_FALSE(screen->_rewards->_explosionCenter->activeSelf());
    advance(0.1);  // 1.2 - 0.7 s after the tap
    EXPECT_TRUE(screen->_rewards->_explosionCenter->activeSelf());
    EXPECT_FALSE(ladderOf(screen)->getBossOpponent()->gameObject().activeSelf());
    // 1.75 s after the tap, past the popup's 1.5 s (0.5 s to the explosion and 1 s more).
    advance(1.2);
    EXPECT_NE(manager().getPopup(ViewType::REWARDS_FLY_ANIM), nullptr);
}

TEST_F(SoloScreenTest, BackLeadsToTheMainMenuAndTheActivationLeavesTheHistory) {
    run(kSevenNotPlayed);
    open(ViewType::ARENA_SOLO_ACTIVATE);
    SoloController* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    const auto& history = manager().viewHistory;
    EXPECT_EQ(std::count(history.begin(), history.end(), ViewType::ARENA_SOLO_ACTIVATE), 0);
    screen->onClickBack();
    frames(3);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
}

// The card's experience bar, made by the client's ascension hook, sits under the art and the
// name, inside the card.
TEST_F(SoloScreenTest, TheRunChampionsExperienceBarLiesBelowItsArtAndName) {
    // Comes before openSolo so that the hook is in place when the card is set up.
    installRankViews();
    run(kSevenNotPlayed);
    SoloController* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    frames(2);
    engine::GameObject& card = screen->_userUI->_champion->gameObject();
    auto* level = card.getComponentInChildren<AscensionLevelUI>(true);
    engine::GameObject* bar = level ? &level->gameObject() : nullptr;
    engine::GameObject* art = card.find("Portrait");
    engine::GameObject* name = card.find("Name");
    ASSERT_TRUE(bar && art && name);
    auto& canvases = engine::Engine::current().canvases();
    engine::Rect cardRect, barRect, artRect, nameRect;
    ASSERT_TRUE(canvases.screenRectOf(card, cardRect));
    ASSERT_TRUE(canvases.screenRectOf(*bar, barRect));
    ASSERT_TRUE(canvases.screenRectOf(*art, artRect));
    ASSERT_TRUE(canvases.screenRectOf(*name, nameRect));
    uninstallRankViews();
    // Screen y grows upwards: the bar's top is below the name's bottom, the name's below the art's.
    EXPECT_LE(barRect.yMax(), nameRect.yMin());
    // One unit of overlap is allowed between name and art; the bar gets no such slack.
    EXPECT_LE(nameRect.yMax(), artRect.yMin() + 1.f);
    EXPECT_GE(barRect.yMin(), cardRect.yMin());
    EXPECT_GE(barRect.xMin(), cardRect.xMin());
    EXPECT_LE(barRect.xMax(), cardRect.xMax());
}

TEST_F(SoloScreenTest, TheArenaAmbienceAndMusicStartATenthOfASecondIn) {
    // Added first so that the screen finds a manager to register its loops with.
    AudioManager* audio = addAudioManager();
    run(kSevenNotPlayed);
    openSolo();
    EXPECT_FALSE(audio->isLoopRegistered(SoloController::AMBIENCE));
    // 0.2 s is past the tenth of a second; the check before it shows that opening alone does not
    // register the loop.
    advance(0.2);
    EXPECT_TRUE(audio->isLoopRegistered(SoloController::AMBIENCE));
}

TEST_F(SoloScreenTest, TheChampionChoiceSendsItsPickAndASelectorGoneEarlyClosesTheIcon) {
    int hidden = 0;
    SessionHooks::current().hideLoadingPopup = [&] { ++hidden; };
    auto record = run(kSevenNotPlayed);
    // A run without a champion makes goToSoloView lead to the champion choice instead of the
    // ladder.
    record->idChampion.clear();
    SoloManager::goToSoloView(true);
    frames(3);
    engine::GameObject* view = manager().getCurrentView();
    auto* selector = view ? view->getComponent<SelectChampionController>() : nullptr;
    ASSERT_NE(selector, nullptr);
    engine::GameObject* cellObject = engine::UiFactory::object("Cell c1", world.canvas);
    auto* cell = cellObject->addComponent<ChampionGridItemRefs>();
    cell->item.champion = JsonCardsManager::getChampion("c1");
    selector->onClickChampion(*cell);
    selector->onClickSelect();
    const auto picks = sentNamed("SelectSoloChampion");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].value("idChampion", ""), "c1");
    EXPECT_EQ(record->idChampion, "c1");
    // Sending the pick leaves the loading icon up. Leaving the view is what hides it, once.
    EXPECT_EQ(hidden, 0);
    open(ViewType::MAIN);
    frames(3);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace qm
