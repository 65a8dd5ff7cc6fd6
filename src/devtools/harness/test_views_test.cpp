// The dialog harness over the real view manager: every row of the view table is served by a
// plain template of its name, so each fixture's view opens; the console words drive it as a
// developer would, the clock moves by frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <initializer_list>
#include <set>
#include <utility>

#include "battle/flow/battle_info.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/mode_records.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "core/services/data_store.h"
#include "devtools/console/command_line.h"
#include "devtools/harness/test_views.h"
#include "devtools/tools/menu_manager_example.h"
#include "engine/log_capture.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/define_views.h"
#include "shell/message_controller.h"
#include "shell/toast_text.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

// Shared setup for the harness tests: a view world with MAIN open, templates for the view table,
// and helpers that read back what is shown, toasted and rewarded. Harness and session data are
// static, so they are cleared both before and after each test.
class TestViewsTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        ::setenv("QM_LOG_DEBUG", "1", 1);
        TestViews::resetForTests();
        DataStore::session().clear();
        useRegistryTemplates();
        DefineViews::init();
        // Rows whose template the engine already has are left alone; the others get a plain view
        // under the template's name, so no fixture fails for want of a template.
        for (const auto& [type, row] : *DefineViews::getViewsData())
            if (!world.engine.hasTemplate(row->getTemplateName()))
                registerView(row->getTemplateName());
        // The few frames let MAIN finish opening before a test issues its first command.
        manager().goToDialog(ViewType::MAIN);
        frames(3);
    }
    void TearDown() override {
        // Undoes the item catalogue that useResources may have installed, so it does not reach the
        // next test.
        UserServices::restoreDefaults();
        TestViews::resetForTests();
        DataStore::session().clear();
        ::unsetenv("QM_LOG_DEBUG");
        ViewTest::TearDown();
    }
    ViewType shown() const {
        // The top popup is looked up first, by matching its pointer against the views of the
        // table. With no popup, or one that no row owns, the answer is the current full view.
        if (auto* popup = MenuManager::Instance()->getTopPopup())
            for (const auto& [type, row] : *DefineViews::getViewsData())
                if (row->getView() == popup)
                    return type;
        return MenuManager::Instance()->getCurrentViewType();
    }
    // Resource items (id, name) in the item catalogue, for the fixtures' rewards.
    void useResources(std::initializer_list<std::pair<const char*, const char*>> resources) {
        auto items = std::make_shared<SimpleItemCatalogue>();
        for (const auto& [id, name] : resources) {
            auto item = std::make_shared<Item>();
            item->idString = id;
            item->name = name;
            item->itemType = ItemType::Resource;
            items->add(item);
        }
        // The catalogue is set for the whole process, so a test calls this before it opens the
        // fixture whose rewards need the items.
        UserServices::setItems(items);
    }
    // The reward's entries as (item id, amount).
    static std::vector<std::pair<std::string, int>> entries(const Reward& reward) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& entry : reward.items)
            out.emplace_back(entry->item ? entry->item->id : "", entry->amount);
        return out;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed("toast"))
            out.push_back(e.payload);
        return out;
    }
    engine::LogCapture log;
};

