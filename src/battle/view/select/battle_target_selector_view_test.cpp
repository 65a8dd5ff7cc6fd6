/*
 * Plays the second-target choice on a fixture battle: a selector is opened on slots named by text,
 * then ended by a tap, the back key, the end of the turn or its own destruction. The tests compare
 * the recorded choices and check that card views changed parent and layer and came back. Slot
 * names give the side, H for hand or F for field, and the index, as in aH0 or bF3. The last test
 * covers the aiming arrow on its own.
 */
#include "battle/view/select/battle_target_selector_view.h"

#include <gtest/gtest.h>

#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/testing/battle_input_fixture.h"
#include "core/content/json_cards_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"

namespace qm {
namespace {

class TargetSelectorTest : public testing::BattleInputTest {
  protected:
    // Filled by the handler in call order, so its size shows how often the handler ran and an
    // empty list means that no target was chosen.
    std::vector<std::string> chosen;
    // The imp in the hand waits for a target among these slots.
    std::shared_ptr<BattleSelectTargetData> choice(const std::vector<std::string>& slots) {
        auto data = std::make_shared<BattleSelectTargetData>();
        data->card = board.slot("aH0")->card;
        data->handler = [this](std::shared_ptr<CardSlot> slot) {
            // The selector must still be there when the handler runs.
            chosen.push_back((slot && slot->id ? *slot->id : std::string("none")) +
                             (screen->hasTargetSelector() ? "" : " (closed)"));
        };
        for (const auto& id : slots)
            data->targets.push_back(board.slot(id));
        return data;
    }
    // The result is null when no selector was opened, so tests that read from it assert it first.
    BattleTargetSelectorView* open(const std::vector<std::string>& slots) {
        screen->showTargetSelector(*choice(slots));
        return refs().targetSelector.get();
    }
    engine::GameObject* parentOf(const std::string& slot) {
        CardBattleRefs* v = view(slot);
        return v ? v->gameObject().parent() : nullptr;
    }
    void settleClosed() {
        // Hiding is not immediate: parents and layers are restored when the fade-out ends, so a
        // test waits here before it checks them.
        settle([this] { return !screen->hasTargetSelector(); });
    }
};

TEST_F(TargetSelectorTest, TheChallengersTargetsComeFirstEachSideInSlotOrder) {
    Json spec = handAndField();
    spec["a"]["field"]["4"] = Json{{"card", "ally_ogre"}, {"id", "mine2"}};
    // bF1 is added on top of the fixture's own cards, yet it is expected ahead of bF3, so the
    // order has to come from the slot index and not from the order of placing.
    spec["b"]["field"]["1"] = Json{{"card", "ally_imp"}, {"id", "foe2"}};
    startBattle(spec);
    BattleSelectTargetData data;
    data.card = board.slot("aH0")->card;
    // Any ally: two of each side, the challenged's placed first on the board.
    data.ability = fixture::makeAbility(
        board,
        Json::parse(R"({"name": "Aim", "templateName": "DAMAGE", "executionTime": "CREATE",
            "duration": 1, "costFrom": 1, "costTo": 1,
            "target": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "SINGLE"}})"),
        "aH0", false);
    // Called directly, without opening a popup, as only the order of the loaded targets matters
    // here.
    BattleTargetSelectorView::LoadData(data, *board.battle);
    std::vector<std::string> ids;
    for (const auto& slot : data.targets)
        ids.push_back(slot->id.value_or("-"));
    // The acting card in aH0 is an ally too, but the list has field slots alone.
    EXPECT_EQ(ids, (std::vector<std::string>{"aF1", "aF4", "bF1", "bF3"}));
}

TEST_F(TargetSelectorTest, AReleaseOverATargetChoosesItOnceThenTheViewsGoBack) {
    startBattle(handAndField());
    // Taken before the popup opens, since afterwards the parent is the popup's holder.
    engine::GameObject* foeParent = parentOf("bF3");
    // bF2 has no card but still counts among the three items.
    BattleTargetSelectorView* selector = open({"bF3", "aF1", "bF2"});
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->items.size(), 3u);
    EXPECT_EQ(parentOf("bF3"), selector->cardParent.get()) << "lifted into the popup";
    EXPECT_EQ(view("bF3")->currentLayer, BattleViewLayer::DRAG_PANEL);
    // The gesture changes and the highlight appears on the next frame, not within the call that
    // opens the selector.
    step();
    EXPECT_EQ(gesture(), "BattleMobileSelectTargetGesture(" + board.slot("aH0")->card->card->name + ")");
    EXPECT_EQ(view("bF3")->highlight->requestedColor(), CardHighlightColor::VALID);
    tap(fieldPoint(false, 3));
    EXPECT_EQ(chosen, (std::vector<std::string>{"bF3"}));
    settleClosed();
    // Checked again after closing: neither the fade-out nor the dismissal may call the handler a
    // second time.
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(parentOf("bF3"), foeParent);
    EXPECT_EQ(view("bF3")->currentLayer, BattleViewLayer::FIELD);
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
}

