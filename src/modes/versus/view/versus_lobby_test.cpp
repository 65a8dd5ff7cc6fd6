// The versus lobby and its champion choice: the pending rank animations, Play, Escape and the
// picks of owned and unowned champions.
#include <gtest/gtest.h>

#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/content/mode_records.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"
#include "ui/rank_frame_ui.h"
#include "ui/ui_hooks.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions_manager.h"
#include "modes/versus/view/versus_controller.h"
#include "modes/versus/view/versus_select_champion.h"
#include "modes/versus/view/versus_view_fixture.h"
#include "progression/view/ranks/bonus_streak_scroll_ui.h"
#include "progression/view/ranks/rank_ui.h"

namespace qm {
namespace {

// Each test opens the lobby in the fixture's world, where c1 and c2 are owned and c3 is not. The
// pending values are statics of VersusManager and the lobby reads them as it opens, so a test has
// to set them before openLobby().
class VersusLobbyTest : public testing::VersusViewTest {
  protected:
    // Null when the view does not open or carries no VersusController.
    VersusController* openLobby() {
        engine::GameObject* view = open(ViewType::VERSUS);
        return view ? view->getComponent<VersusController>() : nullptr;
    }
    // The lobby as a versus battle of c1 leaves it: from `before` to `now` points with `bonus`.
    VersusController* openWithPendingPoints(int before, int now, int bonus) {
        // The champion already holds the new points, as after a battle; only `pointsAnim`
        // remembers the old ones. c1 must also be the selected champion, so that the panel shows
        // the one the pending id names.
        owned("c1")->rankPoints = now;
        ChampionsManager::selectVersusChampion(*JsonCardsManager::getChampion("c1"));
        VersusManager::championIdAnimRankPoints = "c1";
        // `championIdAnimRankUP` is left alone here, which sends the lobby down the points path
        // and not the rank-up path.
        VersusManager::pointsAnim = before;
        VersusManager::bonusStreak = bonus;
        return openLobby();
    }
    static bool playEnabled(VersusController* lobby) {
        return lobby->_championVersus->_fightButton->isEnabled();
    }
    // A cell of the grid for `id` (owned when the user holds it).
    ChampionGridItemRefs* cell(const std::string& id) {
        // Built by hand, so that a pick does not depend on what the grid has laid out. For c3
        // owned() gives null, and that null is what sends onClickChampion() to the market.
        engine::GameObject* object = engine::UiFactory::object("Cell " + id, world.canvas);
        auto* refs = object->addComponent<ChampionGridItemRefs>();
        refs->item.champion = JsonCardsManager::getChampion(id);
        refs->item.userChampion = owned(id);
        return refs;
    }
};

// Going from 90 to 120 points crosses from rank one, which ends at 99, into rank two, which starts
// at 100. Both pending ids are set, and the rank-up has to consume them together.
TEST_F(VersusLobbyTest, APendingRankUpWaitsForTheLoadingScreenThenPlaysAndClearsEverything) {
    owned("c1")->rankPoints = 120;
    ChampionsManager::selectVersusChampion(*JsonCardsManager::getChampion("c1"));
    VersusManager::championIdAnimRankUP = "c1";
    VersusManager::championIdAnimRankPoints = "c1";
    VersusManager::pointsAnim = 90;
    VersusManager::bonusStreak = 10;
    // Raised before the view opens, so that the wait is already in force when the lobby starts.
    FactoryPopups::setShowingLoadingGame(true);
    VersusController* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    RankUI* panelRank = lobby->_championVersus->_rank.get();
    ASSERT_NE(panelRank, nullptr);
    // rfind with position 0 only matches at the start of the text. The space after the number
    // keeps "900" from passing for 90, and whatever follows it is left free.
    EXPECT_EQ(panelRank->rankPoins->text().rfind("90 ", 0), 0u) << panelRank->rankPoins->text();
    EXPECT_FALSE(playEnabled(lobby));
    // A full second is far more than the 0.2 s delay, so only the loading screen can still be
    // holding the animation back.
    advance(1.0);
    EXPECT_EQ(VersusManager::championIdAnimRankUP, "c1");  // held by the loading screen
    FactoryPopups::setShowingLoadingGame(false);
    advance(0.3);
    // RankUp has the same value as Init, so the cleared values and the busy widget below are what
    // show that the animation began.
    EXPECT_EQ(lobby->getState(), VersusController::Anims::RankUp);
    EXPECT_TRUE(VersusManager::championIdAnimRankUP.empty());
    EXPECT_TRUE(VersusManager::championIdAnimRankPoints.empty());
    EXPECT_EQ(VersusManager::pointsAnim, 0);
    EXPECT_EQ(VersusManager::bonusStreak, 0);
    EXPECT_NE(lobby->_rankUI->_state, RankUI::state::Idle);
    EXPECT_FALSE(playEnabled(lobby));
}

// 130 and 150 both lie in rank two (100 to 199), so the points change without a rank-up.
TEST_F(VersusLobbyTest, ChangedPointsCountAndKeepTheOldPointsForTheNextChange) {
    VersusController* lobby = openWithPendingPoints(130, 150, 5);
    EXPECT_EQ(lobby->_championVersus->_rank->rankPoins->text().rfind("130 ", 0), 0u);
    advance(0.3);
    EXPECT_TRUE(VersusManager::championIdAnimRankPoints.empty());
    EXPECT_EQ(VersusManager::bonusStreak, 0);
    EXPECT_EQ(VersusManager::pointsAnim, 130);
    // Leaves time for the points animation to end, since Play comes back only after it.
    advance(8.0);
    EXPECT_TRUE(playEnabled(lobby));
}

TEST_F(VersusLobbyTest, TheWinStreakBannerShowsClearOfPlay) {
    VersusController* lobby = openWithPendingPoints(130, 150, 10);
    engine::GameObject& banner = lobby->_championVersus->_rank->bonusStreak->gameObject();
    // Polls in steps of 0.1 s for at most 10 s, so the test does not depend on the exact moment of
    // the banner. The assertion after the loop tells a banner that came from a loop that ran out.
    for (int i = 0; i < 100 && !banner.activeInHierarchy(); ++i)
        advance(0.1);
    ASSERT_TRUE(banner.activeInHierarchy());
    advance(0.5);  // its entry
    engine::Rect shown, play;
    ASSERT_TRUE(world.engine.canvases().screenRectOf(banner, shown));
    ASSERT_TRUE(world.engine.canvases().screenRectOf(
        lobby->_championVersus->_fightButton->gameObject(), play));
    // Two rectangles are apart when at least one of these four holds; touching edges count as
    // apart. A banner from y 300 to 350 over a Play from 200 to 300 passes by the second test.
    EXPECT_TRUE(shown.yMax() <= play.yMin() || shown.yMin() >= play.yMax() ||
                shown.xMax() <= play.xMin() || shown.xMin() >= play.xMax())
        << "banner (" << shown.x << "," << shown.y << "," << shown.width << "," << shown.height
        << ") under Play (" << play.x << "," << play.y << "," << play.width << "," << play.height << ")";
    // The banner's own scale matters here: 70 units at the widget's 0.45 alone would give 31.5,
    // below this limit.
    EXPECT_GE(shown.height, 40.f) << "readable at the widget's scale";
}

TEST_F(VersusLobbyTest, NothingPendingEnablesPlayWhichGoesToTheDeckChoice) {
    VersusController* lobby = openLobby();
    advance(0.3);
    EXPECT_TRUE(playEnabled(lobby));
    lobby->onClickPlay();
    // onClickPlay() leaves the battle in the session; the fixture removes it again in TearDown.
    const auto info = BattleInfo::getActive();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVersus());
    EXPECT_EQ(info->userChampion, lobby->_championVersus->selectedChampion);
    EXPECT_EQ(viewsAsked().back(), "SELECT_DECK");
}

// The same key has two effects: the first press only hides the panel and stays on VERSUS, the
// second goes back to MAIN.
TEST_F(VersusLobbyTest, EscapeClosesTheChampionChoiceBeforeLeaving) {
    open(ViewType::MAIN);
    VersusController* lobby = openLobby();
    advance(0.3);
    VersusSelectChampionButton* choose = lobby->_championVersus->_selectChampionButton.get();
    choose->onClickSelect();
    EXPECT_TRUE(choose->isShowingSelect());
    lobby->onClickEscape(engine::KeyCode::Escape);
    // Gives a view change time to happen, so that a first press which wrongly left the lobby would
    // show in the next checks.
    frames(10);
    EXPECT_FALSE(choose->isShowingSelect());
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::VERSUS);
    lobby->onClickEscape(engine::KeyCode::Escape);
    frames(10);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
}

