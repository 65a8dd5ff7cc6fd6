/*
 * Drives the packs screen and the pack counter through their public calls and checks what comes
 * out: frames for the server, lines noted by the engine's recorder, and the state of the objects.
 * A test sets the owned packs and hooks it needs, builds the screen or button, then moves time by
 * hand in frames of 0.05 s. Replies are given by answerLast(), so the test picks their moment.
 * Recorded lines pile up until cleared, which is why some tests clear them before the part they
 * judge.
 */
#include "market/packs/packs_controller.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/services/notification_manager.h"
#include "core/user/reward.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"
#include "market/packs/open_pack_animation.h"
#include "market/packs/open_pack_button.h"
#include "market/packs/pack_counter_ui.h"
#include "market/packs/pack_drag.h"
#include "market/packs/pack_selected_ui.h"
#include "market/packs/pack_services.h"
#include "market/packs/pack_ui.h"
#include "market/packs/packs_test_fixture.h"
#include "market/packs/packs_ui.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_hooks.h"
#include "shell/view_hooks.h"
#include "shell/view_type.h"

namespace qm {
namespace {

class PacksScreenTest : public testing::PacksTest {
  protected:
    // The one frame lets the screen's start() fill the list, so packs and hooks have to be set
    // before this call.
    PacksController* openScreen() {
        auto* root = world.engine.instantiate("Packs View", world.canvas);
        step(0.05);
        return root->getComponent<PacksController>();
    }
    // One string per entry in list order, such as "core 2", so that a single comparison covers
    // order, ids and counts.
    static std::vector<std::string> entries(PacksController& screen) {
        std::vector<std::string> out;
        for (auto& entry : screen._packs->_packs)
            out.push_back(entry->getPackDef()
                              ? entry->getId() + " " + std::to_string(entry->countPacks)
                              : "(no definition)");
        return out;
    }
    // The message's id is written as N; the comparison holds because frames() gives it in the same
    // form.
    static std::string openFrame() {
        return R"({"message":"backendMessage", "id":N, "content":{"message":"OpenPack", "packId":"core"}})";
    }
    static std::string openView() { return std::to_string(static_cast<int>(ViewType::OPEN_PACK)); }
};

TEST_F(PacksScreenTest, TheListShowsOwnedPacksInInventoryOrder) {
    // Checkpoint 7 leaves the list unfiltered, while 4 and 5 let through just the id from
    // tutorialPackId, here "single". At 3 nothing is filtered: the list is empty because nothing
    // is owned, and the active tutorial alone hides the buy button.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> owned;
        int checkpoint;
        bool tutorialActive;
        std::vector<std::string> listed;
        bool buyButton;
    } cases[] = {
        {.name = "counts above 0, unknown ids as template entries",
         .owned = {{"single", 1}, {"core", 2}, {"ghost", 1}, {"spent", 0}},
         .checkpoint = 7,
         .tutorialActive = false,
         .listed = {"core 2", "(no definition)", "single 1"},
         .buyButton = false},
        {.name = "at the OpenPack checkpoint only the tutorial's pack",
         .owned = {{"core", 2}, {"single", 1}},
         .checkpoint = 4,
         .tutorialActive = true,
         .listed = {"single 1"},
         .buyButton = false},
        {.name = "at ThirdBattle too",
         .owned = {{"core", 2}, {"single", 1}},
         .checkpoint = 5,
         .tutorialActive = true,
         .listed = {"single 1"},
         .buyButton = false},
        {.name = "nothing owned: the way to the market",
         .owned = {{"core", 0}},
         .checkpoint = 7,
         .tutorialActive = false,
         .listed = {},
         .buyButton = true},
        {.name = "nothing owned in the tutorial: no way out",
         .owned = {},
         .checkpoint = 3,
         .tutorialActive = true,
         .listed = {},
         .buyButton = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case gives "single" before "core" and gets them back sorted by id, as the
        // inventory keeps them. "spent" falls out for its count of 0; "ghost" stays, since the
        // list checks id and count but not the definition.
        ownPacks(c.owned);
        // The value is copied into the hook, so the hook does not depend on the loop's variable.
        UiHooks::current().tutorialCheckpoint = [at = c.checkpoint] { return at; };
        MarketHooks::current().tutorialActive = [on = c.tutorialActive] { return on; };
        MarketHooks::current().tutorialPackId = [] { return std::string("single"); };
        engine::Recorder::current().clear();
        auto* screen = openScreen();
        EXPECT_EQ(entries(*screen), c.listed);
        EXPECT_EQ(screen->_packs->_buyPackButton->gameObject().activeSelf(), c.buyButton);
        // The tutorial widget goes on the first entry alone: three listed entries still give one
        // line, an empty list gives none.
        EXPECT_EQ(recordedLines({"tutorial widget"}).size(), c.listed.empty() ? 0u : 1u);
        engine::Object::destroy(&screen->gameObject());
        // A frame after the destroy, so that the old screen is gone before the next case opens its
        // own.
        step(0.05);
    }
}

TEST_F(PacksScreenTest, TheScreensSoundsRunFromItsStartToItsEnd) {
    auto* screen = openScreen();
    // The tutorial line comes first because start() makes its two sound calls last, after filling
    // the list and the opening area. The 3 is kAmbienceFadeIn.
    EXPECT_EQ(recordedLines({"loop sfx slowly", "music", "tutorial"}),
              (std::vector<std::string>{"tutorial onLandOnOpenPack",
                                        "loop sfx slowly ambience_packOpener 3",
                                        "music mus_packOpener loop"}));
    // Without this the start's lines would stay in the record next to those of the end.
    engine::Recorder::current().clear();
    engine::Object::destroy(&screen->gameObject());
    step(0.05);
    EXPECT_EQ(recordedLines({"stop loop sfx"}),
              (std::vector<std::string>{"stop loop sfx ambience_packOpener 0.5"}));
}

// Part 2 needs both the server's reply and the end of part 1. The two cases put the reply on
// either side of that end, so each condition is once the one that is waited for.
TEST_F(PacksScreenTest, OpeningWaitsForTheLaterOfTheReplyAndPartOne) {
    struct Case {
        const char* name;
        double replyAt;
        double part2At;
    } cases[] = {
        {.name = "a quick reply waits for part 1", .replyAt = 0.3, .part2At = kOpeningPart1Seconds},
        {.name = "a slow reply starts part 2 itself", .replyAt = 1.6, .part2At = 1.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ownPacks({{"core", 2}});
        // Stands for the cards of an earlier opening; the click has to remove them, or they could
        // be shown as the new ones before the reply arrives.
        opened({"c1"});
        auto* screen = openScreen();
        engine::Recorder::current().clear();
        written.clear();
        auto* area = screen->_packSelected.get();
        screen->_packs->_packs[0]->onClick();
        flush();
        EXPECT_EQ(frames(), (std::vector<std::string>{openFrame()}));
        EXPECT_FALSE(DataStore::session().ExistData<OpenPackData>()) << "no earlier cards as new";
        EXPECT_FALSE(screen->canvasGroup->interactable);
        EXPECT_TRUE(area->_blockLayer->activeSelf());
        // The first opening has no reply yet, so this click must send nothing, though it still
        // tells the tutorial.
        screen->_packs->_packs[0]->onClick();
        flush();
        EXPECT_EQ(frames().size(), 1u) << "one opening at a time";
        double t = 0;
        bool replied = false;
        double part2 = -1;
        while (t < 3.0) {
            // t is a sum of steps of 0.05 and may fall a hair short of replyAt; the small
            // tolerance keeps the reply from slipping a frame.
            if (!replied && t >= c.replyAt - 1e-9) {
                opened({"c1", "r1", "e1", "c2", "l1"});  // the status comes before the reply
                answerLast("OpenPack");
                replied = true;
            }
            step(0.05);
            t += 0.05;
            // Keeps the first frame in which part 2 is seen running; the flag is looked at after
            // each step.
            if (part2 < 0 && area->startedAnimPart2)
                part2 = t;
        }
        // A reply at 1.6 is given before the frame that ends at 1.65, so part 2 is first seen at
        // 1.65. That is the 0.05 added here; the tolerance of 0.06 allows about one frame either
        // way.
        EXPECT_NEAR(part2, c.part2At + 0.05, 0.06);
        // Two clicks give two startDragPack lines but one sound and one opened view. The last line
        // comes from PacksController::onOpenPack, after it has refreshed the list.
        EXPECT_EQ(recordedLines({"sfx", "open", "tutorial"}),
                  (std::vector<std::string>{"tutorial startDragPack", "tutorial startDragPack",
                                            "sfx ui_packOpener_open_pack:UI_GAME",
                                            "open " + openView(), "tutorial onPackOpened"}))
            << "each click tells the tutorial";
        EXPECT_TRUE(screen->canvasGroup->interactable);
        EXPECT_FALSE(area->_blockLayer->activeSelf());
        engine::Object::destroy(&screen->gameObject());
        step(0.05);
    }
}

TEST_F(PacksScreenTest, AFailedOpeningKeepsInputBlocked) {
    ownPacks({{"core", 2}});
    auto* screen = openScreen();
    screen->_packs->_packs[0]->onClick();
    flush();
    answerLast("OpenPack", "FAIL", 3);
    // In the same 3 s a successful opening runs through and gives the input back, so input still
    // blocked here is due to the failure and not to a short wait.
    step(3.0);
    EXPECT_FALSE(screen->_packSelected->startedAnimPart2);
    EXPECT_FALSE(screen->canvasGroup->interactable);
    EXPECT_EQ(engine::Recorder::current().count("open"), 0u);
}

TEST_F(PacksScreenTest, AnEntryWithoutDefinitionOpensNothing) {
    ownPacks({{"ghost", 3}});
    auto* screen = openScreen();
    ASSERT_EQ(screen->_packs->_packs.size(), 1u);
    auto* entry = screen->_packs->_packs[0].get();
    entry->onClick();
    auto* drag = entry->getComponent<PackDrag>();
    // The drop is made without a drag before it: pointerDrag names the entry by hand, so the drop
    // itself has to turn away a pack without a definition, as the click does.
    engine::PointerEventData e;
    e.pointerDrag = &entry->gameObject();
    screen->_packSelected->getComponent<PackDrop>()->onDrop(e);
    flush();
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(drag->_pack.get(), nullptr);
}

// Runs the same entry through both ends of a drag. Whether onDrop came before onEndDrag decides
// between flying back and opening.
TEST_F(PacksScreenTest, AnUndroppedPackFliesBackAndADroppedOneOpens) {
    ownPacks({{"core", 2}, {"single", 1}});
    auto* screen = openScreen();
    auto* entry = screen->_packs->_packs[0].get();
    auto* drag = entry->getComponent<PackDrag>();
    auto* dragLayer = screen->_packs->_dragLayer.get();
    engine::PointerEventData e;
    e.pointerId = 0;
    e.position = {900.f, 500.f};
    drag->onBeginDrag(e);
    // The drag moves the picture into the drag layer, so the layer's child count tells whether a
    // drag is under way.
    ASSERT_EQ(dragLayer->children().size(), 1u);
    auto* icon = dragLayer->children()[0];
    EXPECT_EQ(icon->name(), "icon");
    EXPECT_FLOAT_EQ(icon->transform().position().x, 900.f);
    EXPECT_EQ(entry->countPacks, 2) << "_enableDrag keeps the count";

    // currentDragging is shared by all entries, so the second one must refuse while the first is
    // held, even with the same pointer event.
    auto* other = screen->_packs->_packs[1]->getComponent<PackDrag>();
    other->onBeginDrag(e);
    EXPECT_EQ(dragLayer->children().size(), 1u) << "one drag at a time";

    // No drop came first, so the picture flies back: after 0.1 s it is already smaller, and after
    // 0.25 s in all it is gone and the shared drag is free again.
    drag->onEndDrag(e);
    step(0.1);
    EXPECT_LT(icon->transform().localScale().x, 1.f);
    step(0.15);
    EXPECT_TRUE(dragLayer->children().empty());
    EXPECT_EQ(PackDrag::currentDragging.get(), nullptr);
    EXPECT_EQ(recordedLines({"tutorial"}).back(), "tutorial onDraggedPackOutside");
    // Flushed before the look at the frames, so that a request sent by mistake would show.
    flush();
    EXPECT_TRUE(frames().empty());

    drag->onBeginDrag(e);
    e.pointerDrag = &entry->gameObject();
    // The drop has to come before the end of the drag; the other way round the pack would count as
    // not dropped and fly back.
    screen->_packSelected->getComponent<PackDrop>()->onDrop(e);
    drag->onEndDrag(e);
    flush();
    EXPECT_EQ(frames(), (std::vector<std::string>{openFrame()}));
    step(0.1);
    EXPECT_TRUE(dragLayer->children().empty()) << "a dropped picture goes a frame later";
}

TEST_F(PacksScreenTest, TheEntryUnderTheRestingPointerGrows) {
    ownPacks({{"core", 2}, {"single", 1}});
    auto* screen = openScreen();
    auto* first = screen->_packs->_packs[0].get();
    auto* second = screen->_packs->_packs[1].get();
    engine::PointerEventData e;
    first->onPointerEnter(e);
    // 0.25 s lies below kZoomDelay (0.3) and the next 0.1 s brings the rest to 0.35, so the growth
    // falls between the two checks.
    step(0.25);
    EXPECT_EQ(PackUI::_currentHighlighted.get(), nullptr);
    step(0.1);
    EXPECT_EQ(PackUI::_currentHighlighted.get(), first);
    EXPECT_TRUE(first->animator->currentState().isName("PackOnBarSelected"));
    // The first entry gets no exit event and no frame passes: entering the second must shrink it
    // by itself. The second then waits out its own delay, which 0.35 s covers.
    second->onPointerEnter(e);
    EXPECT_EQ(PackUI::_currentHighlighted.get(), nullptr) << "the first shrinks at once";
    EXPECT_TRUE(first->animator->currentState().isName("PackOnBarUnselected"));
    step(0.35);
    EXPECT_EQ(PackUI::_currentHighlighted.get(), second);
}

class PackCounterTest : public testing::PacksTest {
  protected:
    // Builds the button and its counter by hand on one object. The content is a child of it, so
    // hiding the content at 0 leaves the object with the counter active. Tests then reach the
    // button through OpenPackButton::instance.
    PackCounterUI* makeCounter() {
        auto* root = engine::UiFactory::object("PacksButton", world.canvas);
        auto* button = root->addComponent<OpenPackButton>();
        auto* counter = root->addComponent<PackCounterUI>();
        auto* content = engine::UiFactory::object("Counter", root);
        counter->_content = content;
        counter->_counterText = engine::UiFactory::text("Text", content, "");
        button->packCounter = counter;
        button->init();
        button->show(true);
        return counter;
    }
};

// The first frame counts 2 + 1 = 3. After 0.9 s more the new inventory is not yet read; the next
// 0.15 s passes the second and gives 4.
TEST_F(PackCounterTest, CountsTheInventoryAtMostOnceASecondUnlessHeld) {
    ownPacks({{"core", 2}, {"single", 1}});
    auto* counter = makeCounter();
    step(0.05);
    EXPECT_EQ(counter->_counterText->text(), "3");
    EXPECT_TRUE(counter->_content->activeSelf());
    ownPacks({{"core", 4}});
    step(0.9);
    EXPECT_EQ(counter->_counterText->text(), "3") << "not before a second";
    step(0.15);
    EXPECT_EQ(counter->_counterText->text(), "4");
    NotificationManager::post(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    ownPacks({});
    // Time for about two counts, either of which would have hidden the content had the hold not
    // worked.
    step(2.0);
    EXPECT_EQ(counter->_counterText->text(), "4") << "held";
    NotificationManager::post(NotificationManager::ENABLE_UPDATE_HEADER_VALUES);
    // One frame is enough, so letting go brings a fresh count without another second of waiting.
    step(0.05);
    EXPECT_FALSE(counter->_content->activeSelf()) << "0 hides it";
}

TEST_F(PackCounterTest, ARewardStillToComeIsLeftOutUntilTheHeaderLetsGo) {
    ownPacks({{"core", 5}});
    auto* counter = makeCounter();
    step(0.05);
    auto withPacks = fromJsonText<Reward>(R"({"cardPacks":[{"item":{"id":"core"},"amount":2}]})");
    // The inventory already holds the reward's 2 packs, so 5 - 2 = 3 is shown. pauseUpdate must
    // hold that, or the next count would bring back 5 too early.
    OpenPackButton::instance->removeReward(withPacks);
    EXPECT_EQ(counter->_counterText->text(), "3");
    EXPECT_TRUE(counter->pauseUpdate);
    step(2.0);
    EXPECT_EQ(counter->_counterText->text(), "3");
    NotificationManager::post(NotificationManager::ENABLE_UPDATE_HEADER_VALUES);
    step(0.05);
    EXPECT_EQ(counter->_counterText->text(), "5");

    auto none = fromJsonText<Reward>(R"({"resources":{"Gold":10}})");
    // Reset by hand, so that a true afterwards could come only from this removeReward.
    counter->pauseUpdate = false;
    OpenPackButton::instance->removeReward(none);
    EXPECT_FALSE(counter->pauseUpdate) << "a reward without packs changes nothing";
}

TEST_F(PackCounterTest, TheButtonLeadsToThePacksScreen) {
    makeCounter();
    OpenPackButton::instance->onClickPacks();
    EXPECT_EQ(
        recordedLines({"open"}),
        (std::vector<std::string>{"open " + std::to_string(static_cast<int>(ViewType::PACKS))}));
    EXPECT_EQ(OpenPackButton::instance->highlightView, static_cast<int>(ViewType::PACKS));
}

// The button starts visible, so it is hidden first and then shown; each call thus has a change to
// make. After uninstall the same call to hide must leave it visible.
TEST_F(PackCounterTest, TheHeaderShowsAndHidesTheRegisteredButtonThroughTheShellHook) {
    PackServices::install();
    makeCounter();
    auto& button = OpenPackButton::instance->gameObject();
    ShellViewHooks::current().showOpenPackButton(false);
    EXPECT_FALSE(button.activeSelf());
    ShellViewHooks::current().showOpenPackButton(true);
    EXPECT_TRUE(button.activeSelf());
    PackServices::uninstall();
    ShellViewHooks::current().showOpenPackButton(false);
    EXPECT_TRUE(button.activeSelf()) << "the shell's default does nothing";
}

// The header's pack holder as the menus make it: an item whose content is the visible button.
TEST_F(PackCounterTest, TheHeadersPackHolderBecomesTheButtonAClickOpensThePacks) {
    PackServices::install();
    ownPacks({{"core", 2}});
    auto* holder = engine::UiFactory::object("Packs", world.canvas, {140.f, 70.f});
    auto* content = engine::UiFactory::button("Content", holder, "Packs");
    engine::UiFactory::place(content->gameObject(), {0.f, 0.f}, {140.f, 70.f});
    holder->addComponent<HeaderItemUI>()->content = &content->gameObject();
    // Called twice on purpose: the second call must find the button already on the holder and add
    // none.
    MenuHooks::current().placeOpenPackButton(*holder);
    MenuHooks::current().placeOpenPackButton(*holder);
    EXPECT_EQ(holder->getComponents<OpenPackButton>().size(), 1u) << "placed once";
    EXPECT_FALSE(holder->activeSelf()) << "hidden until the header shows it";
    // Showing the button and one frame are enough for the counter to read the inventory's 2 packs.
    ShellViewHooks::current().showOpenPackButton(true);
    step(0.05);
    PackCounterUI* counter = OpenPackButton::instance->packCounter.get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->_counterText->text(), "2");

    // Clicks by path on the visible content rather than calling the handler, so the link from the
    // content to the button is tested too.
    engine::UiDriver(world.engine).click("Canvas/Packs/Content");
    EXPECT_EQ(
        recordedLines({"open"}),
        (std::vector<std::string>{"open " + std::to_string(static_cast<int>(ViewType::PACKS))}));

    // 7 differs from the 2 owned, so the text can come only from this call; without the pause the
    // next count would put 2 back.
    MenuHooks::current().setPackCounter(7);
    EXPECT_EQ(counter->_counterText->text(), "7");
    EXPECT_TRUE(counter->pauseUpdate) << "held for the reward still to come";
    PackServices::uninstall();
}

}  // namespace
}  // namespace qm
