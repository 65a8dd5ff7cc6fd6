// The card moves' placing of card views and card backs on the screen's object tree.
#include <gtest/gtest.h>

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/board/hand_slot_container.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {
namespace {

// Fixture for the card moves: a screen created on a small prepared board, with lookups that turn a
// CardObject handle back into the object on the tree, so the tests can check parents, positions
// and lifetimes directly.
class MovesTest : public testing::BattleScreenTest {
  protected:
    void SetUp() override {
        idleOpponents();
        // Side a gets two cards and side b one. The tests take a's front pile card for views and
        // b's side for opponent card backs.
        build(Json::parse(R"({"a": {"pile": [{"card": "ally_imp", "id": "imp1"},
                                                  {"card": "ally_imp", "id": "imp2"}]},
                                  "b": {"pile": [{"card": "ally_imp", "id": "imp3"}]}})"),
              false);
        screen->ownsBattle = false;  // the moves need no running battle
        // Must follow build(), which sets up the board whose battle is handed over here.
        screen->create(board.battle);
    }
    engine::GameObject* objectOf(const CardObject& o) const { return screen->objectOf(o); }
    // Null both when the handle is unknown to the screen and when its object carries no
    // BattleCardBack, so one null check covers both.
    BattleCardBack* backOf(const CardObject& o) const {
        engine::GameObject* object = objectOf(o);
        return object ? object->getComponent<BattleCardBack>() : nullptr;
    }
    // The first opponent hand cell that is hidden, with its index.
    std::pair<HandSlotContainer*, int> hiddenOpponentCell() const {
        // The index counts positions in the hand's container list, hidden or not: with cells 0 and
        // 1 visible and 2 hidden, the result is cell 2 with index 2. Without a hand or a hidden
        // cell it is {nullptr, -1}, so check the cell before using the index.
        OpponentHand* hand = side(false).opponentHand.get();
        if (!hand)
            return {nullptr, -1};
        for (std::size_t i = 0; i < hand->containers.size(); ++i)
            if (HandSlotContainer* c = hand->containers[i].get(); c && !c->isVisible)
                return {c, static_cast<int>(i)};
        return {nullptr, -1};
    }
};

TEST_F(MovesTest, AnOpponentsCardBackOpensItsHandCellInFlightAndSettlesInIt) {
    auto [cell, index] = hiddenOpponentCell();
    ASSERT_NE(cell, nullptr);
    const SlotType hand = board.battle->getHandSlotType(board.b);
    BattleDropZone* zone = screen->slots->GetDropZone(hand, index);
    // Ties the container index to the screen's slot index. If the two numberings differed, the
    // rest of the test would watch one cell while the card back flew to another.
    ASSERT_EQ(zone, cell->dropZone.get());
    const CardObject back = screen->drawCardBackFromPile(false);
    ASSERT_NE(backOf(back), nullptr) << "a card back handed out is found again";
    int arrived = 0;
    screen->StartDrawCardAnimation(false, back, hand, index, [&] { ++arrived; }, true, false,
                                   DrawAnimationType::NORMAL);
    EXPECT_TRUE(cell->isVisible) << "the cell opens as the flight starts";
    frames(1);
    EXPECT_EQ(arrived, 0) << "a real flight takes time";
    frames(10);
    ASSERT_EQ(arrived, 1);
    // The arrival callback above only counts, so the test settles the card back itself. Settling
    // parents it to the zone and then writes local scale 1 and local position 0, whatever the
    // flight left behind.
    screen->settleInHandSlot(back, hand, index);
    engine::GameObject* object = objectOf(back);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->parent(), &zone->gameObject());
    EXPECT_TRUE(object->activeInHierarchy());
    const engine::Vector3 at = object->transform().localPosition();
    const engine::Vector3 scale = object->transform().localScale();
    // Exact comparison is fine because settling assigns these values rather than computing them.
    EXPECT_EQ(at.x, 0.f);
    EXPECT_EQ(at.y, 0.f);
    EXPECT_EQ(scale.x, 1.f);
    EXPECT_EQ(scale.y, 1.f);
}