TEST_F(VersusLobbyTest, PicksOfOwnedAndUnownedChampions) {
    ChampionsManager::selectVersusChampion(*JsonCardsManager::getChampion("c1"));
    VersusController* lobby = openLobby();
    ChampionVersusUI* panel = lobby->_championVersus.get();
    VersusSelectChampionUI* choice = panel->_selectChampionButton->_selectChampion.get();
    ASSERT_EQ(panel->selectedChampion, owned("c1"));
    struct Case {
        const char* name;
        const char* pick;
        // Compared by pointer: the panel must hold the very object of the inventory, not an equal
        // copy.
        std::shared_ptr<UserChampion> shown;
        const char* saved;
        bool market;
    };
    // The order counts. The unowned pick runs while c1 is still chosen and must leave it so; the
    // owned pick then moves both the panel and the saved choice to c2.
    const Case cases[] = {
        {"an unowned one opens the market and changes nothing", "c3", owned("c1"), "c1", true},
        {"an owned one is shown and saved", "c2", owned("c2"), "c2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing both records, the market sound and view of the first case would still
        // be found in the second.
        sounds.clear();
        engine::Recorder::current().clear();
        // This call toggles, so the panel has to be hidden when a case begins. The owned pick
        // hides it by itself; the market case closes it at its end.
        panel->_selectChampionButton->onClickSelect();
        choice->onClickChampion(*cell(c.pick));
        EXPECT_EQ(panel->selectedChampion, c.shown);
        EXPECT_EQ(ChampionsManager::getVersusSelectedChampion()->idString, c.saved);
        EXPECT_EQ(sounded("ui_gen_store"), c.market);
        const auto asked = viewsAsked();
        EXPECT_EQ(!asked.empty() && asked.back() == "MARKET_CHAMPIONS", c.market);
        // An unowned pick leaves the panel open and an owned one hides it, so the expected value
        // is the same as `market`.
        EXPECT_EQ(panel->_selectChampionButton->isShowingSelect(), c.market);
        if (c.market) {
            const auto stored = DataStore::session().GetData<Champion>();
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->idString, "c3");
            panel->_selectChampionButton->onClickClose();
        }
    }
}