TEST_F(TestViewsTest, TheListHoldsOneFixturePerViewTypeSortedWithTheUnderscoreFirst) {
    // Written out in full, so a fixture added, removed or retyped fails here. ARENA_SOLO before
    // ARENA_SOLO_ACTIVATE follows from the shorter name being a prefix, SEASON_PACK_INFO before
    // SEASONS_UNLOCKED from the underscore rule.
    const std::vector<std::string> expected = {
        "ADDED_ITEM", "ARENA_SELECTOR", "ARENA_SOLO", "ARENA_SOLO_ACTIVATE", "ASCENSION_INFO",
        "ASCENSION_NOTIFY", "ASCENSION_REWARD", "BADGE", "BUNDLE_INFO", "CAMPAIGN_COMPLETE",
        "CAMPAIGN_SELECT", "CARD_BACK_ZOOM", "CARD_CRAFT", "CARD_ZOOM", "CHALLENGED",
        "CHAMPION_DECK", "CHAMPION_SELECTOR", "CHAMPION_ZOOM", "CHANGE_PASSWORD",
        "CHANGE_USERNAME", "COLLECTION", "CONNECTIVITY", "CREATE_ACCOUNT", "CREDITS", "DEFEAT",
        "DOWNLOAD_ASSETS", "FILTER", "FINISH_SEASON", "FORGOT_PASSWORD", "GLORY_BONUS_INFO",
        "GLORY_PATH", "LEGAL_NOTICE", "LOADING", "LOADING_ICON", "MARKET_COINS", "MESSAGE",
        "MISSION_BRIEF", "MISSION_COMPLETE", "NEWS", "NOTIFICATION_PERMISSION", "PACKS",
        "PROFILE", "PURCHASED_CHAMPION", "QUEST_ARENA_UNLOCKED", "QUEST_PROGRESS", "RANK_INFO",
        "REALMS_INFO", "RECRUIT_FRIENDS", "RESET_PASSWORD", "REVIEW_US", "REWARD_ITEM",
        "REWARDS_FLY_ANIM", "ROLLOVER_REWARD_CARDS", "SEASON_PACK_INFO", "SEASONS_UNLOCKED",
        "SELECT_CHAMPION_FOR_DECK", "SELECT_DECK", "SETTINGS", "SETTINGS_BATTLE", "SIGN_IN",
        "SIGN_UP", "SUGGEST_CHAMPION", "VERIFICATION_CODE", "VERSUS", "VICTORY", "WELCOME_VIEW",
        "YES_OR_NO"};
    CommandLine::executeCommand("namesdialogs");
    std::vector<std::string> logged;
    // A line counts for a name when it ends with it and the name is the whole line or follows a
    // blank. This lets a log prefix through, while a longer word that merely ends in the same
    // letters is not counted.
    for (const auto& line : log.lines())
        for (const auto& name : expected)
            if (line.size() >= name.size() &&
                line.compare(line.size() - name.size(), name.size(), name) == 0 &&
                (line.size() == name.size() || line[line.size() - name.size() - 1] == ' '))
                logged.push_back(name);
    // Comparing the vectors checks order and repeats as well as presence.
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(TestViews::getListNamesDialogs(), expected);

    const auto& list = TestViews::getListViews();
    ASSERT_EQ(list.size(), 67u);
    // The indices follow the sorted names above: MARKET_COINS is 34 and SUGGEST_CHAMPION 61,
    // counted from 0.
    EXPECT_STREQ(list[34]->className(), "TestMarket");
    EXPECT_STREQ(list[0]->className(), "TestAddedItem");
    EXPECT_STREQ(list[61]->className(), "TetsSuggestChampion");
    EXPECT_STREQ(list[25]->className(), "TestDownloadAssets") << "the first of its type is kept";

    // Needs the list built by the calls above, as it reports nothing without one. MAIN and
    // OPEN_PACK have no fixture, so they must be logged, while SIGN_UP must not.
    TestViews::checkDataViewsAdded();
    EXPECT_TRUE(log.contains("TestViews missing:MAIN"));
    EXPECT_TRUE(log.contains("TestViews missing:OPEN_PACK"));
    EXPECT_FALSE(log.contains("TestViews missing:SIGN_UP"));
}

TEST_F(TestViewsTest, TheExampleButtonOpensItsViewThroughTheViewManager) {
    for (ViewType type : {ViewType::CREDITS, ViewType::COLLECTION}) {
        SCOPED_TRACE(viewTypeName(type));
        auto* example = world.engine.createObject("Example")->addComponent<MenuManagerExample>();
        example->type = type;
        example->onClickButton();
        frames(5);
        EXPECT_EQ(shown(), type);
        // Closes what the first round opened, so the second type is not judged by a leftover
        // popup.
        manager().removeAllPopups(true);
        frames(3);
    }
}

TEST_F(TestViewsTest, StepsAreTheLongerOfTheTwoListsAndAtLeastOne) {
    struct Case {
        const char* className;
        int steps;
    };
    const Case cases[] = {{"TestCollection", 4}, {"TestMarket", 3},       {"TestAscensionReward", 3},
                          {"TestRewardItem", 3}, {"TestAddedItem", 2},    {"TestVictory", 2},
                          {"TestArenaSolo", 2},  {"TestGloryBonusInfo", 1}, {"TestSignUp", 1},
                          {"TestYesOrNo", 1}};
    const auto& list = TestViews::getListViews();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // Found by class name, so the table of cases does not depend on the sort order.
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& view) {
            return std::string(view->className()) == c.className;
        });
        ASSERT_NE(it, list.end());
        EXPECT_EQ((*it)->stepCount(), c.steps);
    }
}