// Destroying a card back takes the carried view along only if the back is still among the view's
// ancestors. The first case leaves the view inside; the second settles it in a hand slot first,
// which moves it out of the back's subtree.
TEST_F(MovesTest, AViewPutInACardBackTravelsWithItAndGoesWithItUnlessItLeftFirst) {
    const auto card = board.a->pileCards.front();
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* name;
        bool replace;
        bool settledFirst;  // the view went to its hand slot before the card back went
    };
    const Case cases[] = {
        {.name = "replacing: the back takes the view's place and takes it along",
         .replace = true,
         .settledFirst = false},
        {.name = "kept in place, the view settled first", .replace = false, .settledFirst = true},
    };
    const SlotType hand = board.battle->getHandSlotType(board.a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardObject view = screen->GetNewCard(*card, hand, 0, true, false);
        CardBattleRefs* refsOfView = cards().GetCardViewByInstanceId(card->id);
        ASSERT_NE(refsOfView, nullptr);
        // Tracks whether the object still exists. Once the view is destroyed, the raw refsOfView
        // pointer must not be dereferenced, so the final check goes through this reference.
        const engine::Ref<engine::GameObject> viewAlive(&refsOfView->gameObject());
        // Values a fresh card back would not have by chance, so a copied place and scale can be
        // told from an untouched one.
        refsOfView->transform().setPosition({300.f, -120.f, 0.f});
        refsOfView->transform().setLocalScale({0.5f, 0.5f, 1.f});
        const CardObject back = screen->drawCardBackFromPile(true);
        BattleCardBack* b = backOf(back);
        ASSERT_NE(b, nullptr);
        const engine::Vector3 backBefore = b->transform().position();
        // When replacing, the back is parented to the drag panel first, then takes the view's
        // position and scale, and only then receives the view. The view's 0.5 thus ends up on the
        // back, while the view itself reads 1 inside it.
        screen->putCardInCardBack(view, back, c.replace);
        EXPECT_EQ(b->card.get(), refsOfView);
        EXPECT_EQ(refsOfView->transform().localScale().x, 1.f);
        const engine::Vector3 backNow = b->transform().position();
        if (c.replace) {
            EXPECT_EQ(b->gameObject().parent(), refs().DragPanel.get());
            EXPECT_FLOAT_EQ(backNow.x, 300.f);
            EXPECT_FLOAT_EQ(backNow.y, -120.f);
            EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.5f);
        } else {
            // Without replace the back keeps its own place, and the view's 300, -120 is not taken
            // over.
            EXPECT_FLOAT_EQ(backNow.x, backBefore.x);
            EXPECT_FLOAT_EQ(backNow.y, backBefore.y);
        }
        if (c.settledFirst)
            screen->settleInHandSlot(view, hand, 0);
        // Noted before the card back goes, to show that its destruction does not move a settled
        // view. Only the settled case reads it.
        engine::GameObject* const settledParent = refsOfView->gameObject().parent();
        screen->destroyObject(back);
        frames(1);
        EXPECT_EQ(objectOf(back), nullptr) << "the card back is gone";
        if (c.settledFirst) {
            ASSERT_EQ(cards().GetCardViewByInstanceId(card->id), refsOfView) << "the view stays";
            EXPECT_EQ(refsOfView->gameObject().parent(), settledParent);
            // The settled view outlived its back, so it is destroyed through its own handle. After
            // that the checks below hold for both cases.
            screen->destroyObject(view);
            frames(1);
        }
        EXPECT_EQ(cards().GetCardViewByInstanceId(card->id), nullptr)
            << "a view still inside goes with its card back";
        EXPECT_FALSE(viewAlive);
        // Catches a view that was merely detached onto the panel instead of being destroyed with
        // its back.
        for (engine::GameObject* child : refs().DragPanel->children())
            EXPECT_EQ(child->getComponent<CardBattleRefs>(), nullptr) << "nothing left behind";
    }
}

TEST_F(MovesTest, PlacingFadingAndZoomReachTheView) {
    const auto card = board.a->pileCards.front();
    const CardObject view =
        screen->GetNewCard(*card, board.battle->getSlotSlotType(board.a), 0, true, false);
    CardBattleRefs* v = cards().GetCardViewByInstanceId(card->id);
    ASSERT_NE(v, nullptr);
    // The card belongs to side a but the place is the opponent's pile.
    CardOrigin pile;
    pile.kind = CardOrigin::Kind::CardPile;
    pile.playerSide = false;
    engine::GameObject* pileObject = side(false).pile.get();
    ASSERT_NE(pileObject, nullptr);
    // Placing copies the pile's position and sets the scale to 0.25 on all three axes; it does not
    // reparent the view.
    screen->placeAt(view, pile, 0.25f);
    EXPECT_FLOAT_EQ(v->transform().position().x, pileObject->transform().position().x);
    EXPECT_FLOAT_EQ(v->transform().position().y, pileObject->transform().position().y);
    EXPECT_FLOAT_EQ(v->transform().localScale().x, 0.25f);
    // The view stores the opposite flag: enabled false gives disableZoom true. Going through both
    // values shows the flag is also cleared again.
    for (const bool enabled : {false, true}) {
        screen->setZoomEnabled(view, enabled);
        EXPECT_EQ(v->disableZoom, !enabled);
    }
    // Raising over the board depends on the layer passed: DRAG_PANEL or higher raises the view, a
    // lower one does not. The parent changes to the panel either way.
    screen->putUnderDragPanel(view, CardObject::ABOVE_DRAG_PANEL);
    EXPECT_EQ(v->gameObject().parent(), refs().DragPanel.get());
    EXPECT_FLOAT_EQ(v->transform().position().x, pileObject->transform().position().x)
        << "its place on screen kept";
    // Its frame and texts draw over the field cards too, not only its picture.
    EXPECT_TRUE(v->raisedOverBoard());
    v->updateBattleViewLayer(CardObject::FIELD);
    EXPECT_FALSE(v->raisedOverBoard()) << "a lower layer lowers it";
    // The view is already lowered here, so this shows that moving it under the panel with a layer
    // below DRAG_PANEL does not raise it by itself.
    screen->putUnderDragPanel(view, CardObject::OVERLAY);
    EXPECT_FALSE(v->raisedOverBoard()) << "the overlay sits under the drag panel";
    // An object the screen never handed out is left alone.
    screen->placeAt(CardObject::view("nobody"), pile, 2.f);
    // The handle is not a view, so it is looked up among the card backs; none is found and the
    // call returns before destroying anything. The existing view must still be registered.
    screen->destroyObject(CardObject::back("cardBack-999"));
    EXPECT_EQ(cards().GetCardViewByInstanceId(card->id), v);
}

