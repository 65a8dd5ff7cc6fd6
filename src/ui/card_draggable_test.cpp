/*
 * Drives CardDraggable with simulated pointer input on a test canvas and compares the exact order
 * of handler calls. The fixture builds one card view with dragging enabled, and setAll installs
 * handlers that append a line per call to a shared list. Each line names the event, tells whether
 * the expected view came along and, except for clicks, gives the pointer id.
 */
#include "ui/card_draggable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_world.h"
#include "ui/card_battle_refs.h"

namespace qm {
namespace {

// A card view on the canvas whose dragging is enabled, with every handler writing what it was
// called with into `calls`.
struct DraggableCard {
    engine::testing::UiWorld world;
    CardBattleRefs* view = nullptr;
    CardDraggable* draggable = nullptr;
    std::vector<std::string> calls;

    DraggableCard() {
        engine::Image* image = world.box("Card", {400.f, 400.f}, {200.f, 280.f});
        view = image->gameObject().addComponent<CardBattleRefs>();
        view->enableDragging();
        draggable = view->cardDraggable.get();
    }

    // The handlers capture this and write into calls, so the fixture has to outlive the input that
    // triggers them.
    void setAll() {
        auto click = [this](const char* what) {
            return [this, what](CardBattleRefs* card) {
                calls.push_back(std::string(what) + (card == view ? " view" : " other"));
            };
        };
        auto event = [this](const char* what) {
            return [this, what](CardBattleRefs* card, engine::PointerEventData& e) {
                calls.push_back(std::string(what) + (card == view ? " view" : " other") +
                                " id " + std::to_string(e.pointerId));
            };
        };
        draggable->primaryClickDelegate = click("primary");
        draggable->secondaryClickDelegate = click("secondary");
        draggable->pointerDownHandler = event("down");
        draggable->pointerUpHandler = event("up");
        draggable->beginDragHandler = event("begin");
        draggable->dragHandler = event("drag");
        draggable->endDragHandler = event("end");
    }
};

TEST(CardDraggable, EnableDraggingAddsOneHandlerThatKnowsItsView) {
    DraggableCard c;
    ASSERT_NE(c.draggable, nullptr);
    EXPECT_EQ(c.draggable->card.get(), c.view);
    // Disabled first, so the second enableDragging call has something to turn back on; the count
    // then shows that it added no second component.
    c.draggable->setEnabled(false);
    c.view->enableDragging();
    EXPECT_EQ(c.view->gameObject().getComponents<CardDraggable>().size(), 1u);
    EXPECT_TRUE(c.draggable->enabled()) << "enabling again re-enables the same handler";
    CardBattleRefs* other = c.view->gameObject().addComponent<CardBattleRefs>();
    c.draggable->setCard(other);
    EXPECT_EQ(c.draggable->card.get(), other);
}

TEST(CardDraggable, EachPointerEventReachesItsOwnHandlerWithTheView) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(engine::UiDriver&);
        std::vector<std::string> expected;
    };
    // The left button reports pointer id -1 and the right one -2. The drag is made in 4 steps and
    // so expects four drag lines, with the release arriving before the end of the drag.
    const Case cases[] = {
        {"a left click is a primary click",
         [](engine::UiDriver& d) { d.clickAt({400.f, 400.f}, 0); },
         {"down view id -1", "up view id -1", "primary view"}},
        {"a right click is a secondary click",
         [](engine::UiDriver& d) { d.clickAt({400.f, 400.f}, 1); },
         {"down view id -2", "up view id -2", "secondary view"}},
        {"a drag begins, moves and ends, and is no click",
         [](engine::UiDriver& d) { d.drag({400.f, 400.f}, {600.f, 400.f}, 4); },
         {"down view id -1", "begin view id -1", "drag view id -1", "drag view id -1",
          "drag view id -1", "drag view id -1", "up view id -1", "end view id -1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new fixture for each case keeps calls from one gesture out of the next comparison.
        DraggableCard c;
        c.setAll();
        k.act(c.world.driver);
        EXPECT_EQ(c.calls, k.expected);
    }
}

TEST(CardDraggable, AnEventWithoutAHandlerDoesNothing) {
    DraggableCard c;
    c.setAll();
    c.draggable->primaryClickDelegate = nullptr;
    c.draggable->pointerUpHandler = nullptr;
    c.draggable->dragHandler = nullptr;
    c.world.driver.clickAt({400.f, 400.f}, 0);
    c.world.driver.drag({400.f, 400.f}, {600.f, 400.f}, 2);
    // The click leaves only its press, since release and primary click have no handler; the drag
    // then adds press, begin and end, its two moves and its release going unheard.
    const std::vector<std::string> expected{"down view id -1", "down view id -1",
                                            "begin view id -1", "end view id -1"};
    EXPECT_EQ(c.calls, expected);

    // Emptied so that the check below sees only what arrives after disabling.
    c.calls.clear();
    c.draggable->setEnabled(false);
    c.world.driver.clickAt({400.f, 400.f}, 1);
    EXPECT_TRUE(c.calls.empty()) << "a disabled handler hears nothing";
}

}  // namespace
}  // namespace qm