TEST_F(TestViewsTest, TheFirstNextDialogOpensSignUpAndWaitsHalfASecondForIt) {
    // The start position lies one below SIGN_UP's index 60, because a move raises pos before it
    // opens anything.
    EXPECT_EQ(TestViews::pos, 59);
    CommandLine::executeCommand("nextdialog");
    // True before any frame has run, since the flag is raised in the command itself and not when
    // the dialog appears.
    EXPECT_TRUE(TestViews::waitingForDialog);
    frames(5);
    EXPECT_EQ(shown(), ViewType::SIGN_UP);
    ASSERT_TRUE(TestViews::_currentTestView);
    EXPECT_STREQ(TestViews::_currentTestView->className(), "TestSignUp");

    // Meanwhile the word does nothing.
    CommandLine::executeCommand("nextdialog");
    frames(5);
    // A second move would have made this 61.
    EXPECT_EQ(TestViews::pos, 60);
    EXPECT_EQ(shown(), ViewType::SIGN_UP);

    // Together with the frames already run, this passes the 0.5 s between the request for the
    // dialog and the start callback.
    advance(0.5);
    EXPECT_FALSE(TestViews::waitingForDialog);
    CommandLine::executeCommand("nextdialog");
    advance(0.6);
    // SIGN_UP has a single step, so this command moves on to the next fixture instead of repeating
    // it.
    EXPECT_EQ(TestViews::pos, 61);
    EXPECT_EQ(shown(), ViewType::SUGGEST_CHAMPION);
}

TEST_F(TestViewsTest, EachOpenedDialogIsToastedWithItsNameTwoBlanksAndItsType) {
    CommandLine::executeCommand("showdialog yes_or_no");
    advance(0.6);
    const auto said = toasts();
    ASSERT_FALSE(said.empty());
    const std::string name = TestViews::_currentTestView->getNameDialog();
    // "dialog" is the fallback for a missing object; ruling it out proves that the view really
    // opened.
    EXPECT_NE(name, "dialog");
    EXPECT_EQ(said.back(), name + "  YES_OR_NO");
    ASSERT_TRUE(ToastText::instance && ToastText::instance->text);
    // The toast's text is moved in onDialogShown after the toast is shown, so the position is read
    // from the live toast instance.
    const auto at = ToastText::instance->text->gameObject().transform().localPosition();
    EXPECT_EQ(at.x, 0.f);
    EXPECT_EQ(at.y, 500.f);
    EXPECT_TRUE(log.contains("testDialog:" + name));
}

TEST_F(TestViewsTest, ShowDialogTwiceWalksTheStepsOfTheSameFixture) {
    CommandLine::executeCommand("showdialog COLLECTION");
    advance(0.6);
    // Held as a shared pointer, so the comparison below is with the same instance even after the
    // list has been rebuilt.
    auto first = TestViews::_currentTestView;
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->className(), "TestCollection");
    EXPECT_EQ(first->part(), 0);
    EXPECT_EQ(shown(), ViewType::COLLECTION);

    // The same type again: the current fixture is kept although showDialog rebuilds the list, so
    // its part goes from 0 to 1. The lower-case spelling is accepted too.
    CommandLine::executeCommand("showdialog collection");
    advance(0.6);
    EXPECT_EQ(TestViews::_currentTestView, first) << "the fixture keeps its instance";
    EXPECT_EQ(first->part(), 1);
    EXPECT_FALSE(TestViews::waitingForDialog) << "a next step does not wait";

    // A name that is no view type changes nothing.
    CommandLine::executeCommand("showdialog nonsense");
    advance(0.6);
    EXPECT_EQ(TestViews::_currentTestView, first);
}

TEST_F(TestViewsTest, TheMarketFixtureOpensItsThreeTabsInTurn) {
    TestViews::showDialog(ViewType::MARKET_COINS);
    std::vector<std::string> types;
    for (int step = 0; step < 3; ++step) {
        advance(0.6);
        // The type is read from the fixture after each step because this fixture changes its own
        // view type as it goes; the toast has to carry the changed type.
        types.emplace_back(viewTypeName(TestViews::_currentTestView->viewType()));
        EXPECT_EQ(toasts().back(), TestViews::_currentTestView->getNameDialog() + "  " + types.back());
        // Still the same fixture after the first two rounds. After the third it has no step left,
        // so this call leaves it, and nothing below looks at the result.
        TestViews::showNextDialog();
    }
    EXPECT_EQ(types, (std::vector<std::string>{"MARKET_COINS", "MARKET_CHAMPIONS", "MARKET_PACK"}));
}