TEST_F(TargetSelectorTest, AnEmptyTargetSlotIsChosenByItsZoneAndOverlapsGoToTheFirst) {
    startBattle(handAndField());
    // bF2 is listed twice, so two items share one zone. The tap must record a single choice, which
    // itemAt ensures by returning the first match.
    BattleTargetSelectorView* selector = open({"bF2", "bF2", "aF1"});
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->items[0].cardView.get(), nullptr);
    EXPECT_TRUE(selector->IsValidTargetPosition(fieldPoint(false, 2)));
    // bF5 is a real place on the field, but it is not among the targets.
    EXPECT_FALSE(selector->IsValidTargetPosition(fieldPoint(false, 5)));
    step();
    tap(fieldPoint(false, 2));
    EXPECT_EQ(chosen, (std::vector<std::string>{"bF2"}));
}

TEST_F(TargetSelectorTest, WithoutACardParentTheViewsStayWhereTheyAre) {
    startBattle(handAndField());
    engine::GameObject* foeParent = parentOf("bF3");
    screen->showTargetSelector(*choice({"bF3"}));
    BattleTargetSelectorView* selector = refs().targetSelector.get();
    ASSERT_NE(selector, nullptr);
    // A selector made without the holder: the items are loaded again without lifting.
    selector->TakeItemsOutOfSelector();
    selector->cardParent = nullptr;
    selector->LoadItems();
    // Returns at once for lack of a holder, so the parent compared next is still the one on the
    // board.
    selector->PutItemsInSelector();
    EXPECT_EQ(parentOf("bF3"), foeParent);
}

TEST_F(TargetSelectorTest, EndingWithoutATargetRemakesTheHandCardAndRunsItsFailedPlay) {
    struct Case {
        const char* name;
        int how;  // 0 release elsewhere, 1 back key, 2 end of turn
    };
    // Each way of ending runs in a battle of its own, and the case name in the messages tells
    // which one failed.
    for (const Case c : {Case{"release elsewhere", 0}, Case{"back key", 1}, Case{"end of turn", 2}}) {
        startBattle(handAndField());
        CardBattleRefs* before = view("aH0");
        BattleTargetSelectorView* selector = open({"bF3"});
        ASSERT_NE(selector, nullptr) << c.name;
        // The selecting gesture must be active before it can be ended, which the assertion on its
        // name confirms.
        step();
        ASSERT_NE(gesture().find("SelectTarget"), std::string::npos) << c.name;
        if (c.how == 0)
            tap(fieldPoint(false, 5));
        else if (c.how == 1)
            EXPECT_TRUE(input().onClickEscape()) << "the back key answers without a question";
        else
            input().onEndTurnReceivedFromGameServer();
        settleClosed();
        EXPECT_TRUE(chosen.empty()) << c.name;
        CardBattleRefs* after = view("aH0");
        ASSERT_NE(after, nullptr) << c.name;
        // The old pointer is only compared, never read, as the view it pointed to may already be
        // destroyed.
        EXPECT_NE(after, before) << c.name << ": made again";
        BattleDraggable* d = draggable("aH0");
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->zone(), nullptr);
        // The remade card must be tied to the zone of its own hand slot, so that it can be dragged
        // from there again.
        EXPECT_EQ(d->zone(), screen->slots->GetDropZone(*board.slot("aH0"))) << c.name;
        EXPECT_EQ(view("bF3")->currentLayer, BattleViewLayer::FIELD) << c.name;
        // Called by hand so that the next case can start a new battle. The framework calls it once
        // more after the test body, so it has to tolerate a repeated call.
        TearDown();
        chosen.clear();
    }
}