TEST_F(VersusLobbyTest, TheChoiceButtonTogglesThePanel) {
    VersusController* lobby = openLobby();
    VersusSelectChampionButton* choose = lobby->_championVersus->_selectChampionButton.get();
    EXPECT_FALSE(choose->isShowingSelect());
    choose->onClickSelect();
    EXPECT_TRUE(choose->isShowingSelect());
    choose->onClickSelect();
    EXPECT_FALSE(choose->isShowingSelect());
}

TEST_F(VersusLobbyTest, AtRestTheRankWidgetsFrameShowsTheChampionsRank) {
    setList("ArenaRank", R"([{"idString":"r1","name":"One","order":1,"rpTo":99},
        {"idString":"r2","name":"Two","order":2,"rpFrom":100,"rpTo":199}])");
    // The session keeps the list once read; dropping it makes the lobby read the one set above.
    DataStore::session().RemoveData<JsonList<ArenaRank>>();
    std::vector<std::string> asked;
    const auto kept = UiHooks::current().setSprite;
    UiHooks::current().setSprite = [&asked](const std::string& name, engine::Image*,
                                            std::function<void(engine::Image*)>, bool) {
        asked.push_back(name);
    };
    owned("c1")->rankPoints = 150;
    VersusController* lobby = openLobby();
    // Put back before the first ASSERT, which may return early: the hook refers to the local
    // `asked` and must not outlive it.
    UiHooks::current().setSprite = kept;
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->_championVersus->selectedChampion, owned("c1"));
    // 150 points fall in 100 to 199, the rank named "Two", whose frame sprite is
    // "arena_frame_two".
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "arena_frame_two"), 2)
        << "the widget's frame and the portrait's both take rank two's sprite";
    EXPECT_NE(lobby->_championVersus->_frame->image.get(),
              lobby->_championVersus->_championIcon->_image.get())
        << "the portrait keeps its art";
}

TEST_F(VersusLobbyTest, WithoutRanksTheRankWidgetsHide) {
    setList("ArenaRank", "[]");
    DataStore::session().RemoveData<JsonList<ArenaRank>>();  // the list read in the set-up
    // Proves that the empty list is in force before the lobby opens; otherwise the checks below
    // would be about the fixture's ranks.
    ASSERT_EQ(VersusManager::getRank(1), nullptr);
    VersusController* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->_championVersus->_rank->gameObject().activeSelf());
    EXPECT_TRUE(lobby->_championVersus->_championIcon->gameObject().activeSelf());
    // With the rank widget hidden there is nothing to animate, and Play must still come on.
    advance(0.3);
    EXPECT_TRUE(playEnabled(lobby));
}

}  // namespace
}  // namespace qm