TEST_F(TestViewsTest, TheArenaFixtureStoresARunBeforeAndAfterItsLastMatch) {
    useResources({{"res_gold", "Gold"}, {"res_essence", "CraftingEssence"}});
    TestViews::showDialog(ViewType::ARENA_SOLO);
    advance(0.6);
    struct Expect {
        int opponentPos;
        std::vector<std::string> statuses;
    };
    // Both runs have seven opponents: six wins and an unplayed match in the first step, seven wins
    // in the second.
    const std::vector<std::string> won(6, "WON");
    std::vector<std::string> first = won, second = won;
    first.push_back("NOT_PLAYED");
    second.push_back("WON");
    for (const Expect& e : {Expect{5, first}, Expect{6, second}}) {
        SCOPED_TRACE(e.opponentPos);
        // Read again in each round, because each step puts its own progression into the session
        // store.
        const auto progression = DataStore::session().GetData<UserSoloProgression>();
        ASSERT_TRUE(progression && progression->opponents);
        std::vector<std::string> statuses;
        for (const auto& o : *progression->opponents) {
            statuses.push_back(o->status);
            EXPECT_EQ(o->level, 2);
            EXPECT_EQ(o->realms, (std::vector<std::string>{"4fbd7926e4b0886cec4e28f7",
                                                            "4fbd7926e4b0886cec4e28f8"}));
        }
        EXPECT_EQ(statuses, e.statuses);
        // The run pays out once its last match is won, so the reward must be absent in the first
        // round and present in the second.
        EXPECT_EQ(progression->reward != nullptr, e.opponentPos == 6);
        if (progression->reward) {
            EXPECT_EQ(entries(*progression->reward),
                      (std::vector<std::pair<std::string, int>>{{"res_gold", 50},
                                                                {"res_essence", 100}}));
        }
        // Opens the second step for the next round; the wait gives its before-action time to store
        // the new run.
        TestViews::showNextDialog();
        advance(0.6);
    }
}

TEST_F(TestViewsTest, TheVictoryFixtureRewardsGloryAndGoldToAChampionCopyBelowTheUsers) {
    useResources({{"res_glory", "Glory"}, {"res_gold", "Gold"}});
    auto content = std::make_shared<JsonTableSource>();
    content->texts["Champion"] = R"([{"idString": "ch1", "name": "Champ", "cardType": "CHAMPION"}])";
    JsonTools::resetForTests();
    // The card table is put in place and the cached cards are dropped before the fixture opens, so
    // "ch1" resolves to this test's entry.
    JsonTools::setEntrySource(content);
    JsonCardsManager::clearCachedJsons();
    auto owned = std::make_shared<UserChampion>();
    owned->championReference = std::make_shared<CardReference>("ch1");
    owned->level = 3;
    owned->xp = 200;
    auto inventory = std::make_shared<UserInventory>();
    inventory->userChampions.push_back(owned);
    // The user's champion has to be in the session store before the fixture opens, for its step to
    // find it.
    DataStore::session().UpdateOrAddData<UserInventory>(inventory);

    TestViews::showDialog(ViewType::VICTORY);
    advance(0.6);
    const auto battle = DataStore::session().GetData<BattleInfo>();
    ASSERT_TRUE(battle && battle->expectedReward && battle->userChampion);
    EXPECT_EQ(entries(*battle->expectedReward),
              (std::vector<std::pair<std::string, int>>{{"res_glory", 50}, {"res_gold", 10}}));
    EXPECT_EQ(battle->userChampion->id(), "ch1");
    // Level 1 with 150 xp, against the user's level 3 with 200: the battle holds a champion of the
    // same id with values of its own.
    EXPECT_EQ(battle->userChampion->level, 1);
    EXPECT_EQ(battle->userChampion->xp, 150);
    // If the fixture had changed the shared object instead of a copy, this would read 150.
    EXPECT_EQ(owned->xp, 200) << "the user's own champion stays as it was";

    // The table source and the card cache are process-wide and TearDown does not touch them, so
    // they are put back here.
    JsonTools::resetForTests();
    JsonCardsManager::clearCachedJsons();
}