// Runs four kinds of discard one after another on the same screen, so that the widget count at the
// end covers all of them.
TEST_F(MovesTest, DiscardsPlayThroughPooledWidgetsAndEndOnce) {
    enum class Op { Hand, CardBack, Immediate, Fake };
    struct Case {
        const char* name;
        Op op;
        bool objectSurvives;
    };
    const Case cases[] = {
        {.name = "a hand card's view", .op = Op::Hand, .objectSurvives = false},
        {.name = "an opponent's card back", .op = Op::CardBack, .objectSurvives = false},
        {.name = "at once, with a callback", .op = Op::Immediate, .objectSurvives = false},
        {.name = "a protected card's fake discard", .op = Op::Fake, .objectSurvives = true},
    };
    BattleEffectsManager* effects = refs().effectsManager.get();
    ASSERT_NE(effects, nullptr);
    const SlotType hand = board.battle->getHandSlotType(board.a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same card serves every round, which works because each round ends with its object
        // destroyed.
        const auto card = board.a->pileCards.front();
        const bool isBack = c.op == Op::CardBack;
        const CardObject object = isBack ? screen->drawCardBackFromPile(false)
                                         : screen->GetNewCard(*card, hand, 0, true, true);
        // Watches the object itself, apart from the screen's lookup, so that both can be checked
        // after the discard.
        const engine::Ref<engine::GameObject> alive(objectOf(object));
        ASSERT_TRUE(alive);
        int ended = 0;
        // A round may create at most one widget, and none if an earlier one is free again.
        const std::size_t madeBefore = effects->cardDiscardCache.createdCount();
        // Only Immediate and Fake are given a callback. For the other two, ended stays 0 and the
        // check for exactly one call is skipped.
        switch (c.op) {
            case Op::Hand: screen->discardCard(object, *card, nullptr); break;
            case Op::CardBack: screen->discardCardBack(object, *card, nullptr); break;
            case Op::Immediate: screen->discardImmediate(object, *card, nullptr, [&] { ++ended; }); break;
            case Op::Fake: screen->fakeDiscardCard(object, *card, nullptr, [&] { ++ended; }); break;
        }
        EXPECT_EQ(effects->cardDiscardCache.visibleCount(), 1u) << "one widget at work";
        EXPECT_LE(effects->cardDiscardCache.createdCount(), madeBefore + 1);
        EXPECT_EQ(ended, 0) << "the callback waits for the clip";
        // Forty steps of 1/20 add up to 2, which has to outlast the clip; otherwise the widget
        // would still count as visible and the callback would not have run.
        frames(40, 1.0 / 20);
        EXPECT_EQ(effects->cardDiscardCache.visibleCount(), 0u) << "the widget is back";
        if (c.op == Op::Immediate || c.op == Op::Fake) {
            EXPECT_EQ(ended, 1);
        }
        // Two separate facts: whether the object still exists, and whether the screen still finds
        // it by its handle. A discard must end both, a fake discard neither.
        EXPECT_EQ(static_cast<bool>(alive), c.objectSurvives);
        EXPECT_EQ(objectOf(object) != nullptr, c.objectSurvives)
            << "a discarded object is no longer handed out";
        // The fake discard leaves its object in place, so the round clears it away itself.
        if (c.objectSurvives)
            screen->destroyObject(object);
        frames(1);
    }
    // Four discards, one widget made in total: each later round took the one the round before had
    // given back.
    EXPECT_EQ(effects->cardDiscardCache.createdCount(), 1u) << "the pool reuses its widget";
}

}  // namespace
}  // namespace qm
