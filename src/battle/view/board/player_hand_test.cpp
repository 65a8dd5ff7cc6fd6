/*
 * Checks the hand on a whole battle screen built from a small JSON board, with the engine stepped
 * by hand so that tweens can be caught half done. A test builds the board, puts cards into their
 * slots with show, lets the layout settle, then calls the hand or a slot directly and reads back
 * widths, layers, parents and progress. The order matters: the accessors need a built screen, and
 * a hand slot has no card view until show has run. Tests that loop over cases tear the screen down
 * after each one.
 */
#include "battle/view/board/player_hand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/board/battle_board_template.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/layout_element.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/card_battle_refs.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// Four cards in the player's hand, none yet shown.
const Json kHand = Json::parse(R"({
  "a": {"hand": {"0": {"card": "ally_imp"}, "1": {"card": "spell_bolt"},
                 "2": {"card": "ally_ogre"}, "3": {"card": "ally_imp"}}}
})");

// The accessors look up hand, cell and slot anew at each call, so they stay right when a test
// builds a second screen.
class PlayerHandTest : public BattleScreenTest {
  protected:
    PlayerHand& hand() const { return *side(true).playerHand; }
    GameUser& player() const { return *board.a; }
    // The card of hand slot i shown in its slot, as a draw leaves it.
    CardBattleRefs* show(int i) {
        // The hand slot must hold a card in the board state, as its id is needed to find the view
        // afterwards.
        const auto& card = player().cardsInHand[static_cast<std::size_t>(i)]->card;
        screen->GetNewCard(*card, SlotType::CHALLENGER_HAND, i, true, true);
        return cards().GetCardViewByInstanceId(card->id);
    }
    // Counts by hand slot, not by what is on screen: with hand slot 1 hidden, cell(2) is the
    // second entry of visibleContainers.
    HandSlotContainer& cell(int i) const { return *hand().containers[static_cast<std::size_t>(i)]; }
    PlayerHandSlot& slot(int i) const { return *hand().slots[static_cast<std::size_t>(i)]; }
    static float width(const HandSlotContainer& c) { return c.layoutElement->preferredWidthValue; }
    // Advances in whole frames of 1/60 s until the time has passed, so 0.15 s takes nine or ten
    // steps. Waits in the tests therefore leave some margin over the tween they wait for.
    void settle(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0)
            world.engine.step(1.0 / 60.0);
    }
    // The screen point of the object's pivot (the centre of the board's rectangles), through
    // the camera the hand tests pointers with.
    engine::Vector2 centreOf(const engine::GameObject& object) {
        // A step of zero time runs a frame, so positions are current, without moving any tween
        // forward.
        world.engine.step(0.0);
        return engine::Camera::main().worldToScreenPoint(object.transform().position());
    }
};

TEST_F(PlayerHandTest, InitMakesOneHiddenCellPerHandSlotAndRaisesTheZoomPoint) {
    build(kHand);
    PlayerHand& h = hand();
    ASSERT_EQ(h.containers.size(), player().cardsInHand.size());
    EXPECT_TRUE(h.visibleContainers.empty());
    // Until a card is shown, each cell sits in cachedContainers and none in visibleContainers;
    // together the two lists hold all cells.
    ASSERT_EQ(h.cachedContainers.size(), h.containers.size());
    for (std::size_t i = 0; i < h.containers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.cachedContainers[i].get(), h.containers[i].get()) << "cached in hiding order";
        EXPECT_FALSE(h.containers[i]->isVisible);
        EXPECT_FALSE(h.containers[i]->gameObject().activeSelf());
        EXPECT_EQ(h.slots[i]->cardSlot, player().cardsInHand[i]);
        EXPECT_EQ(side(true).handSlots[i].get(), h.zones[i].get());
        EXPECT_FLOAT_EQ(h.containers[i]->initialLength, BattleBoardTemplate::HAND_CELL_WIDTH);
    }
    EXPECT_FALSE(h.slotTemplate->activeSelf());
    // The template places the point at 140; set-up raises it by 115.
    EXPECT_FLOAT_EQ(h.zoomInRef->transform().localPosition().y, 140.f + PlayerHand::ZOOM_REF_RISE);
    // getVisibleSlot counts shown cells, so even index 0 finds nothing here.
    EXPECT_EQ(h.getVisibleSlot(0), nullptr);
    // The zoom's panel covers the hand from its first frame: its place and size.
    world.engine.step(0.0);
    auto* cover = screen->gameObject().getComponentInChildren<PlayerHandZoomContent>(true);
    ASSERT_NE(cover, nullptr);
    const engine::Vector3 at = cover->transform().position();
    const engine::Vector3 handAt = h.transform().position();
    EXPECT_NEAR(at.x, handAt.x, 0.01f);
    EXPECT_NEAR(at.y, handAt.y, 0.01f);
    EXPECT_EQ(cover->gameObject().rectTransform()->sizeDelta(),
              h.gameObject().rectTransform()->sizeDelta());
    // Without this the equal sizes above would also be met by two rectangles of 10 x 10.
    EXPECT_NE(h.gameObject().rectTransform()->sizeDelta(), (engine::Vector2{10.f, 10.f}));
}

// prepareToDisplay shows the cell at width 0 and returns a function that takes the progress of the
// draw, from 0 to 1, and sets the width to that share of 150.
TEST_F(PlayerHandTest, ADrawOpensTheCellAtTheRightEndAndItsUpdaterWidensIt) {
    build(kHand);
    show(0);
    PlayerHand& h = hand();
    // Hand slot 2 is opened while 1 is still hidden, so place on screen and hand slot number
    // differ: the cell becomes visible index 1.
    HandSlotContainer& target = cell(2);
    auto updater = h.prepareToDisplay(*target.dropZone);
    ASSERT_TRUE(updater);
    EXPECT_TRUE(target.isVisible);
    EXPECT_FLOAT_EQ(width(target), 0.f);
    ASSERT_EQ(h.visibleContainers.size(), 2u);
    EXPECT_EQ(h.visibleContainers.back().get(), &target);
    // The last sibling is the rightmost cell, so a drawn card joins at the right end whatever its
    // hand slot number.
    EXPECT_EQ(target.gameObject().siblingIndex(),
              static_cast<int>(target.gameObject().parent()->childCount()) - 1);
    updater(0.5f);
    EXPECT_FLOAT_EQ(width(target), 75.f);
    updater(1.f);
    EXPECT_FLOAT_EQ(width(target), 150.f);
    // An empty function tells the caller that there is no width to animate.
    EXPECT_FALSE(h.prepareToDisplay(*target.dropZone)) << "a shown cell has nothing to open";
    EXPECT_EQ(h.getVisibleSlot(1), target.slot.get());
    EXPECT_EQ(h.getVisibleSlot(2), nullptr);
}

// Hiding looks at the board state, not at the views: a slot goes when its card is null or when the
// card is marked waitingToExecute. The cells that stay close ranks and get layers by their new
// place.
TEST_F(PlayerHandTest, HiddenSlotsAreThoseWithoutACardOrWithACardWaitingForItsMove) {
    struct Case {
        const char* name;
        int emptied;  // hand slot whose card leaves, or -1
        int waiting;  // hand slot whose card waits for its move, or -1
        std::vector<int> shown;  // the hand slots still shown, left to right
    };
    const Case cases[] = {
        {.name = "nothing left", .emptied = -1, .waiting = -1, .shown = {0, 1, 2, 3}},
        {.name = "a card left", .emptied = 1, .waiting = -1, .shown = {0, 2, 3}},
        {.name = "a played card waits for its move", .emptied = -1, .waiting = 0, .shown = {1, 2, 3}},
        {.name = "both", .emptied = 3, .waiting = 2, .shown = {0, 1}},
    };
    // Each case changes the board, so it gets a fresh screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(kHand);
        for (int i = 0; i < 4; ++i)
            show(i);
        if (c.emptied >= 0)
            player().cardsInHand[static_cast<std::size_t>(c.emptied)]->card = nullptr;
        if (c.waiting >= 0)
            player().cardsInHand[static_cast<std::size_t>(c.waiting)]->card->waitingToExecute = true;
        screen->hideEmptyHandSlots(true);
        PlayerHand& h = hand();
        ASSERT_EQ(h.visibleContainers.size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            HandSlotContainer* shown = h.visibleContainers[i].get();
            EXPECT_EQ(shown, &cell(c.shown[i])) << i;
            // The remaining cards take the layers of their new places.
            if (CardBattleRefs* view = slot(c.shown[i]).cardView()) {
                // The layer follows the place among the shown cells. With hand slot 1 emptied,
                // hand slot 3 is third from the left and gets PLAYER_HAND_1 + 20 instead of + 30.
                EXPECT_EQ(view->currentLayer, BattleViewLayer::PLAYER_HAND_1 + 10 * static_cast<int>(i));
                EXPECT_EQ(shown->dropZone->layer, view->currentLayer);
                EXPECT_EQ(shown->canvas->sortingOrder, view->currentLayer);
            }
        }
        // The old screen has to be gone before the next build; the step of zero time lets the
        // engine carry out the destruction.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(PlayerHandTest, AClosingCellShrinksWithCircularEaseOutOverTheFixedAnimationTime) {
    build(kHand);
    show(0);
    show(1);
    player().cardsInHand[0]->card = nullptr;
    HandSlotContainer& closing = cell(0);
    screen->hideEmptyHandSlots(true);
    EXPECT_FALSE(closing.isVisible);
    EXPECT_TRUE(closing.gameObject().activeSelf()) << "it shrinks before it goes";
    // Read from the settings, so the test keeps to whatever speed they give.
    const double duration = BattleSettings::GetScaledFixedAnimationSpeed();
    ASSERT_GT(duration, 0.0);
    // The tween's first step is the frame after the request.
    world.engine.step(0.0);
    // Half the time leaves 150 x (1 - 0.866), about 20.1, where a linear tween would leave 75.
    // That tells the easing apart from a plain shrink.
    world.engine.step(duration / 2);
    // easeOutCirc(0.5) = sqrt(0.75): the cell has lost 86.6 % of its width halfway through.
    EXPECT_NEAR(width(closing), 150.f * (1.f - std::sqrt(0.75f)), 0.5f);
    // The extra 0.01 s carries the tween past its end, so rounding cannot leave it one step short.
    world.engine.step(duration / 2 + 0.01);
    EXPECT_FLOAT_EQ(width(closing), 0.f);
    EXPECT_FALSE(closing.gameObject().activeSelf());
    // A failed play shows the cell again at once, at full width, at the right end.
    player().cardsInHand[0]->card = player().cardsInHand[1]->card;
    // The slot was given a card again just above, since its own was taken away to close the cell.
    hand().displayImmediately(*closing.dropZone);
    EXPECT_TRUE(closing.isVisible);
    EXPECT_TRUE(closing.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(width(closing), 150.f);
    EXPECT_EQ(hand().visibleContainers.back().get(), &closing);
}

// The layer is 120 + 10 x index, held at 190: index 5 gives 170, index 7 gives 190, and index 8
// would give 200 but stays at 190. The cell's drop zone gets the same number as the card view.
TEST_F(PlayerHandTest, HandLayersGrowByTenUpToTheEighthCardAndStayThere) {
    build(kHand);
    CardBattleRefs* view = show(0);
    ASSERT_NE(view, nullptr);
    struct Case {
        int index;
        int layer;
    };
    const Case cases[] = {{0, 120}, {1, 130}, {5, 170}, {6, 180}, {7, 190}, {8, 190}, {12, 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        hand().updateCardEffectsLayer(view, &cell(0), c.index);
        EXPECT_EQ(view->currentLayer, c.layer);
        EXPECT_EQ(cell(0).dropZone->layer, c.layer);
    }
    // This is 190, left by index 12 in the loop.
    const int before = view->currentLayer;
    hand().updateCardEffectsLayer(view, &cell(0), -1);
    hand().updateCardEffectsLayer(nullptr, &cell(0), 2);
    EXPECT_EQ(view->currentLayer, before) << "no index or no view changes nothing";
}

// Follows one card through a whole zoom and back, checking at rest, at full size, right after the
// zoom out starts and at rest again.
TEST_F(PlayerHandTest, AZoomGrowsTheCardToTheZoomPointAndWidensItsCell) {
    build(kHand);
    CardBattleRefs* view = show(0);
    show(1);
    ASSERT_NE(view, nullptr);
    // Gives the freshly shown cells time to reach their places before the zoom takes its base
    // point from them.
    settle(0.1);
    PlayerHandSlot& s = slot(0);
    hand().checkZoomIn(&s);
    EXPECT_EQ(hand().zoomInSlot.get(), &s);
    EXPECT_TRUE(hand().isZoomingCard());
    // The flag is set by the call itself, before any frame has run.
    EXPECT_TRUE(s.zoomingIn);
    settle(PlayerHandSlot::HAND_ZOOM_DURATION + 0.05);
    EXPECT_FALSE(s.zoomingIn);
    EXPECT_FLOAT_EQ(s.zoomProgress, 1.f);
    EXPECT_FLOAT_EQ(s.transform().localScale().x, PlayerHandSlot::HAND_ZOOM_SCALE);
    EXPECT_FLOAT_EQ(width(cell(0)), 2.f * 150.f) << "the cell widens to (1 + progress) x";
    EXPECT_NEAR(s.transform().position().y, s.zoomedPosition.y, 0.01f);
    EXPECT_EQ(s.gameObject().parent(), s.zoomInParent.get());
    EXPECT_EQ(view->currentLayer, BattleViewLayer::ABOVE_DRAG_PANEL);
    // Zooming out of a card above 221 puts it on 221 at once, before the tween moves.
    EXPECT_TRUE(hand().zoomOutCurrentZone());
    // Checked without a step in between, because doZoomLerp changes layer and parent before it
    // starts the tween.
    EXPECT_EQ(view->currentLayer, BattleViewLayer::HAND_ZOOM_OUT);
    EXPECT_EQ(s.gameObject().parent(), s.zoomOutParent.get());
    settle(PlayerHandSlot::HAND_ZOOM_DURATION + 0.05);
    EXPECT_FLOAT_EQ(s.zoomProgress, 0.f);
    // The cell is the slot's originalParent, to which zoomInterpolationFinished returns it.
    EXPECT_EQ(s.gameObject().parent(), &cell(0).gameObject());
    EXPECT_EQ(view->currentLayer, cell(0).dropZone->layer) << "back on its slot's layer";
    EXPECT_FLOAT_EQ(width(cell(0)), 150.f);
}

// The cells draw on 120 + 10 i; a zoomed card leaves its cell for a parent above all of them,
// frame and texts with its picture, and its ability details draw over it.
TEST_F(PlayerHandTest, AZoomedCardDrawsOverTheWholeHandAndItsDetailsOverIt) {
    // Compares positions in the engine's draw list, where a later entry covers an earlier one, so
    // this tests what is really seen and not just the layer numbers.
    build(kHand);
    for (int i = 0; i < 4; ++i)
        show(i);
    settle(0.1);
    hand().refreshSlotLayers();
    PlayerHandSlot& zoomed = slot(1);
    hand().checkZoomIn(&zoomed);
    settle(PlayerHandSlot::HAND_ZOOM_DURATION + 0.05);
    // The comparisons below mean something only if the slot has really moved under the zoom
    // parent.
    ASSERT_EQ(zoomed.gameObject().parent(), zoomed.zoomInParent.get());
    // An ability given to the card puts a box into its details.
    auto given = std::make_shared<Ability>();
    given->templateName = AbilityTemplateName::DAMAGE;
    given->descriptionKey = "ability_damage_given";
    auto instance = std::make_shared<AbilityInstance>(given);
    instance->id = "given";
    instance->attached = true;
    instance->ownerNameTranslated = "Giver";
    player().cardsInHand[1]->card->attachedAbilities.push_back(instance);
    hand().showAbilityDetails();
    settle(0.5);
    const auto [zoomedFirst, zoomedLast] = drawSpan(zoomed.gameObject());
    // The span has to be checked first: a negative index for a neighbour would make the less-than
    // tests below pass without proving anything.
    ASSERT_GE(zoomedFirst, 0);
    const auto& drawn = world.engine.canvases().drawList();
    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        const int end = drawSpan(cell(i).gameObject()).second;
        ASSERT_GE(end, 0);
        EXPECT_LT(end, zoomedFirst) << "every part of a neighbour draws before the zoomed card";
        // Nothing of the cell but its card draws over the card's picture.
        const CardBattleRefs* card =
            cell(i).gameObject().getComponentInChildren<CardBattleRefs>();
        ASSERT_NE(card, nullptr);
        const int picture = drawSpan(card->imageCanvas->gameObject()).first;
        ASSERT_GE(picture, 0);
        // Goes from the card's picture to the last thing its cell draws. An entry that does not
        // belong to the card lies over the picture and must be invisible.
        for (int d = picture; d <= end; ++d) {
            const engine::DrawItem& item = drawn[static_cast<std::size_t>(d)];
            const engine::GameObject* o = item.object;
            // Climbs the parents until it meets the card; running out of parents means the entry
            // belongs to something else in the cell.
            while (o && o != &card->gameObject())
                o = o->parent();
            if (!o) {
                // The visible opacity is the graphic's own alpha times the tint's, so either one
                // being 0 is enough.
                EXPECT_EQ(item.graphic->color().a * item.tint.a, 0.f)
                    << item.object->name() << " veils the picture";
            }
        }
    }
    const engine::GameObject& details = hand().abilitiesZoomController->gameObject();
    ASSERT_TRUE(details.activeInHierarchy());
    const int detailsFirst = drawSpan(details).first;
    ASSERT_GE(detailsFirst, 0);
    // The card's frame and texts draw on its zoom parent's canvas.
    const auto* zoomCanvas = zoomed.zoomInParent->getComponent<engine::Canvas>();
    ASSERT_NE(zoomCanvas, nullptr);
    int frameLast = -1;
    // The card's entries can be spread over several canvases, so zoomedLast need not be a frame or
    // text entry. The loop keeps the last one drawn on the zoom parent's canvas.
    for (int i = zoomedFirst; i <= zoomedLast; ++i)
        if (drawn[static_cast<std::size_t>(i)].canvas == zoomCanvas)
            frameLast = i;
    ASSERT_GE(frameLast, 0);
    EXPECT_GT(detailsFirst, frameLast) << "the details draw over the card's frame";
    // Shrinking back, it still draws over the cells, below the layers from 223 up.
    EXPECT_TRUE(hand().zoomOutCurrentZone());
    // The parent changes at once, but the draw list needs another frame to show it.
    world.engine.step(0.0);
    ASSERT_EQ(zoomed.gameObject().parent(), zoomed.zoomOutParent.get());
    const int shrinkingFirst = drawSpan(zoomed.gameObject()).first;
    for (int i : {0, 2, 3})
        EXPECT_LT(drawSpan(cell(i).gameObject()).second, shrinkingFirst) << i;
}

// Progress is set by hand to start in mid-zoom, then doZoomLerp is called directly. From 0.5 back
// to 0 is half the way, so it takes half of 0.1 s.
TEST_F(PlayerHandTest, AZoomLastsItsShareOfATenthOfASecond) {
    struct Case {
        const char* name;
        float from;
        bool zoomIn;
        double duration;  // |from - target| x 0.1 s
    };
    const Case cases[] = {
        {.name = "a full zoom in", .from = 0.f, .zoomIn = true, .duration = 0.1},
        {.name = "a reversed half-done zoom", .from = 0.5f, .zoomIn = false, .duration = 0.05},
        {.name = "a quarter left to grow", .from = 0.75f, .zoomIn = true, .duration = 0.025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(kHand);
        CardBattleRefs* view = show(0);
        settle(0.05);
        PlayerHandSlot& s = slot(0);
        s.zoomProgress = c.from;
        s.doZoomLerp(c.zoomIn, view);
        // Starts the tween's clock without using up any of its time.
        world.engine.step(0.0);
        // Looks at the tween from both sides: at 80 % it must still run, and 30 % more makes 110
        // %, where it must be over. For the 0.025 s case these are 0.02 s and 0.0275 s.
        world.engine.step(c.duration * 0.8);
        EXPECT_TRUE(s.zoomingIn) << "still running at 80 %";
        world.engine.step(c.duration * 0.3);
        EXPECT_FALSE(s.zoomingIn) << "ended by 110 %";
        EXPECT_FLOAT_EQ(s.zoomProgress, c.zoomIn ? 1.f : 0.f);
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(PlayerHandTest, TheAbilityListSideFollowsTheCardsPlaceInTheHand) {
    struct Case {
        const char* name;
        int width, height;
        int count, index;
        AbilitiesZoomContentArrangement expected;
    };
    using A = AbilitiesZoomContentArrangement;
    // With four cards the expected sides are the same at both screen shapes: right, right, mixed,
    // left. With two cards on 16:9 both places give MIXED, even the first.
    const Case cases[] = {
        {.name = "4:3, first of four", .width = 1024, .height = 768, .count = 4, .index = 0, .expected = A::ALL_RIGHT},
        {.name = "4:3, second of four", .width = 1024, .height = 768, .count = 4, .index = 1, .expected = A::ALL_RIGHT},
        {.name = "4:3, third of four", .width = 1024, .height = 768, .count = 4, .index = 2, .expected = A::MIXED},
        {.name = "4:3, fourth of four", .width = 1024, .height = 768, .count = 4, .index = 3, .expected = A::ALL_LEFT},
        {.name = "16:9, first of two", .width = 1920, .height = 1080, .count = 2, .index = 0, .expected = A::MIXED},
        {.name = "16:9, second of two", .width = 1920, .height = 1080, .count = 2, .index = 1, .expected = A::MIXED},
        {.name = "16:9, first of four", .width = 1920, .height = 1080, .count = 4, .index = 0, .expected = A::ALL_RIGHT},
        {.name = "16:9, second of four is mixed (0.25 < 0.3)", .width = 1920, .height = 1080, .count = 4, .index = 1, .expected = A::ALL_RIGHT},
        {.name = "16:9, third of four", .width = 1920, .height = 1080, .count = 4, .index = 2, .expected = A::MIXED},
        {.name = "16:9, fourth of four (0.75 >= 0.7)", .width = 1920, .height = 1080, .count = 4, .index = 3, .expected = A::ALL_LEFT},
    };
    // The screen size is global and would leak into other tests, so it is kept here and put back
    // after each case.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(kHand);
        for (int i = 0; i < c.count; ++i)
            show(i);
        engine::Screen::setSize(c.width, c.height);
        // Setting the slot directly is enough, since the arrangement is asked for without running
        // a zoom.
        hand().zoomInSlot = &slot(c.index);
        EXPECT_EQ(hand().getAbilitiesZoomArrangement(), c.expected);
        hand().zoomInSlot = nullptr;
        engine::Screen::setSize(w, h);
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(PlayerHandTest, TheAbilityDetailsOpenAHundredAboveTheZoomPoint) {
    build(kHand);
    show(0);
    settle(0.05);
    hand().checkZoomIn(&slot(0));
    settle(0.2);
    hand().showAbilityDetails();
    AbilitiesZoomController& details = *hand().abilitiesZoomController;
    ASSERT_TRUE(details.gameObject().activeSelf());
    // The details are placed by local position, so the world position of the zoom point is brought
    // into their parent's space before the two are compared.
    const engine::Vector3 p = details.gameObject().parent()->transform().inverseTransformPoint(
        hand().zoomInRef->transform().position());
    EXPECT_NEAR(details.transform().localPosition().y, p.y + PlayerHand::ABILITY_DETAILS_RISE, 0.01f);
    // Sideways the details line up with the card's cell, not with the zoom point.
    EXPECT_NEAR(details.transform().localPosition().x,
                cell(0).gameObject().transform().localPosition().x, 0.01f);
    settle(0.2);
    hand().onPointerExit();
    // The details fade out over the ability zoom's 0.1 s, then leave.
    ASSERT_NE(details.canvasGroup.get(), nullptr);
    EXPECT_TRUE(details.gameObject().activeSelf());
    settle(0.05);
    // Halfway through the fade the object must still be active with an alpha strictly between 0
    // and 1; it is switched off only when the fade is over.
    EXPECT_TRUE(details.gameObject().activeSelf());
    EXPECT_GT(details.canvasGroup->alpha, 0.f);
    EXPECT_LT(details.canvasGroup->alpha, 1.f);
    settle(0.1);
    EXPECT_FALSE(details.gameObject().activeSelf());
    EXPECT_TRUE(hand().firstZoomIn);
    EXPECT_EQ(hand().zoomInSlot.get(), nullptr);
}

TEST_F(PlayerHandTest, ThePointerFindsTheZoomedCellFirstThenCellsThenCardsFromTheRight) {
    build(kHand);
    for (int i = 0; i < 3; ++i)
        show(i);
    settle(0.1);
    PlayerHand& h = hand();
    // Cells are 150 wide and the cards 200: the right half of card 0 overlaps cell 1, so a point
    // in cell 1 finds slot 1, while a point on card 2 right of its cell finds slot 2 (cards
    // further right are drawn on top).
    const engine::Vector2 inCell1 = centreOf(cell(1).gameObject());
    EXPECT_EQ(h.getMouseOverZone(inCell1), &slot(1));
    const engine::Vector2 inCard2 = centreOf(slot(2).gameObject());
    // The two centres lie one cell, 150 units, apart on screen, so the fraction turns 90 units
    // into screen distance. 90 is beyond the cell's half width of 75 but within the card's 100, so
    // the point hits card 2 and no cell.
    EXPECT_EQ(h.getMouseOverZone({inCard2.x + 90.f * (inCard2.x - inCell1.x) / 150.f, inCard2.y}),
              &slot(2));
    // A point off the screen touches neither cell nor card.
    EXPECT_EQ(h.getMouseOverZone({-500.f, -500.f}), nullptr);
    // The zoomed slot wins while the pointer stays in its cell, even where another cell lies.
    h.checkZoomIn(&slot(0));
    settle(0.2);
    // The centre is read after the zoom has settled, because the widened cell has moved its
    // middle.
    EXPECT_EQ(h.getMouseOverZone(centreOf(cell(0).gameObject())), &slot(0));
}

// All pointers here are far off the screen, so the answer depends on the zoomed slot alone and not
// on what lies under the pointer.
TEST_F(PlayerHandTest, ACardStillGrowingAfterThePointerMovedOnCannotBeDraggedYet) {
    build(kHand);
    show(0);
    show(1);
    settle(0.1);
    PlayerHand& h = hand();
    // The first zoomed card can be dragged while it grows.
    h.checkZoomIn(&slot(0));
    world.engine.step(0.0);
    // 0.03 of 0.1 s puts the eased progress at sqrt(1 - 0.7 x 0.7), about 0.71: clearly started
    // and clearly unfinished.
    world.engine.step(0.03);
    ASSERT_GT(slot(0).zoomProgress, 0.f);
    ASSERT_LT(slot(0).zoomProgress, 1.f);
    EXPECT_TRUE(h.firstZoomIn);
    EXPECT_EQ(h.getDragDraggable({-500.f, -500.f}), slot(0).draggable());
    // The pointer moves on to card 1: card 0 shrinks, card 1 grows and is not draggable yet.
    h.zoomOutCurrentZone();
    h.checkZoomIn(&slot(1));
    // Moving from one card to the next ends the freedom of the first zoom; onPointerExit gives it
    // back.
    EXPECT_FALSE(h.firstZoomIn);
    world.engine.step(0.0);
    // After 0.06 s card 1 is at about 0.92, while card 0, which had only 0.07 s of shrinking to
    // do, is almost back at 0. Card 1 is the larger one and still growing, which is the state
    // under test.
    world.engine.step(0.06);
    ASSERT_GT(slot(1).zoomProgress, slot(0).zoomProgress);
    ASSERT_LT(slot(1).zoomProgress, 1.f);
    EXPECT_EQ(h.getDragDraggable({-500.f, -500.f}), nullptr);
    settle(0.2);
    EXPECT_EQ(h.getDragDraggable({-500.f, -500.f}), slot(1).draggable()) << "fully grown";
}

// stopZoomingCard compares the discarded card with the one in the zoomed slot, so a discard
// elsewhere in the hand does not disturb the player's zoom.
TEST_F(PlayerHandTest, ADiscardedZoomedCardIsZoomedOutAndOtherDiscardsLeaveTheZoom) {
    build(kHand);
    show(0);
    show(1);
    settle(0.1);
    hand().checkZoomIn(&slot(0));
    settle(0.2);
    hand().stopZoomingCard(*player().cardsInHand[1]->card);
    EXPECT_EQ(hand().zoomInSlot.get(), &slot(0)) << "another card's discard";
    hand().stopZoomingCard(*player().cardsInHand[0]->card);
    EXPECT_EQ(hand().zoomInSlot.get(), nullptr);
    // The slot is released at once, but the card shrinks by a tween, so the progress needs time to
    // reach 0.
    settle(0.2);
    EXPECT_FLOAT_EQ(slot(0).zoomProgress, 0.f);
}

TEST_F(PlayerHandTest, AFakeDiscardOfTheZoomedCardTakesItBackToItsCellFirst) {
    build(kHand);
    CardBattleRefs* view = show(0);
    show(1);
    settle(0.1);
    hand().checkZoomIn(&slot(0));
    settle(0.2);
    // This object belongs to the neighbour, so the zoom must stay as it is.
    hand().willFakeDiscard(&slot(1).gameObject());
    EXPECT_EQ(hand().zoomInSlot.get(), &slot(0)) << "not the zoomed card";
    // An odd scale makes the reset visible; a view already at 1 would pass the check below without
    // it.
    view->transform().setLocalScale({1.5f, 1.5f, 1.f});
    hand().willFakeDiscard(&view->gameObject());
    // No frame runs after the call, so scale and place must be put right by the call itself and
    // not by a tween.
    EXPECT_EQ(view->transform().localScale(), (engine::Vector3{1.f, 1.f, 1.f}));
    EXPECT_NEAR(view->transform().position().x, cell(0).transform().position().x, 1e-3f);
    EXPECT_EQ(hand().zoomInSlot.get(), nullptr);
    EXPECT_TRUE(hand().firstZoomIn);
}

// One card in hand slot 1 is enough: cells are made for all hand slots, filled or not.
TEST_F(PlayerHandTest, TheOpponentsHandHasTheSameCellsWithoutAZoom) {
    build(Json::parse(R"({"b": {"hand": {"1": {"card": "ally_ogre"}}}})"));
    BattleViewUserReferences& opponent = side(false);
    OpponentHand* h = opponent.opponentHand.get();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(opponent.playerHand.get(), nullptr);
    const GameUser& user = *board.b;
    ASSERT_EQ(h->containers.size(), user.cardsInHand.size());
    EXPECT_EQ(h->cachedContainers.size(), h->containers.size());
    for (std::size_t i = 0; i < h->containers.size(); ++i) {
        EXPECT_EQ(h->slots[i]->cardSlot, user.cardsInHand[i]) << i;
        EXPECT_EQ(h->containers[i]->gameObject().name(), "HandSlot" + std::to_string(i));
        EXPECT_EQ(screen->slots->GetDropZone(*user.cardsInHand[i]), h->zones[i].get()) << i;
    }
    h->displayImmediately(*h->zones[1]);
    // The cell of slot 1 holds a card and stays, so exactly one cell is left on show.
    h->hideEmptySlots(false);
    ASSERT_EQ(h->visibleContainers.size(), 1u);
    EXPECT_EQ(h->visibleContainers[0].get(), h->containers[1].get());
}

TEST_F(PlayerHandTest, ACellThatCannotBeMadeIsSkippedWithOneLogLine) {
    build(kHand);
    PlayerHand& h = hand();
    const std::size_t before = h.containers.size();
    engine::GameObject* working = h.slotTemplate.get();
    // A bare UI object lacks the parts a hand slot is made of, so no cell can be built from it.
    engine::GameObject* broken = engine::GameObject::createUI("BrokenHandSlot");
    h.slotTemplate = broken;
    // Drops the lines written during the build, so the count below covers addSlot alone.
    log.clear();
    h.addSlot(player().cardsInHand[0]);
    // All lists must keep their length. They are read by the same index, and an entry in one but
    // not in the others would pair cells with the wrong slots.
    EXPECT_EQ(h.containers.size(), before);
    EXPECT_EQ(h.slots.size(), before);
    EXPECT_EQ(h.zones.size(), before);
    EXPECT_EQ(h.visibleContainers.size() + h.cachedContainers.size(), before);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(log.contains("BrokenHandSlot"));
    // With the working template back, the same hand slot can be added, which shows that the failed
    // try left nothing behind that blocks the next.
    h.slotTemplate = working;
    h.addSlot(player().cardsInHand[0]);
    EXPECT_EQ(h.containers.size(), before + 1) << "the hand goes on";
    // The test made this object itself, so it also removes it.
    world.engine.destroy(broken);
}

}  // namespace
}  // namespace qm
