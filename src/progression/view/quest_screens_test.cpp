/*
 * Tests the quest views in a simulated world: templates are instantiated on a canvas, time is
 * moved by advance and step, and backend messages are read back as JSON. QuestScreenTest sets up
 * quest definitions, texts, clips and bus observers, and the derived fixtures add a way to open
 * one screen each. Many tests check just before and just after a moment, so their numbers follow
 * from the delays in the views and change with them. QuestManager, the hooks and the clock
 * override are shared between tests and have to be put back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/general_utility.h"
#include "core/user/user_resources.h"
#include "core/user/user_login_status.h"
#include "engine/anim/animator.h"
#include "engine/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "core/text/text_manager.h"
#include "progression/progression_services.h"
#include "progression/quest_manager.h"
#include "progression/view/quest_arena_unlocked_controller.h"
#include "progression/view/quest_button.h"
#include "progression/view/quest_complete_controller.h"
#include "progression/view/quest_objective_ui.h"
#include "progression/view/quest_objectives_ui.h"
#include "progression/view/quest_progress_controller.h"
#include "progression/view/quest_view_templates.h"
#include "progression/view/reward_quest.h"
#include "progression/view/reward_views.h"
#include "core/content/card_pack_definition.h"
#include "progression/view/quests_ui.h"
#include "progression/view/reward_view_test_fixture.h"
#include "shell/factory_popups.h"
#include "shell/menus/menu_hooks.h"
#include "shell/audio_widgets.h"
#include "shell/view_type.h"
#include "ui/progress_bar_ui.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"
#include "core/content/campaign.h"

namespace qm {
namespace {

using nlohmann::json;

// The totals are what the progress texts are checked against: q_win gives "0/10" and q_play "5/3".
// Only q_win and q_play carry a reward, and q_week is the one weekly quest, so it is the one that
// shows a time label.
constexpr const char* kQuests = R"([
  {"idString":"q_win","questType":"OBJECTIVE","descriptionKey":"quest_win_desc",
   "reward":{"resources":{"Gold":40}},"objectives":[{"id":"1","total":10}]},
  {"idString":"q_play","questType":"OBJECTIVE","descriptionKey":"quest_play_desc",
   "reward":{"resources":{"Gold":10}},"objectives":[{"id":"1","total":3}]},
  {"idString":"q_cast","questType":"OBJECTIVE","descriptionKey":"quest_cast_desc",
   "objectives":[{"id":"1","total":5}]},
  {"idString":"q_new","questType":"OBJECTIVE","descriptionKey":"quest_new_desc",
   "objectives":[{"id":"1","total":2}]},
  {"idString":"q_week","questType":"WEEKLY","descriptionKey":"quest_week_desc",
   "objectives":[{"id":"1","total":7}]}])";

// The first id names the user's own copy and the second the definition in kQuests. The single
// objective uses id "1", as the definitions do. By default the quest is unseen, which makes a row
// start its delayed fade-in; tests about other things pass viewed as true.
std::shared_ptr<UserQuest> userQuest(const std::string& id, const std::string& questId,
                                     int progress = 0, bool viewed = false, bool completed = false) {
    auto quest = std::make_shared<UserQuest>();
    quest->idString = id;
    quest->questId = questId;
    quest->viewed = viewed;
    quest->completed = completed;
    auto objective = std::make_shared<UserQuestObjective>();
    objective->id = "1";
    objective->progress = progress;
    quest->objectives.push_back(objective);
    return quest;
}

class QuestScreenTest : public testing::RewardViewTest {
  protected:
    void SetUp() override {
        RewardViewTest::SetUp();
        setList("Quest", kQuests);
        setTexts({{"quest_win_desc", "Win 10 battles"},
                  {"quest_play_desc", "Play 3 battles"},
                  {"quest_cast_desc", "Cast 5 spells"},
                  {"quest_new_desc", "Fresh quest"},
                  {"quest_week_desc", "Weekly challenge"}});
        installProgression();
        // The manager's state is static, so it is cleared both here and in TearDown; otherwise the
        // quests or the queue of one test would show up in the next.
        QuestManager::reset();
        registerQuestViewTemplates();
        for (const char* clip : {"ui_quests_new", "ui_quests_refresh"})
            clips.add(clip);
        bus.addObserver(NotificationManager::NEXT_BATTLE_RESULT_STEP, nextStep);
        bus.addObserver(NotificationManager::REROLLED, rerolledEvent);
    }
    void TearDown() override {
        // The callbacks are members of this fixture and count into it, so they leave the bus
        // before the base class takes its world down.
        bus.removeObserver(NotificationManager::NEXT_BATTLE_RESULT_STEP, nextStep);
        bus.removeObserver(NotificationManager::REROLLED, rerolledEvent);
        // The loading flag is global. Left on, it would hold every later collection in its wait
        // loop.
        FactoryPopups::setShowingLoadingGame(false);
        RewardViewTest::TearDown();
        QuestManager::reset();
        uninstallProgression();
    }

    static void setQuests(std::vector<std::shared_ptr<UserQuest>> quests) {
        QuestManager::updateQuests(std::make_shared<QuestManager::Quests>(std::move(quests)));
    }

    // Builds a row from the real template and fills it directly, without a list around it. No
    // timer action is passed, so a countdown that ends in such a row has no effect outside it.
    QuestObjectiveUI* row(std::shared_ptr<UserQuest> quest, int pos,
                          QuestObjectiveUI::RowAction onRemoved = nullptr) {
        engine::GameObject* go = world.engine.instantiate(kQuestObjectiveTemplate, world.canvas);
        auto* ui = go->getComponent<QuestObjectiveUI>();
        ui->init(std::move(quest), pos, nullptr, std::move(onRemoved));
        return ui;
    }

    static float alpha(QuestObjectiveUI* row) { return row->canvasGroup()->alpha; }
    static std::string description(QuestObjectiveUI* row) {
        return row->_textDescription->text();
    }
    // Both signs of an available reroll must agree: the button accepts presses and shows the
    // unlocked sprite. A row with only one of them counts as locked.
    static bool rerollOn(QuestObjectiveUI* row) {
        const auto* image = row->_reloadButton->gameObject().getComponent<engine::Image>();
        return row->_reloadButton->enabled() && image->sprite() == row->_reloadSp;
    }

    // The backend messages written so far, by name, with their keys.
    std::vector<json> backend() {
        // Pending messages are flushed first, so a message sent in the current frame is included.
        // The written list is not cleared here, so each call returns the messages from the start
        // of the test, and a repeated comparison also proves that nothing was sent in between.
        flush();
        std::vector<json> out;
        for (const auto& text : written)
            if (const auto frame = json::parse(text); frame.value("message", "") == "backendMessage")
                out.push_back(frame["content"]);
        return out;
    }
    std::vector<std::string> backendNames() {
        std::vector<std::string> out;
        for (const auto& content : backend())
            out.push_back(content.value("message", ""));
        return out;
    }

    // Returns the logged manager calls that begin with the prefix, in call order, so a test can
    // ignore unrelated calls. Tests that count calls clear the log first.
    static std::vector<std::string> calls(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& line : ManagerCallLog::calls())
            if (line.starts_with(prefix))
                out.push_back(line);
        return out;
    }

    // The counters are declared before the callbacks that raise them, and the callbacks are
    // members so that the same objects can be given to addObserver and removeObserver.
    int nextSteps = 0;
    int rerolls = 0;
    NotificationCallback nextStep{[this](const std::any&) { ++nextSteps; }};
    NotificationCallback rerolledEvent{[this](const std::any&) { ++rerolls; }};
};

// Three unseen quests go into rows 0 to 2, and the alphas are sampled while the fades overlap. At
// 1.3 s row 0 has finished (0.2 + 1 = 1.2 s), row 1 is 0.7 s into its fade at about 0.73, and row
// 2 is 0.3 s in at about 0.37.
TEST_F(QuestScreenTest, NewQuestsFadeInOneAfterAnotherAndAreMarkedViewed) {
    setQuests({userQuest("u0", "q_win"), userQuest("u1", "q_play"), userQuest("u2", "q_cast")});
    std::vector<QuestObjectiveUI*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(row(QuestManager::getQuests()[i], i));
    EXPECT_EQ(description(rows[0]), "Win 10 battles");
    EXPECT_EQ(rows[0]->_progressBar->_textFill->text(), "0/10");

    // Fade-ins start at pos x 0.4 + 0.2 s: 0.2, 0.6 and 1.0 s, each 0.1 -> 1 over 1 s.
    struct Case {
        const char* name;
        double at;
        std::vector<float> alphas;  // -1: strictly between 0.1 and 1
    };
    const Case cases[] = {
        {.name = "all hidden at first", .at = 0.1, .alphas = {0.f, 0.f, 0.f}},
        {.name = "the first fading", .at = 0.4, .alphas = {-1.f, 0.f, 0.f}},
        {.name = "the second fading", .at = 0.8, .alphas = {-1.f, -1.f, 0.f}},
        {.name = "the first done, the third fading", .at = 1.3, .alphas = {1.f, -1.f, -1.f}},
        {.name = "all shown", .at = 2.2, .alphas = {1.f, 1.f, 1.f}},
    };
    double now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases give times from the start, while advance takes a step, so the time already
        // passed is subtracted.
        advance(c.at - now);
        now = c.at;
        for (int i = 0; i < 3; ++i) {
            if (c.alphas[i] < 0) {
                // The lower bound has a small tolerance because a fade starts exactly at 0.1, and
                // rounding may put the value slightly under it.
                EXPECT_GT(alpha(rows[i]), 0.1f - 1e-4f) << "row " << i;
                EXPECT_LT(alpha(rows[i]), 1.f) << "row " << i;
            } else {
                EXPECT_NEAR(alpha(rows[i]), c.alphas[i], 1e-4) << "row " << i;
            }
        }
    }
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_quests_new", "ui_quests_new", "ui_quests_new"}));
    // One message per quest in row order shows that the marking follows the staggered fade-ins.
    // The keys carry the user quest's id, not the definition's.
    EXPECT_EQ(backend(), (std::vector<json>{{{"message", "MarkUserQuestViewed"}, {"userQuestId", "u0"}},
                                            {{"message", "MarkUserQuestViewed"}, {"userQuestId", "u1"}},
                                            {{"message", "MarkUserQuestViewed"}, {"userQuestId", "u2"}}}));
    for (const auto& quest : QuestManager::getQuests())
        EXPECT_TRUE(quest->viewed);
}

// Row 2 would wait 2 x 0.4 + 0.2 = 1.0 s, so after 2 s the task has run past its delay. Silence at
// that point proves that a viewed quest leaves before the effect, the sound and the message,
// rather than that they are still to come.
TEST_F(QuestScreenTest, AViewedQuestShowsAtOnceWithoutEffectSoundOrFrame) {
    setQuests({userQuest("u0", "q_win", 4, true)});
    QuestObjectiveUI* r = row(QuestManager::getQuests()[0], 2);
    EXPECT_FLOAT_EQ(alpha(r), 1.f);
    advance(2.0);
    EXPECT_FLOAT_EQ(alpha(r), 1.f);
    EXPECT_FALSE(r->_vfxNew->activeSelf());
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(backend().empty());
    EXPECT_EQ(r->_progressBar->_textFill->text(), "4/10");
}

// With a null quest init returns before it starts the new-quest task, so the second that passes
// must bring no message either.
TEST_F(QuestScreenTest, ARowGivenNoQuestHides) {
    QuestObjectiveUI* r = row(nullptr, 0);
    EXPECT_FALSE(r->gameObject().activeSelf());
    advance(1.0);
    EXPECT_TRUE(backend().empty());
}

// Follows one reroll from the press to the new quest's fade-in. The second row is there to show
// that its button locks although it was not pressed, and both quests are viewed so that no fade-in
// mixes with the fade-out.
TEST_F(QuestScreenTest, ARerollFadesOutWaitsForTheServerAndFillsTheSameRow) {
    setQuests({userQuest("u0", "q_win", 0, true), userQuest("u1", "q_play", 0, true)});
    QuestObjectiveUI* first = row(QuestManager::getQuests()[0], 0);
    QuestObjectiveUI* second = row(QuestManager::getQuests()[1], 1);
    ASSERT_TRUE(rerollOn(first));
    ASSERT_TRUE(rerollOn(second));

    first->_reloadButton->press();
    EXPECT_EQ(rerolls, 1);
    // The request names the definition, q_win, whereas the message that marks a quest as viewed
    // names the user's copy, such as u0.
    EXPECT_EQ(backend(), (std::vector<json>{{{"message", "RerollQuest"}, {"questId", "q_win"}}}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"ui_quests_refresh"});
    EXPECT_TRUE(first->_vfxReRoll->activeSelf());
    for (QuestObjectiveUI* r : {first, second})
        EXPECT_FALSE(rerollOn(r)) << "one reroll only: every row's button locks";

    advance(0.5);
    // Halfway through the 1 s fade-out the alpha is 1 - 0.9 x 0.5 = 0.55. The tolerance allows for
    // the frame on which the tween started.
    EXPECT_NEAR(alpha(first), 0.55f, 0.03f);
    EXPECT_FALSE(first->_loading->activeSelf());
    // The total is now 1.06 s, just past the fade-out and past the wait before the loading object
    // appears.
    advance(0.56);
    EXPECT_NEAR(alpha(first), 0.1f, 1e-4);
    EXPECT_TRUE(first->_loading->activeSelf()) << "the loading shows after 1 s";
    advance(3.0);
    EXPECT_TRUE(first->_loading->activeSelf()) << "and stays until the reply";
    EXPECT_EQ(description(first), "Win 10 battles");

    // The reply names only the new quest, so the session's list is given that quest before the
    // answer arrives.
    DataStore::session().UpdateOrAddData(std::make_shared<QuestManager::Quests>(
        QuestManager::Quests{userQuest("u9", "q_new"), userQuest("u1", "q_play", 0, true)}));
    answer(writtenIds.back(), {{"message", "RerollQuestResult"},
                               {"newQuest", {{"idString", "u9"}, {"questId", "q_new"}}}});
    step(2);
    EXPECT_EQ(description(first), "Fresh quest");
    EXPECT_EQ(first->_userQuest->idString, "u9");
    EXPECT_FALSE(first->_loading->activeSelf());
    // The refill runs init, which sets the button from the daily allowance; the row has to be
    // locked again after it.
    EXPECT_FALSE(rerollOn(first));
    EXPECT_EQ(first->_pos, 0);
    // The refilled row uses position 0, so the fade ends 0.2 + 1 = 1.2 s after the refill and 1.5
    // s is enough. u9 was created as unseen, which is why it is marked afterwards.
    advance(1.5);
    EXPECT_NEAR(alpha(first), 1.f, 1e-4) << "the new quest fades in";
    EXPECT_EQ(backendNames().back(), "MarkUserQuestViewed");
}

// The row leaves while its reply is pending, so its onDestroy clears the reply callback. The
// answer must then reach the quest list without touching the destroyed row.
TEST_F(QuestScreenTest, ARowDestroyedBeforeTheRerollReplyIsNeverCalled) {
    setQuests({userQuest("u0", "q_win", 0, true)});
    QuestObjectiveUI* r = row(QuestManager::getQuests()[0], 0);
    r->onClickReRoll();
    ASSERT_EQ(backendNames(), std::vector<std::string>{"RerollQuest"});
    engine::Ref<QuestObjectiveUI> ref(r);
    engine::Object::destroy(&r->gameObject());
    step();
    // The destruction takes effect during the step, and an empty Ref confirms it before the reply
    // is sent.
    ASSERT_FALSE(ref);
    DataStore::session().UpdateOrAddData(
        std::make_shared<QuestManager::Quests>(QuestManager::Quests{userQuest("u9", "q_new")}));
    answer(writtenIds.back(), {{"message", "RerollQuestResult"},
                               {"newQuest", {{"idString", "u9"}, {"questId", "q_new"}}}});
    step(3);
    ASSERT_EQ(QuestManager::getQuests().size(), 1u);
    EXPECT_EQ(QuestManager::getQuests()[0]->idString, "u9") << "the list still takes the reply";
}

// The counterpart of the previous test: a row that did not ask for the reroll is destroyed, and
// its onDestroy must not clear the callback of the row that did.
TEST_F(QuestScreenTest, AnotherRowsEndLeavesAPendingRerollAlone) {
    setQuests({userQuest("u0", "q_win", 0, true), userQuest("u1", "q_play", 0, true)});
    QuestObjectiveUI* waiting = row(QuestManager::getQuests()[0], 0);
    QuestObjectiveUI* other = row(QuestManager::getQuests()[1], 1);
    waiting->onClickReRoll();
    ASSERT_EQ(backendNames(), std::vector<std::string>{"RerollQuest"});
    engine::Object::destroy(&other->gameObject());
    // 1.1 s takes the waiting row past its fade-out, so it is already waiting on the flag when the
    // answer arrives and refills within the next steps.
    advance(1.1);
    DataStore::session().UpdateOrAddData(
        std::make_shared<QuestManager::Quests>(QuestManager::Quests{userQuest("u9", "q_new")}));
    answer(writtenIds.back(), {{"message", "RerollQuestResult"},
                               {"newQuest", {{"idString", "u9"}, {"questId", "q_new"}}}});
    step(2);
    EXPECT_EQ(waiting->_userQuest->idString, "u9") << "the waiting row still gets its quest";
    EXPECT_FALSE(waiting->_loading->activeSelf());
}

TEST_F(QuestScreenTest, TheRerollImageFollowsTheDailyAllowance) {
    auto history = std::make_shared<UserQuestHistory>();
    // A reroll made at the current moment uses up today's allowance, so a freshly filled row must
    // come up locked without any press.
    history->lastObjectiveQuestReroll = DateUtils::toUnixMilliseconds(DateUtils::localNow());
    DataStore::session().UpdateOrAddData(history);
    setQuests({userQuest("u0", "q_win", 0, true)});
    EXPECT_FALSE(rerollOn(row(QuestManager::getQuests()[0], 0)));
}

// Compares a completed row with an open one and then walks through the collection. The completed
// quest first waits behind the loading popup; from the step after it closes, the request is due at
// 0.2 s and the removal at 2.3 s.
TEST_F(QuestScreenTest, ACompletedQuestIsCollectedThenTheRowLeaves) {
    // The collected quest carries a gold reward, so the session gets a resource record that it can
    // be credited to.
    DataStore::session().UpdateOrAddData(std::make_shared<UserResources>());
    setQuests({userQuest("u0", "q_win", 10, true, true), userQuest("u1", "q_play", 1, true)});
    std::vector<QuestObjectiveUI*> removed;
    auto onRemoved = [&](QuestObjectiveUI* r) { removed.push_back(r); };
    QuestObjectiveUI* done = row(QuestManager::getQuests()[0], 0, onRemoved);
    QuestObjectiveUI* open = row(QuestManager::getQuests()[1], 1, onRemoved);
    engine::Ref<QuestObjectiveUI> doneRef(done);

    EXPECT_FALSE(open->checkPlayClaimAnim());
    FactoryPopups::setShowingLoadingGame(true);
    EXPECT_TRUE(done->checkPlayClaimAnim());
    advance(1.0);
    EXPECT_TRUE(backend().empty()) << "waits while the game-loading popup shows";
    FactoryPopups::setShowingLoadingGame(false);
    step();
    EXPECT_FALSE(rerollOn(done));
    // 0.18 s is just short of the first delay and the next 0.06 s passes it, which brackets the
    // request at 0.2 s.
    advance(0.18);
    EXPECT_TRUE(backend().empty());
    advance(0.06);
    EXPECT_EQ(backendNames(), std::vector<std::string>{"CollectAllQuest"});
    EXPECT_TRUE(done->_userQuest->collected);
    // Another 2.0 s gives about 2.24 s, still before the removal at 2.3 s; the following 0.2 s
    // passes it.
    advance(2.0);
    EXPECT_TRUE(removed.empty());
    advance(0.2);
    // The callback receives the row that was collected, and only that one: the open row's task
    // ended at its completed check and never called back.
    EXPECT_EQ(removed, std::vector<QuestObjectiveUI*>{done});
    step();
    EXPECT_FALSE(doneRef) << "the row destroyed itself";
    EXPECT_FALSE(done == nullptr);
    EXPECT_EQ(backendNames(), std::vector<std::string>{"CollectAllQuest"}) << "collected once";
}

TEST_F(QuestScreenTest, ACollectedQuestsRewardCountsUpToTheHeadersAmountNotPastIt) {
    // The header already shows the session's gold once the collection credited it: 250 + 40.
    auto resources = std::make_shared<UserResources>();
    resources->resources["Gold"] = 250;
    DataStore::session().UpdateOrAddData(resources);
    // The header already starts at 290, the amount after the credit. If the arriving gold added
    // its 40 again, the header would show 330.
    testing::HeaderItemDouble& gold = headerItem("Gold", {0.f, 500.f}, 290);
    setQuests({userQuest("u0", "q_win", 10, true, true)});
    QuestObjectiveUI* done = row(QuestManager::getQuests()[0], 0);
    ASSERT_TRUE(done->checkPlayClaimAnim());
    // The reward animation starts 0.3 s into the collection, so the remaining 1.2 s are for the
    // gold to reach the header. The row itself still exists at that point.
    advance(1.5);
    EXPECT_EQ(resources->resources["Gold"], 290) << "credited by the collection";
    EXPECT_EQ(gold.arrivals, 1) << "the gold flew";
    EXPECT_EQ(gold.shown, 290) << "counted once, by the session";
}

class QuestPopupTest : public QuestScreenTest {
  protected:
    QuestObjectivesUI* popup() {
        engine::GameObject* go = world.engine.instantiate(kQuestLoginPopup, world.canvas);
        // The step lets the controller's start run, which fills the rows; before it the popup
        // would still be empty.
        step();
        return go->getComponent<QuestObjectivesUI>();
    }
};

// Each case opens a new popup on a different quest list. In the second one the completed u0 is
// filtered out, so u1 and u2 move up a row, the third row hides and the come-back panel shows
// because two quests are fewer than three rows.
TEST_F(QuestPopupTest, RowsShowTheOpenObjectivesAndTheComebackPanelWhenShort) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<UserQuest>> quests;
        std::vector<std::string> rows;  // "" for a hidden row
        std::string weekly;
        bool comeback;
    };
    const Case cases[] = {
        {.name = "three open objectives",
         .quests = {userQuest("u0", "q_win", 0, true), userQuest("u1", "q_play", 0, true),
                    userQuest("u2", "q_cast", 0, true), userQuest("u3", "q_week", 0, true)},
         .rows = {"u0", "u1", "u2"},
         .weekly = "u3",
         .comeback = false},
        {.name = "a completed objective leaves its row",
         .quests = {userQuest("u0", "q_win", 10, true, true), userQuest("u1", "q_play", 0, true),
                    userQuest("u2", "q_cast", 0, true)},
         .rows = {"u1", "u2", ""},
         .weekly = "",
         .comeback = true},
        {.name = "no quests", .quests = {}, .rows = {"", "", ""}, .weekly = "", .comeback = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log per case makes the later count of one landing call apply to this popup
        // alone.
        ManagerCallLog::clear();
        setQuests(c.quests);
        QuestObjectivesUI* list = popup();
        for (int i = 0; i < 3; ++i) {
            QuestObjectiveUI* r = list->_objectivesQuests[i].get();
            if (c.rows[i].empty()) {
                EXPECT_FALSE(r->gameObject().activeSelf()) << "row " << i;
            } else {
                ASSERT_TRUE(r->gameObject().activeSelf()) << "row " << i;
                EXPECT_EQ(r->_userQuest->idString, c.rows[i]);
            }
        }
        EXPECT_EQ(list->_weekQuests->gameObject().activeSelf(), !c.weekly.empty());
        if (!c.weekly.empty()) {
            EXPECT_EQ(list->_weekQuests->_userQuest->idString, c.weekly);
            // The label is active only for a weekly quest, so this also confirms that the weekly
            // row passed its quest on to the timer.
            EXPECT_TRUE(list->_weekQuests->_textTimeLeft->gameObject().activeSelf());
        }
        EXPECT_EQ(list->_objectiveComeback->gameObject().activeSelf(), c.comeback);
        EXPECT_EQ(calls("TutorialEventsHandler.onLandOnQuests").size(), 1u);
        engine::Object::destroy(&list->gameObject());
        step();
    }
}

// The middle row is used, so the locks have to reach a row before it and a row after it. No answer
// is needed, as the lock follows the press and not the reply.
TEST_F(QuestPopupTest, AnObjectiveRerollLocksEveryObjectiveRow) {
    setQuests({userQuest("u0", "q_win", 0, true), userQuest("u1", "q_play", 0, true),
               userQuest("u2", "q_cast", 0, true)});
    QuestObjectivesUI* list = popup();
    list->_objectivesQuests[1]->onClickReRoll();
    for (auto& r : list->_objectivesQuests)
        EXPECT_FALSE(rerollOn(r.get()));
}

TEST_F(QuestPopupTest, TheComebackPanelCountsToTheNextObjectiveQuest) {
    // A fixed clock keeps the time left constant while the simulated time advances, so the
    // expected text can be exact.
    DateUtils::setClock([] { return std::int64_t{1'800'000'000'000}; });
    UserLoginStatus::clientServerTimeDifference = TimeSpan::fromSeconds(60);
    // The last quest was added one hour ago, 3'600'000 ms. The deadline is one day after that,
    // leaving 23 hours, and the 60 s of server difference bring the label down to 22 h 59 min.
    const std::int64_t added = DateUtils::toUnixMilliseconds(DateUtils::localNow()) - 3'600'000;
    auto history = std::make_shared<UserQuestHistory>();
    history->lastObjectiveQuestAdded = added;
    DataStore::session().UpdateOrAddData(history);
    setQuests({});
    QuestObjectivesUI* list = popup();
    QuestTimeLeftTomorrowUI* label = list->_objectiveComeback->_timeNext.get();
    EXPECT_EQ(DateUtils::toUnixMilliseconds(label->_timeFinish), added + 86'400'000);
    // The label needs some simulated time to write its text, although the fixed clock itself does
    // not move.
    advance(0.6);
    EXPECT_EQ(label->_timeText->text(), GeneralUtility::toTimeRemainingStringOnlyHMS(
                                            TimeSpan::fromSeconds(23 * 3600 - 60)))
        << "less the client/server difference";
    // The time difference and the clock are global, so both go back to their defaults for the
    // tests that follow.
    UserLoginStatus::clientServerTimeDifference = {};
    DateUtils::setClock(nullptr);
}

// With an added time of 0 the deadline lies in the past, so opening the popup is enough to end the
// countdown. The empty quest list matters too, because the come-back panel is shown only when rows
// are left over.
TEST_F(QuestPopupTest, ACountdownEndRefreshesUnderTheLoadingAndClosesOnTheReply) {
    auto history = std::make_shared<UserQuestHistory>();
    history->lastObjectiveQuestAdded = 0;  // long past: the countdown ends at once
    DataStore::session().UpdateOrAddData(history);
    setQuests({});
    popup();
    advance(0.55);
    EXPECT_TRUE(backend().empty()) << "the refresh waits 0.5 s";
    advance(0.5);
    EXPECT_EQ(backendNames(), std::vector<std::string>{"RefreshQuest"});
    // No answer is given, so the two extra seconds show that an ended countdown does not send its
    // request again while the first one is pending.
    advance(2.0);
    EXPECT_EQ(backendNames(), std::vector<std::string>{"RefreshQuest"}) << "one refresh";
}

class QuestProgressTest : public QuestScreenTest {
  protected:
    QuestProgressController* dialog() {
        engine::GameObject* go = world.engine.instantiate(kQuestProgressPopup, world.canvas);
        return go->getComponent<QuestProgressController>();
    }
    // Only the quest id is set, because the dialog looks the quest up by it and takes the progress
    // from the user's quest.
    static std::shared_ptr<QuestProgressData> data(const std::string& questId) {
        auto d = std::make_shared<QuestProgressData>();
        d->questId = questId;
        return d;
    }
    std::vector<QuestProgressUI*> entries(QuestProgressController* d) {
        return d->_content->getComponentsInChildren<QuestProgressUI>(true);
    }
};

// The list has a different order from the quest store and names one unknown quest, so the test
// covers the order, the null entry and the timing in one run.
TEST_F(QuestProgressTest, OneEntryPerQuestThenTheDialogExitsAndPostsOnce) {
    setQuests({userQuest("u0", "q_win", 3, true), userQuest("u1", "q_play", 5, true)});
    engine::LogCapture log;
    QuestProgressController* d = dialog();
    d->init({data("q_play"), data("q_gone"), data("q_win")});
    const auto shown = entries(d);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->_textDescription->text(), "Play 3 battles");
    // The text shows the raw progress, 5 of 3, while the filled part of the bar stops at 1.
    EXPECT_EQ(shown[0]->_progressBar->_textFill->text(), "5/3");
    EXPECT_FLOAT_EQ(shown[0]->_progressBar->_imageFill->fillAmount(), 1.f) << "the bar clamps";
    EXPECT_FALSE(shown[1]->_userQuest);
    EXPECT_EQ(shown[2]->_textDescription->text(), "Win 10 battles");
    int nullLines = 0;
    for (const auto& e : log.entries())
        nullLines += e.line.find("QuestProgressUI userQuest is null") != std::string::npos;
    EXPECT_EQ(nullLines, 1);

    // The checks fall at 2.9 s and 3.1 s, around the out animation at 3 s, and then at 3.4 s and
    // 3.5 s, around the exit. The last 4 s show that the step is posted no second time.
    advance(2.9);
    for (QuestProgressUI* e : shown)
        EXPECT_NE(e->gameObject().getComponent<engine::anim::Animator>()->currentState().name,
                  QuestProgressUI::OUT_STATE);
    advance(0.2);
    for (QuestProgressUI* e : shown)
        EXPECT_EQ(e->gameObject().getComponent<engine::anim::Animator>()->currentState().name,
                  QuestProgressUI::OUT_STATE)
            << "the unknown quest's entry plays out too";
    advance(0.3);
    EXPECT_EQ(nextSteps, 0);
    advance(0.1);
    EXPECT_EQ(nextSteps, 1);
    advance(4.0);
    EXPECT_EQ(nextSteps, 1);
}

// With no entries there is no out animation to wait for, yet the exit timer still has to run.
// Otherwise the battle result steps would stop at this dialog.
TEST_F(QuestProgressTest, AnEmptyListStillClosesAndPostsOnce) {
    QuestProgressController* d = dialog();
    d->init({});
    EXPECT_TRUE(entries(d).empty());
    advance(3.4);
    EXPECT_EQ(nextSteps, 0);
    advance(0.2);
    EXPECT_EQ(nextSteps, 1);
}

TEST_F(QuestProgressTest, TheCompletionDialogExitsOnAPressAndOpensTheNextQueued) {
    setQuests({userQuest("u0", "q_win", 10, true, true), userQuest("u1", "q_play", 3, true, true)});
    engine::GameObject* go = world.engine.instantiate(kQuestCompletePopup, world.canvas);
    auto* dialog = go->getComponent<QuestCompleteController>();
    dialog->initQuestRow(QuestManager::getQuests()[0], 0);
    EXPECT_EQ(description(dialog), "Win 10 battles");
    // The second quest is queued as complete before the press, so closing the dialog has another
    // completion to show. The log is cleared after queueing, which leaves only calls caused by the
    // press.
    QuestManager::ProgressList queued{data("q_play")};
    queued[0]->complete = true;
    QuestManager::addCompleteQuestsToShow(&queued);
    ManagerCallLog::clear();
    go->getComponentInChildren<engine::Button>()->press();
    step(2);
    EXPECT_EQ(calls("ViewManager.openView(QUEST_COMPLETE)").size(), 1u);
}

class QuestsArenaTest : public QuestScreenTest {
  protected:
    QuestsUI* panel() {
        engine::GameObject* go = world.engine.instantiate(kQuestsArenaPanel, world.canvas);
        step();
        return go->getComponent<QuestsUI>();
    }
    static std::vector<std::string> rowIds(QuestsUI* p) {
        std::vector<std::string> out;
        // A collected row destroys itself, and its Ref then reads as empty. Writing "gone" makes a
        // row that left without being taken out of the list visible in the comparison.
        for (auto& r : p->_quests)
            out.push_back(r ? r->_userQuest->idString : "gone");
        return out;
    }
};

// Four quests cover the choice: u0 is completed but not collected and stays, u1 is open and stays,
// u2 is collected and goes, and the weekly u3 is not shown in this panel.
TEST_F(QuestsArenaTest, CompletedQuestsStayUntilCollected) {
    setQuests({userQuest("u0", "q_win", 10, true, true), userQuest("u1", "q_play", 1, true),
               userQuest("u2", "q_cast", 5, true, true), userQuest("u3", "q_week", 0, true)});
    QuestManager::getQuests()[2]->collected = true;
    QuestsUI* p = panel();
    EXPECT_EQ(rowIds(p), (std::vector<std::string>{"u0", "u1"}));
    EXPECT_FALSE(p->_emptyQuests->activeSelf());
    for (auto& r : p->_quests)
        EXPECT_EQ(r->gameObject().parent(), p->_content.get());
}

TEST_F(QuestsArenaTest, TheEmptyStateCountsDownAndItsEndRefreshesOnce) {
    auto history = std::make_shared<UserQuestHistory>();
    history->lastObjectiveQuestAdded = 0;  // long past: the countdown ends at once
    DataStore::session().UpdateOrAddData(history);
    setQuests({});
    QuestsUI* p = panel();
    EXPECT_TRUE(p->_quests.empty());
    EXPECT_TRUE(p->_emptyQuests->activeSelf());
    EXPECT_EQ(p->_emptyQuests->find("NoQuests")->getComponent<engine::Text>()->text(),
              TextManager::getText("quests_none_left"));
    EXPECT_EQ(p->timer->endTime, QuestManager::getNextQuestTime());
    // An added time of 0 puts the end in the past, so the countdown is over within the first step,
    // and the 0.5 s wait is measured from there.
    EXPECT_TRUE(p->finishedNewQuestsTimer) << "the countdown ended";
    advance(0.45);
    EXPECT_TRUE(backend().empty()) << "the refresh waits 0.5 s";
    advance(0.1);
    EXPECT_EQ(backendNames(), std::vector<std::string>{"RefreshQuest"});

    // The reply brings no quest: the empty state counts again, and no second refresh is made.
    answerLast("RefreshQuest");
    // The history has not changed, so the new countdown is again past its end. Two seconds without
    // another message show that this does not turn into a loop of refreshes.
    advance(2.0);
    EXPECT_EQ(backendNames(), std::vector<std::string>{"RefreshQuest"});
}

TEST_F(QuestsArenaTest, TheRefreshRebuildsTheRows) {
    auto history = std::make_shared<UserQuestHistory>();
    DataStore::session().UpdateOrAddData(history);
    setQuests({});
    QuestsUI* p = panel();
    // The end of the countdown is called directly, so the test depends on the refresh and not on
    // the clock. The 0.6 s cover the 0.5 s wait before the request.
    p->onFinishNewQuestsTime();
    advance(0.6);
    ASSERT_EQ(backendNames(), std::vector<std::string>{"RefreshQuest"});
    // The new quests are stored before the answer, because the rows are rebuilt from the session's
    // list when the answer comes.
    DataStore::session().UpdateOrAddData(std::make_shared<QuestManager::Quests>(
        QuestManager::Quests{userQuest("u5", "q_new"), userQuest("u6", "q_play")}));
    answerLast("RefreshQuest");
    step();
    EXPECT_EQ(rowIds(p), (std::vector<std::string>{"u5", "u6"}));
    EXPECT_FALSE(p->_emptyQuests->activeSelf());
}

// Rows 0 and 2 can be claimed and row 1 cannot. A row locks its reroll button as soon as its
// collection starts, so the tests use the button as the sign of a start.
TEST_F(QuestsArenaTest, ClaimAnimationsPlayApartThenTheActionFollows) {
    DataStore::session().UpdateOrAddData(std::make_shared<UserResources>());
    setQuests({userQuest("u0", "q_win", 10, true, true), userQuest("u1", "q_play", 1, true),
               userQuest("u2", "q_cast", 5, true, true)});
    QuestsUI* p = panel();
    QuestObjectiveUI* second = p->_quests[2].get();
    int done = 0;
    p->playClaimAnims([&] { ++done; });
    EXPECT_FALSE(rerollOn(p->_quests[0].get())) << "the first collection starts at once";
    EXPECT_TRUE(rerollOn(p->_quests[1].get())) << "an open quest plays nothing";
    advance(0.78);
    EXPECT_TRUE(rerollOn(second));
    advance(0.04);
    EXPECT_FALSE(rerollOn(second)) << "the second starts 0.8 s after the first";
    // The time is now 0.82 + 2.26 = 3.08 s; the action is due at 0.8 + 2.3 = 3.1 s, which the next
    // 0.04 s passes.
    advance(2.26);
    EXPECT_EQ(done, 0);
    advance(0.04);
    EXPECT_EQ(done, 1) << "2.3 s after the second start";
    advance(1.0);
    EXPECT_EQ(rowIds(p), std::vector<std::string>{"u1"}) << "the collected rows left";
    // Two rows were claimed but a single request was sent: the message collects the completed
    // quests together.
    EXPECT_EQ(backendNames(), std::vector<std::string>{"CollectAllQuest"});

    int none = 0;
    p->playClaimAnims([&] { ++none; });
    EXPECT_EQ(none, 1) << "without a claim the action runs at once";
}

class QuestButtonTest : public QuestScreenTest {
  protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        std::string missions;
        // Builds ten missions with the ids 1 to 10; the comma goes before each one but the first,
        // so the text stays valid JSON.
        for (int i = 1; i <= 10; ++i)
            missions += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
        setList("Campaign", std::string(R"([{"idString":")") + std::string(QuestManager::FIRST_CAMPAIGN_ID) +
                                R"(","name":"Virode ro Zazizar","itemType":"Campaign","missions":[)" +
                                missions + "]}]");
        setTexts({{"tooltip_quests_locked_on_first_campaign", "Win the first campaign"},
                  {"tooltip_quests", "Your quests"}});
        for (const char* clip : {QuestButton::UNLOCK_SOUND, QuestButton::UNLOCK_LOOP, "ui_gen_locked"})
            clips.add(clip);
        // The hook reads hintViewed when it is called, so a test can change the member after
        // SetUp. Only the "quest" hint can count as seen.
        UiHooks::current().isHintAlreadyViewed = [this](const std::string& hint) {
            return hint == "quest" && hintViewed;
        };
    }
    void TearDown() override {
        // The view hooks and the UI hooks are global, and one of them holds a pointer to this
        // fixture, so they are put back before the base class is torn down.
        uninstallRewardViews();
        UiHooks::restoreDefaults();
        QuestScreenTest::TearDown();
    }
    // Stores progress for the unlocking mission. Without this record the button counts as locked,
    // which is the starting state of each test here.
    static void unlock() {
        auto progress = std::make_shared<UserCampaignProgression>();
        progress->missions = {{std::to_string(QuestManager::UNLOCK_MISSION_ID), 2}};
        DataStore::session().UpdateOrAddData(progress);
    }
    QuestButton* button() {
        engine::GameObject* go = world.engine.instantiate(kQuestButtonTemplate, world.canvas);
        step();
        return go->getComponent<QuestButton>();
    }
    static bool shown(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }

    bool hintViewed = false;
};

TEST_F(QuestButtonTest, LockedUntilQuestsUnlock) {
    QuestButton* b = button();
    EXPECT_FALSE(b->_button->interactable);
    EXPECT_TRUE(shown(b->_locked));
    EXPECT_EQ(b->_tooltip->_id, "tooltip_quests_locked_on_first_campaign");
    EXPECT_EQ(b->_tooltip->_text, "Win the first campaign");
    EXPECT_EQ(b->getComponent<ButtonAudio>()->onClickAudio, "ui_gen_locked");
    EXPECT_FALSE(shown(b->_unlockVFX));
    advance(1.5);
    EXPECT_TRUE(sounds().empty());

    unlock();
    // Storing the progress does not update a visible button by itself; switching the object off
    // and on makes it look at the lock again.
    b->gameObject().setActive(false);
    b->gameObject().setActive(true);
    EXPECT_TRUE(b->_button->interactable) << "the lock is looked at again on each enable";
    EXPECT_FALSE(shown(b->_locked));
    EXPECT_EQ(b->_tooltip->_text, "Your quests");
    EXPECT_EQ(b->getComponent<ButtonAudio>()->onClickAudio, "ui_gen_big_click");
}

TEST_F(QuestButtonTest, TheUnlockPlaysWhileTheMarkIsSet) {
    unlock();
    // The mark makes the button start with its lock still shown although quests are unlocked, so
    // the player sees the lock open.
    QuestManager::setJustUnlocked();
    QuestButton* b = button();
    EXPECT_TRUE(shown(b->_locked));
    // The start is due at 0.85 s and lies between the checks at 0.82 s and 0.88 s. The lock goes
    // 0.25 s later, at 1.10 s, between the checks at 1.08 s and 1.14 s.
    advance(0.82);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(shown(b->_unlockVFX));
    advance(0.06);
    EXPECT_EQ(sounds(), (std::vector<std::string>{QuestButton::UNLOCK_SOUND, QuestButton::UNLOCK_LOOP}));
    EXPECT_TRUE(shown(b->_unlockVFX));
    EXPECT_TRUE(shown(b->_unlockExplotionsVFX));
    EXPECT_TRUE(shown(b->_locked));
    advance(0.2);
    EXPECT_TRUE(shown(b->_locked));
    advance(0.06);
    EXPECT_FALSE(shown(b->_locked)) << "0.85 s + 0.25 s";
    EXPECT_TRUE(shown(b->_unlockExplotionsVFX)) << "the burst stays";
    EXPECT_TRUE(audio->isLoopRegistered(QuestButton::UNLOCK_LOOP));

    b->gameObject().setActive(false);
    // The loop is not cut off on disabling but faded, so the check waits 1.2 s before it expects
    // the registration to be gone.
    advance(1.2);
    EXPECT_FALSE(audio->isLoopRegistered(QuestButton::UNLOCK_LOOP)) << "the loop fades out when disabled";
}

TEST_F(QuestButtonTest, TheGlowWaitsForTheQuestHint) {
    struct Case {
        const char* name;
        bool unlocked;
        bool hintViewed;
        bool glow;
    };
    const Case cases[] = {
        {.name = "unlocked, hint unseen", .unlocked = true, .hintViewed = false, .glow = true},
        {.name = "unlocked, hint seen", .unlocked = true, .hintViewed = true, .glow = false},
        {.name = "locked", .unlocked = false, .hintViewed = false, .glow = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The progress of the previous case would keep the button unlocked, so it is removed first
        // and stored again only where the case needs it.
        DataStore::session().RemoveData<UserCampaignProgression>();
        if (c.unlocked)
            unlock();
        hintViewed = c.hintViewed;
        clips.requests.clear();
        QuestButton* b = button();
        advance(1.5);
        EXPECT_EQ(shown(b->_unlockVFX), c.glow);
        // The just-unlocked mark is not set in these cases, so the glow may appear, but never the
        // burst that belongs to the unlocking itself.
        EXPECT_FALSE(shown(b->_unlockExplotionsVFX));
        EXPECT_EQ(sounds(), c.glow ? std::vector<std::string>{QuestButton::UNLOCK_LOOP}
                                   : std::vector<std::string>{});
        engine::Object::destroy(&b->gameObject());
        step();
    }
}

TEST_F(QuestButtonTest, TheHeaderRegistersItAndLeavingTheMenuHidesTheEffects) {
    unlock();
    QuestButton* b = button();
    // init registers the button as the shared instance and hides it. The static show then reaches
    // it through that instance.
    b->init();
    EXPECT_EQ(QuestButton::instance.get(), b);
    EXPECT_FALSE(b->gameObject().activeSelf());
    QuestButton::show(true);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_TRUE(shown(b->_unlockVFX));
    bus.postNotification(NotificationManager::EXITING_MAINMENU);
    EXPECT_FALSE(shown(b->_unlockVFX));
    EXPECT_FALSE(shown(b->_unlockExplotionsVFX));

    int opened = -1;
    UiHooks::current().goToDialog = [&](int type) { opened = type; };
    b->_button->press();
    EXPECT_EQ(opened, static_cast<int>(ViewType::QUEST_LOGIN));
}

TEST_F(QuestButtonTest, TheHeaderHookPlacesItUnderTheGloryPathButton) {
    unlock();
    installRewardViews();
    engine::GameObject* left = engine::UiFactory::object("Left", world.canvas, {600.f, 90.f});
    engine::GameObject* glory = engine::UiFactory::object("GloryPath", left, {140.f, 70.f});
    engine::UiFactory::place(*glory, {-80.f, 0.f}, {140.f, 70.f});
    MenuHooks::current().placeQuestButton(*left, *glory);
    QuestButton* b = QuestButton::instance.get();
    ASSERT_NE(b, nullptr) << "registered through init";
    EXPECT_EQ(b->gameObject().parent(), left);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "hidden until the header shows it";
    const engine::Vector2 at = b->gameObject().rectTransform()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, -80.f);
    // The offset starts with 35, half of the GloryPath button's height of 70. The sum is 115 below
    // it, while x is taken over unchanged.
    EXPECT_FLOAT_EQ(at.y, -(35.f + 60.f + 20.f));

    MenuHooks::current().showQuestButton(true);
    EXPECT_TRUE(b->gameObject().activeSelf());
    step();
    EXPECT_TRUE(b->_button->interactable);
    MenuHooks::current().showQuestButton(false);
    EXPECT_FALSE(b->gameObject().activeSelf());

    // After uninstalling, the same hook must reach the default again, which only writes its call
    // to the log.
    uninstallRewardViews();
    ManagerCallLog::clear();
    MenuHooks::current().placeQuestButton(*left, *glory);
    EXPECT_EQ(ManagerCallLog::calls(), std::vector<std::string>{"QuestButton.init()"})
        << "uninstalling puts the default back";
}

class QuestArenaUnlockedTest : public QuestScreenTest {
  protected:
    void SetUp() override {
        QuestScreenTest::SetUp();
        for (const char* clip : {"mus_menu", "mus_other", QuestArenaUnlockedController::MUSIC,
                                 QuestArenaUnlockedController::SHIMMER_LOOP})
            clips.add(clip);
        UiHooks::current().goToDialog = [this](int type) { opened.push_back(type); };
    }
    void TearDown() override {
        uninstallRewardViews();
        UiHooks::restoreDefaults();
        QuestScreenTest::TearDown();
    }
    engine::GameObject* dialog() {
        engine::GameObject* go = world.engine.instantiate(kQuestArenaUnlockedPopup, world.canvas);
        step();
        return go;
    }
    // Presses each button whose object has the given name. A wrong name presses nothing, so a test
    // notices it only through the effects it then misses.
    static void click(engine::GameObject* go, const std::string& name) {
        for (auto* b : go->getComponentsInChildren<engine::Button>())
            if (b->gameObject().name() == name)
                b->press();
    }
    std::vector<int> opened;
};

TEST_F(QuestArenaUnlockedTest, ItPlaysItsMusicAndGivesTheMenuMusicBack) {
    audio->PlayMusic("mus_menu", true);
    // Music loads separately from the request, so a track counts as playing only after its load is
    // finished and a step has run.
    clips.finishLoads();
    step();
    ASSERT_EQ(audio->getNameMusicPlaying(), "mus_menu");
    engine::GameObject* go = dialog();
    EXPECT_EQ(go->getComponent<QuestArenaUnlockedController>()->_nameMusicPlaying, "mus_menu");
    EXPECT_TRUE(audio->isLoopRegistered(QuestArenaUnlockedController::SHIMMER_LOOP));
    const auto heard = sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "mus_campaign_completed"), heard.end());
    // Another track starts while the dialog is open. The dialog must bring back the track it noted
    // on opening, mus_menu, and not the one playing when it closes.
    audio->PlayMusic("mus_other", true);  // another track meanwhile
    clips.finishLoads();
    step();
    ASSERT_EQ(audio->getNameMusicPlaying(), "mus_other");
    click(go, "Campaign");
    step();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(calls("MainMenuController").empty()) << "the campaign button only closes";
    clips.finishLoads();
    // Three seconds leave room for the shimmer loop to fade out and for the menu music to take
    // over.
    advance(3.0);
    EXPECT_FALSE(audio->isLoopRegistered(QuestArenaUnlockedController::SHIMMER_LOOP));
    EXPECT_EQ(audio->getNameMusicPlaying(), "mus_menu");
}

TEST_F(QuestArenaUnlockedTest, TheButtonsLeadOn) {
    struct Case {
        const char* button;
        std::vector<int> opened;
    };
    // Without a view manager there is no main menu: "Go" only closes.
    const Case cases[] = {
        {.button = "Go", .opened = {}},
        {.button = "GloryPath", .opened = {static_cast<int>(ViewType::GLORY_PATH)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        opened.clear();
        engine::GameObject* go = dialog();
        // The Ref empties when the dialog's object is destroyed, which is how the test sees that
        // the button closed it.
        engine::Ref<engine::GameObject> ref(go);
        click(go, c.button);
        step();
        EXPECT_FALSE(ref) << "the dialog closed";
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(QuestScreenTest, TheRewardBadgeShowsEachKindOfReward) {
    std::vector<std::string> loaded;
    // The hook only notes the name instead of loading a picture, so a case can tell a requested
    // sprite from one that the badge sets itself.
    UiHooks::current().setSprite = [&](const std::string& name, engine::Image*,
                                       std::function<void(engine::Image*)>, bool) {
        loaded.push_back(name);
    };
    auto pack = std::make_shared<CardPackDefinition>();
    pack->amountOfCards = 5;
    struct Case {
        const char* name;
        QuestRewardData data;
        bool withRewardImage;
        std::string title;      // "-" when hidden
        std::string ownSprite;  // the badge's own image
        std::vector<std::string> loaded;
        std::string cards;  // "-" when hidden
    };
    const Case cases[] = {
        {.name = "gold", .data = {RewardType::GOLD, "40", "", {}, nullptr}, .withRewardImage = true,
         .title = "40", .ownSprite = "gold", .loaded = {}, .cards = "-"},
        {.name = "silver", .data = {RewardType::SILVER, "15", "", {}, nullptr},
         .withRewardImage = true, .title = "15", .ownSprite = "silver", .loaded = {}, .cards = "-"},
        {.name = "craft essence", .data = {RewardType::CRAFT_ESSENCE, "3", "", {}, nullptr},
         .withRewardImage = true, .title = "3", .ownSprite = "craftEssence", .loaded = {},
         .cards = "-"},
        {.name = "a pack", .data = {RewardType::CARDPACK, "Core", "pack_core", {}, pack},
         .withRewardImage = true, .title = "Core", .ownSprite = "", .loaded = {"pack_core"},
         .cards = "5"},
        {.name = "a pack without its image part", .data = {RewardType::CARDPACK, "Core", "pack_core", {}, pack},
         .withRewardImage = false, .title = "", .ownSprite = "", .loaded = {}, .cards = "-"},
        {.name = "a card", .data = {RewardType::CARD, "", "", CardReference("c_wolf"), nullptr},
         .withRewardImage = true, .title = "-", .ownSprite = "", .loaded = {}, .cards = "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loaded.clear();
        engine::GameObject* go = engine::UiFactory::object("Badge", world.canvas);
        auto* own = go->addComponent<engine::Image>();
        auto* badge = go->addComponent<RewardQuest>();
        for (auto [sprite, name] : {std::pair{&badge->gold, "gold"}, {&badge->silver, "silver"},
                                    {&badge->craftEssence, "craftEssence"}}) {
            *sprite = std::make_shared<engine::Sprite>();
            (*sprite)->name = name;
        }
        badge->titulo = engine::UiFactory::text("Title", go, "");
        badge->cardsText = engine::UiFactory::text("Cards", go, "");
        // The card count starts hidden and the title visible but empty. A "-" for the cards
        // therefore means setup left them off, and an empty title means setup did not write one.
        badge->cardsText->gameObject().setActive(false);
        if (c.withRewardImage)
            badge->rewardImage = engine::UiFactory::image("Picture", go);
        badge->setup(c.data);
        EXPECT_EQ(badge->titulo->gameObject().activeSelf() ? badge->titulo->text() : "-", c.title);
        EXPECT_EQ(own->sprite() ? own->sprite()->name : "", c.ownSprite);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(badge->cardsText->gameObject().activeSelf() ? badge->cardsText->text() : "-", c.cards);
        if (c.data.type == RewardType::CARDPACK && c.withRewardImage) {
            // The badge was given a separate picture, but for a pack setup points rewardImage at
            // the image on the badge's own object.
            EXPECT_EQ(badge->rewardImage.get(), own) << "the badge's own image takes the picture";
            EXPECT_EQ(badge->sImgQuest, "pack_core");
        }
        engine::Object::destroy(go);
        step();
    }
    // The hook refers to the local list of loaded names, so it must be replaced before the test
    // returns. This fixture's TearDown does not do it.
    UiHooks::restoreDefaults();
}

}  // namespace
}  // namespace qm