TEST_F(TargetSelectorTest, ACardNoLongerInTheHandOnlyWarns) {
    startBattle(handAndField());
    auto data = choice({"bF3"});
    // This card is built apart from the board and lies in no slot, so the search for its hand slot
    // must fail. The card really in the hand has to keep its view.
    data->card = CardInstance::BuildCardInstance("gone", *JsonCardsManager::getCard("ally_imp"), false);
    screen->showTargetSelector(*data);
    step();
    input().onClickEscape();
    settleClosed();
    EXPECT_TRUE(log.contains("Could not find hand slot for card gone"));
    EXPECT_NE(view("aH0"), nullptr);
}

TEST_F(TargetSelectorTest, ASelectorDestroyedUnderTheGestureEndsItWithoutATarget) {
    startBattle(handAndField());
    BattleTargetSelectorView* selector = open({"bF3"});
    step();
    // Destroys the object directly, past hideTargetSelector and the fade-out, so the gesture has
    // to notice by itself that its selector is gone.
    world.engine.destroy(&selector->gameObject());
    step();
    settle([this] { return gesture() == "BattleMobileFreeGesture"; });
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(screen->hasTargetSelector());
}

// The arrow's opacity by the distance of the pointer from its origin, with the default minimum.
TEST_F(TargetSelectorTest, TheArrowFadesByDistanceBelowItsMinimumLength) {
    startBattle(handAndField());
    BattleArrowPointer& arrow = *input().arrowPointer;
    EXPECT_FLOAT_EQ(arrow._minSize, 180.f);
    EXPECT_FLOAT_EQ(arrow._fadeDuration, 0.1f);
    struct Case {
        float distance, alpha;
    };
    // The points fit a ramp from half the minimum length to the full one: nothing up to 90, then
    // (135 - 90) / 90 = 0.5, and 1 from 180 on.
    for (const Case c : {Case{0.f, 0.f}, Case{60.f, 0.f}, Case{90.f, 0.f}, Case{135.f, 0.5f},
                         Case{180.f, 1.f}, Case{400.f, 1.f}})
        EXPECT_FLOAT_EQ(arrow.alphaForDistance(c.distance), c.alpha) << c.distance;

    engine::GameObject& origin = refs().player->champion->gameObject();
    const engine::Vector2 o = centre(origin);
    arrow.show(&origin, BattleArrowPointer::FadeMode::FADE_ONCE);
    // At 400 the distance alone would give full opacity, so a value between 0 and 1 after one step
    // can come only from the timed fade.
    arrow.update({o.x + 400.f, o.y});
    step();
    EXPECT_GT(arrow.alpha(), 0.f);
    EXPECT_LT(arrow.alpha(), 1.f) << "still fading in";
    // Back near the origin: the fade stops and the distance rules at once.
    arrow.update({o.x + 60.f, o.y});
    EXPECT_FLOAT_EQ(arrow.alpha(), 0.f);
    // The pointer is just 60 away, but the arrow is not drawn shorter than its minimum of 180.
    EXPECT_FLOAT_EQ(arrow.drawnLength(), 180.f);
    // Ten steps would give a fade that was still running time to raise the opacity again.
    step(10);
    EXPECT_FLOAT_EQ(arrow.alpha(), 0.f) << "no fade runs on";
    arrow.update({o.x + 300.f, o.y});
    // Back beyond the minimum the arrow is opaque at once: the single fade of FADE_ONCE is spent
    // and does not start again.
    EXPECT_FLOAT_EQ(arrow.alpha(), 1.f);
    EXPECT_NEAR(arrow.drawnLength(), 300.f, 0.5f);

    arrow.setTargetEffectVisible(true, {10.f, 20.f, 0.f});
    // A second call while the mark is visible moves it, to x = 30, but does not count as a new
    // show. The counter reaches 2 only after the mark has been hidden and shown again.
    arrow.setTargetEffectVisible(true, {30.f, 40.f, 0.f});
    EXPECT_EQ(arrow.targetEffectShows(), 1);
    EXPECT_FLOAT_EQ(arrow.targetMark->transform().localPosition().x, 30.f);
    arrow.setTargetEffectVisible(false, {});
    EXPECT_FALSE(arrow.targetMark->activeSelf());
    arrow.setTargetEffectVisible(true, {1.f, 2.f, 0.f});
    EXPECT_EQ(arrow.targetEffectShows(), 2);
}

}  // namespace
}  // namespace qm