TEST_F(TestViewsTest, TheYesOrNoFixtureFillsTheMessagePopup) {
    TestViews::showDialog(ViewType::YES_OR_NO);
    advance(0.6);
    auto* popup = MenuManager::Instance()->getTopPopup();
    ASSERT_NE(popup, nullptr);
    auto* message = popup->getComponentInChildren<MessageController>(true);
    ASSERT_NE(message, nullptr) << "the yes-or-no popup has no message controller";
    ASSERT_TRUE(message->Title && message->Message);
    EXPECT_EQ(message->Title->text(), "TITLE");
    // rfind with start position 0 can match at the very beginning and nowhere else, so this checks
    // how the text starts without fixing the rest of it.
    EXPECT_EQ(message->Message->text().rfind("Lorem ipsum dolor sit amet", 0), 0u);
}

TEST_F(TestViewsTest, AWalkShowsEveryFixtureAndEndsWithTheFinishToast) {
    std::set<std::string> seen;
    bool ended = false;
    // Refers to a local of this test; resetForTests in TearDown removes the callback before
    // another test can trigger it.
    TestViews::onWalkEnded = [&] { ended = true; };
    CommandLine::executeCommand("showdialogs");
    // About 80 steps of 3 s each, in frames of a tenth of a second.
    for (int i = 0; i < 4000 && !ended; ++i) {
        // The loop allows 4000 frames of 0.1 s, or 400 s, against roughly 240 s for 80 steps of 3
        // s. A walk that hangs therefore fails the check on ended instead of running on forever.
        world.engine.step(0.1);
        if (TestViews::_currentTestView)
            seen.insert(TestViews::_currentTestView->className());
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(seen.size(), 67u);
    // The last popup closes with its exit first.
    advance(0.5);
    EXPECT_EQ(toasts().back(), "Finish showing dialogs");
    // The walk's own callback has already run, but the harness stays busy until the delay after
    // the finish toast is over.
    EXPECT_TRUE(TestViews::waitingForDialog);
    advance(2.0);
    EXPECT_FALSE(TestViews::waitingForDialog) << "idle 2 s after the end";
}

TEST_F(TestViewsTest, AJumpToATypeWithoutFixtureFinishesTheWalk) {
    TestViews::showDialog(ViewType::OPEN_PACK);
    // The missing type gives index -1, so pos is set to -2 and next() raises it to -1. With no
    // current fixture to close, all of this happens inside the call, and no frames are needed
    // before the checks.
    EXPECT_EQ(TestViews::pos, -1);
    EXPECT_EQ(toasts().back(), "Finish showing dialogs");
    EXPECT_TRUE(TestViews::waitingForDialog);
    CommandLine::executeCommand("nextdialog");
    EXPECT_EQ(TestViews::pos, -1) << "still waiting";
    // Just past the 2 s for which the finish keeps the harness waiting.
    advance(2.1);
    EXPECT_FALSE(TestViews::waitingForDialog);
}

TEST_F(TestViewsTest, SavingWalkReportsAFilePerStep) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qm_dialogs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Screenshot::captureFolder = folder;
    // Differs from the JPG default, so the extension checked below shows that the setting reaches
    // the file.
    TestViews::saveEncode = ImageEncode::PNG;
    std::vector<TestViews::StepReport> reports;
    TestViews::onSaved = [&](const TestViews::StepReport& r) { reports.push_back(r); };
    TestViews::showDialog(ViewType::YES_OR_NO);
    // Set after the request but before any frame runs. The flag is read when the dialog counts as
    // started, so this dialog is saved too.
    TestViews::saveDialogs = true;
    advance(0.6);
    // Saved on the next start: the collection's first step.
    TestViews::saveDialogs = true;
    TestViews::showDialog(ViewType::SIGN_UP);
    // Covers the 0.5 s until the start and the 1 s before the save, with time left for the file to
    // be written.
    advance(2.0);
    ASSERT_FALSE(reports.empty());
    // The first popup may have reported as well, so the last report is the one that belongs to
    // SIGN_UP.
    const auto& r = reports.back();
    EXPECT_EQ(r.type, ViewType::SIGN_UP);
    EXPECT_EQ(r.index, 60);
    // Steps in a report count from 1, so the fixture's part 0 is step 1.
    EXPECT_EQ(r.step, 1);
    EXPECT_EQ(r.reason, "");
    EXPECT_TRUE(std::filesystem::exists(r.file)) << r.file;
    EXPECT_EQ(std::filesystem::path(r.file).extension(), ".png");
    // The capture folder is static and not part of the harness reset, so it is restored here
    // before the folder is deleted.
    Screenshot::reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm
