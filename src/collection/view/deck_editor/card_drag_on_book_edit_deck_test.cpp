/*
 * Checks the rule that separates card drags from scrolling, then plays whole drags through a
 * simulated mouse or finger against a deck editor and the card book. The rule test calls
 * shouldStartDrag directly on a bare component; the fixture tests press, move and release through
 * world.driver and compare the deck with what is on screen. Rows, drag layer and drop zone are
 * checked both during a drag and after its end. Frames are run after a release because visuals and
 * rows are destroyed with a delay.
 */
#include "collection/view/deck_editor/card_drag_on_book_edit_deck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "collection/model/deck_for_edit.h"
#include "collection/view/card_book_edit_deck_ui.h"
#include "collection/view/card_deck_ui.h"
#include "collection/view/deck_editor/drag_layer_collection_ui.h"
#include "collection/view/deck_editor/edit_deck_drop.h"
#include "collection/view/edit_deck_test_fixture.h"
#include "collection/view/edit_deck_ui.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_world.h"
#include "engine/ui/ui_factory.h"
#include "platform/device_info.h"

namespace qm {
namespace {

using engine::Vector2;
using testing::DeckEditBookTest;

// Tries both sides of the limits. The move (60, 26) has a normalised x of 0.92, so only the
// vertical limit can refuse it, while (30, 20) is inside both pixel limits and fails on the slant
// alone.
TEST(CardDragRule, OnTheRowsOnlyAClearlySidewaysMoveDragsABookCardAlways) {
    engine::testing::UiWorld world;
    struct Case {
        const char* name;
        Vector2 move;  // from the press
        bool inScrollView;
        bool drags;
    };
    const Case cases[] = {
        {.name = "25 px sideways", .move = {25.f, 0.f}, .inScrollView = true, .drags = true},
        {.name = "24 px is too short", .move = {24.f, 0.f}, .inScrollView = true, .drags = false},
        {.name = "leftwards counts too", .move = {-40.f, 5.f}, .inScrollView = true,
         .drags = true},
        {.name = "more than 25 px up scrolls", .move = {60.f, 26.f}, .inScrollView = true,
         .drags = false},
        // 30 / sqrt(30^2 + 20^2) = 0.83 < 0.9
        {.name = "too slanted scrolls", .move = {30.f, 20.f}, .inScrollView = true,
         .drags = false},
        // 50 / sqrt(50^2 + 20^2) = 0.93
        {.name = "slanted but mostly sideways", .move = {50.f, 20.f}, .inScrollView = true,
         .drags = true},
        {.name = "a book card drags straight up", .move = {0.f, 200.f}, .inScrollView = false,
         .drags = true},
    };
    auto* scroll = engine::UiFactory::scrollView("Rows", world.canvas);
    auto* drag = world.engine.createUIObject("Row", world.canvas)
                     ->addComponent<CardDragOnBookEditDeck>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null card is enough because shouldStartDrag never reads it. The scroll view pointer
        // alone decides whether the limits apply, so one component can be set up again for each
        // case.
        drag->init(nullptr, !c.inScrollView, {}, {}, {}, c.inScrollView ? scroll : nullptr);
        engine::PointerEventData e;
        e.pressPosition = {300.f, 300.f};
        e.position = e.pressPosition + c.move;
        EXPECT_EQ(drag->shouldStartDrag(e), c.drags);
    }
}

class CardDragTest : public DeckEditBookTest {
  protected:
    void SetUp() override {
        DeckEditBookTest::SetUp();
        world.driver.dt = 1.0 / 60;
    }
    Vector2 centre(engine::GameObject& object) {
        // The object is looked up by its path. One that the driver cannot find gives (0, 0)
        // instead of a failure here, so a wrong press point shows up only in the later checks.
        return world.driver.centreOf(object.path()).value_or(Vector2{});
    }
    // The rows (less those going away) hold exactly the deck's entries.
    static void expectRowsMatchDeck(const EditDeckUI& editor) {
        std::vector<std::string> deckRows;
        for (const auto& entry : editor.deck->cards())
            if (entry && entry->getTotalAmount() > 0)
                deckRows.push_back(entry->id + " x" + std::to_string(entry->getTotalAmount()));
        auto shown = rowsOf(editor);
        std::sort(deckRows.begin(), deckRows.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, deckRows);
    }
    // Dereferences the instance without a test, so the drag layer must exist before this is
    // called.
    static DragLayerCollectionUI& layer() { return *DragLayerCollectionUI::instance(); }
    static std::string layerChildren() {
        std::string out;
        for (std::size_t i = 0; i < layer().gameObject().childCount(); ++i)
            out += layer().gameObject().child(i)->name() + " ";
        return out;
    }
    static bool zoneShown() {
        // A drop zone that does not exist counts as not shown.
        return EditDeckDrop::instance() && EditDeckDrop::instance()->gameObject().activeSelf();
    }
};

TEST_F(CardDragTest, ARowDraggedOutLosesACopyAtOnceAndDroppedBackRegainsIt) {
    EditDeckUI* editor = openEditor({{"bolt", 2}, {"cub", 1}});
    ASSERT_NE(editor, nullptr);
    frames(5);
    CardDeckUI* bolt = editor->getCardDeckUI("bolt");
    // The point is read once and used for both drags, so the second press also relies on the bolt
    // row being back in its old place after the first drop.
    const Vector2 from = centre(bolt->gameObject());
    auto& mouse = world.driver;
    mouse.moveTo(from);
    mouse.press();
    // One move of 40 px straight sideways meets the whole drag rule. No frame runs before the
    // checks below, so they also prove that the start action works within the pointer event
    // itself.
    mouse.moveTo(from + Vector2{40.f, 0.f});
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 1) << "one copy leaves at the start";
    EXPECT_TRUE(zoneShown());
    EXPECT_TRUE(layer().isDragging());
    expectRowsMatchDeck(*editor);
    // At 60 px the pointer is still over the editor, so the release counts as a drop and the copy
    // taken at the start comes back: 2, then 1, then 2.
    mouse.moveTo(from + Vector2{60.f, 0.f});
    mouse.release();
    frame();
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 2) << "dropped back on the editor";
    EXPECT_FALSE(zoneShown());
    EXPECT_FALSE(layer().isDragging());
    EXPECT_EQ(layer().gameObject().childCount(), 0u) << layerChildren();
    expectRowsMatchDeck(*editor);

    // This time the release is outside the editor, so nothing puts the copy back and the count
    // stays at 1.
    mouse.drag(from, from + Vector2{700.f, 0.f}, 6);
    frame();
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 1) << "released over the book";
    expectRowsMatchDeck(*editor);
}

TEST_F(CardDragTest, DraggingOutTheLastCopyHidesTheRowAtOnceAndDestroysItAtTheEnd) {
    EditDeckUI* editor = openEditor({{"bolt", 2}, {"cub", 1}});
    ASSERT_NE(editor, nullptr);
    frames(5);
    CardDeckUI* cub = editor->getCardDeckUI("cub");
    // Held through a Ref because the row is destroyed during the test; get() then returns null,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> row(&cub->gameObject());
    const Vector2 from = centre(*row);
    world.driver.moveTo(from);
    world.driver.press();
    world.driver.moveTo(from + Vector2{300.f, 0.f});
    // The dragged row's own component receives the pointer events, and destroying or disabling it
    // would end the drag. So the row has to survive the loss of its last copy, invisible and
    // outside the list, until the release.
    ASSERT_NE(row.get(), nullptr);
    EXPECT_EQ(row->getComponent<engine::CanvasGroup>()->alpha, 0.f);
    EXPECT_NE(row->parent(), editor->content.get()) << "the list closes up";
    EXPECT_EQ(editor->getCardDeckUI("cub"), nullptr);
    world.driver.moveTo(from + Vector2{700.f, 0.f});
    world.driver.release();
    frames(2);
    EXPECT_EQ(row.get(), nullptr);
    EXPECT_EQ(editor->deck->getCountCardsOfId("cub"), 0);
    expectRowsMatchDeck(*editor);
}

TEST_F(CardDragTest, AnUprightSwipeOnTheRowsScrollsAndRemovesNothing) {
    std::vector<testing::Entry> many;
    // Makes f10 to f21, twelve different cards with one copy each, so the deck must still count 12
    // after the swipe.
    for (int i = 0; i < 12; ++i)
        many.push_back({"f" + std::to_string(10 + i), 1});
    EditDeckUI* editor = openEditor(many);
    ASSERT_NE(editor, nullptr);
    frames(5);
    const Vector2 from = centre(editor->rows().front()->gameObject());
    // The move has no sideways part, so it stays below the 25 px minimum at each step and the
    // scroll view keeps the gesture.
    world.driver.drag(from, from + Vector2{0.f, 150.f}, 6);
    frames(2);
    EXPECT_EQ(editor->deck->getCountCards(), 12);
    EXPECT_FALSE(zoneShown());
    expectRowsMatchDeck(*editor);
}

TEST_F(CardDragTest, ABookCardDroppedOnTheEditorAddsOneCopyOrToastsWhenTheDeckIsFull) {
    struct Case {
        const char* name;
        std::vector<testing::Entry> deck;
        int boltAfter;
        std::size_t toasts;
    };
    const auto full = fullDeck();
    // Both decks start without bolt, so boltAfter is exactly what the drop added.
    const Case cases[] = {
        {.name = "room left", .deck = {{"cub", 1}}, .boltAfter = 1, .toasts = 0},
        {.name = "a full deck refuses", .deck = full, .boltAfter = 0, .toasts = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditDeckUI* editor = freshEditor(c.deck);
        ASSERT_NE(editor, nullptr);
        frames(20);
        CardOnBookEditDeckUI* bolt = bookCard("bolt");
        ASSERT_NE(bolt, nullptr);
        // Expected with the full deck as well: the drag may start there, and the refusal comes at
        // the drop, as a toast.
        EXPECT_TRUE(bolt->canDrag());
        world.driver.drag(centre(bolt->gameObject()), centre(editor->gameObject()), 6);
        frames(2);
        EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), c.boltAfter);
        EXPECT_EQ(toasts("Your deck is full"), c.toasts);
        EXPECT_EQ(layer().gameObject().childCount(), 0u) << layerChildren();
        expectRowsMatchDeck(*editor);
    }
}

TEST_F(CardDragTest, ALockedBookCardStartsNoDrag) {
    EditDeckUI* editor = openEditor({{"relic", 1}});
    ASSERT_NE(editor, nullptr);
    frames(20);
    CardOnBookEditDeckUI* relic = bookCard("relic");
    ASSERT_NE(relic, nullptr);
    const Vector2 from = centre(relic->gameObject());
    world.driver.moveTo(from);
    world.driver.press();
    // A book card has no scroll view to yield to, so this long move would start a drag if the card
    // were not locked. The final count of 1 shows that nothing was added or taken out either.
    world.driver.moveTo(centre(editor->gameObject()));
    EXPECT_FALSE(layer().isDragging());
    EXPECT_FALSE(zoneShown());
    world.driver.release();
    frames(2);
    EXPECT_EQ(editor->deck->getCountCardsOfId("relic"), 1);
}

TEST_F(CardDragTest, TwoFingersOnAMobilePlatformStartNoCardDrag) {
    platform::DeviceInfo phone = platform::Device::info();
    phone.platform = platform::RuntimePlatform::Android;
    platform::Device::set(phone);
    // canDrag is static and looks only at the platform and the touch count, so raw touches suffice
    // and no editor is opened.
    world.driver.touchDown(0, {100.f, 100.f});
    EXPECT_TRUE(CardDragOnBookEditDeck::canDrag());
    world.driver.touchDown(1, {200.f, 100.f});
    EXPECT_FALSE(CardDragOnBookEditDeck::canDrag());
    // Both fingers are still down, so the platform is the only thing that changes between this
    // check and the one before. It also restores the shared device info for later tests.
    platform::Device::set(desktop);
    EXPECT_TRUE(CardDragOnBookEditDeck::canDrag()) << "desktops ignore the touch count";
    world.driver.touchUp(1);
    world.driver.touchUp(0);
}

// Pointer sequences a user may make; after every frame the rows hold the deck's entries and each
// book card's pips its deck copies, and a drag never outlives its release or the editor.
TEST_F(CardDragTest, DragsInAnyOrderKeepTheRowsAndTheBookInStepWithTheDeck) {
    enum class Ending { Release, CloseTheEditor, LiftTheFinger };
    struct Case {
        const char* name;
        bool fromRow;        // else from the book card
        Vector2 farAway;     // where the pointer goes after leaving the press
        Ending ending;
        const char* id;  // the card dragged
        int copiesAfter;
    };
    // A row drag takes its copy out at the start and none of these endings puts it back, so bolt
    // goes from 2 to 1. The axe was never in the deck and is not dropped on the editor, so it
    // stays at 0.
    const Case cases[] = {
        {.name = "a row dropped outside the window", .fromRow = true, .farAway = {-300.f, -300.f},
         .ending = Ending::Release, .id = "bolt", .copiesAfter = 1},
        // bolt's two copies are its deck limit: its book card is locked.
        {.name = "a book card dropped outside the window", .fromRow = false,
         .farAway = {-300.f, -300.f}, .ending = Ending::Release, .id = "axe", .copiesAfter = 0},
        {.name = "a row drag that never ends while the editor closes", .fromRow = true,
         .farAway = {900.f, 500.f}, .ending = Ending::CloseTheEditor, .id = "bolt",
         .copiesAfter = 1},
        {.name = "a finger lifted mid-drag on a phone", .fromRow = true, .farAway = {900.f, 500.f},
         .ending = Ending::LiftTheFinger, .id = "bolt", .copiesAfter = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditDeckUI* editor = freshEditor({{"bolt", 2}, {"cub", 1}});
        ASSERT_NE(editor, nullptr);
        frames(20);
        // LiftTheFinger also selects the input: the whole case runs with touches on a mobile
        // platform, not just its last step.
        const bool phone = c.ending == Ending::LiftTheFinger;
        if (phone) {
            platform::DeviceInfo info = platform::Device::info();
            info.platform = platform::RuntimePlatform::Android;
            platform::Device::set(info);
        }
        // Compares rows, book card and deck at one moment. With one bolt left it looks for "pips
        // 1/"; the slash keeps that from matching a larger number such as "pips 12/".
        auto inStep = [&](const char* when) {
            SCOPED_TRACE(when);
            expectRowsMatchDeck(*editor);
            const std::string state = stateOf(c.id);
            const std::string pips =
                "pips " + std::to_string(editor->deck->getCountCardsOfId(c.id)) + "/";
            EXPECT_NE(state.find(pips), std::string::npos) << state;
        };
        engine::GameObject* from = c.fromRow ? &editor->getCardDeckUI(c.id)->gameObject()
                                             : &bookCard(c.id)->gameObject();
        const Vector2 start = centre(*from);
        auto& driver = world.driver;
        // The first step is long enough to start the drag, the second continues it, and the third
        // leaves for the case's far point.
        const Vector2 steps[] = {start + Vector2{40.f, 0.f}, start + Vector2{120.f, 0.f},
                                 c.farAway};
        if (phone)
            driver.touchDown(0, start);
        else {
            driver.moveTo(start);
            driver.press();
        }
        for (const Vector2& at : steps) {
            if (phone)
                driver.touchMove(0, at);
            else
                driver.moveTo(at);
            inStep("while dragging");
            // The loop variable is a reference into the array, so comparing addresses identifies
            // the second step.
            if (&at == &steps[1]) {
                EXPECT_TRUE(layer().isDragging());
            }
        }
        if (c.ending == Ending::CloseTheEditor) {
            // The pointer rests for 30 frames, which must neither end the drag nor let the rows
            // and the book drift from the deck.
            for (int i = 0; i < 30; ++i) {
                frame();
                inStep("a held drag");
            }
            editor->onCloseBar();
            frame();
            EXPECT_FALSE(layer().isDragging()) << "the editor's close ends the drag";
            // The button is still down although the drag is over. This move and the release below
            // must not revive the drag or change the deck.
            driver.moveTo(centre(editor->gameObject()));
        }
        if (phone)
            driver.touchUp(0);
        else
            driver.release();
        frames(2);
        EXPECT_FALSE(layer().isDragging());
        EXPECT_EQ(layer().gameObject().childCount(), 0u) << layerChildren();
        EXPECT_FALSE(zoneShown());
        EXPECT_EQ(editor->deck->getCountCardsOfId(c.id), c.copiesAfter);
        // Rows and book card are compared only while the editor is open; after closing, the copy
        // count above is the check that remains.
        if (c.ending != Ending::CloseTheEditor)
            inStep("after the drop");
        // The device info is shared, so the phone setting must not leak into the next case.
        platform::Device::set(desktop);
    }
}

TEST_F(CardDragTest, ClearingTheDragLayerKeepsTheCraftZoom) {
    EditDeckUI* editor = openEditor({{"cub", 1}});
    ASSERT_NE(editor, nullptr);
    engine::GameObject& root = layer().gameObject();
    world.engine.createUIObject("CardCraftZoom Popup(Clone)", &root);
    world.engine.createUIObject("DragCard", &root);
    world.engine.createUIObject("CollectionDeckCardZoom(Clone)", &root);
    // Child 1 is the "DragCard", the second object created. Marking it as dragged first lets the
    // last check show that removeAll also resets the dragging state.
    layer().setDragging(root.child(1));
    layer().removeAll();
    // The removed children leave the layer only once a frame has run, so the count is read after
    // it.
    frame();
    ASSERT_EQ(root.childCount(), 1u);
    EXPECT_EQ(root.child(0)->name(), "CardCraftZoom Popup(Clone)");
    EXPECT_FALSE(layer().isDragging());
}

}  // namespace
}  // namespace qm
