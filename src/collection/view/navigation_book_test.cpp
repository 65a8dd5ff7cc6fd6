/*
 * Runs the arrow keys and Escape against an open collection view and reads the outcome from the
 * book's page number, the active flags of objects and the manager's current view. The tests start
 * from a book of 200 cards that has been open for 12 frames. Time is counted in frames, 60 to the
 * second, so waits are checked as differences between frame numbers.
 */
#include "collection/view/navigation_book.h"

#include <gtest/gtest.h>

#include "collection/model/cards_book.h"
#include "collection/view/book_ui.h"
#include "collection/view/collection_view_fixture.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

class NavigationBookTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        setRealmCards({{"Order", 200}});  // 20 pages
        openCollection();
        frames(12);
    }
    // The frames at which the page changed while the key was held for `seconds`.
    std::vector<int> turnsWhileHeld(engine::KeyCode key, double seconds) {
        std::vector<int> turns;
        world.engine.keyboard().press(key);
        int page = book()->currentPage;
        // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives 6.5, which is cut to 6.
        const int count = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < count; ++i) {
            frame();
            // Stores the frame's index, not the page, so a turn on the very first frame is
            // recorded as 0.
            if (book()->currentPage != page)
                turns.push_back(i);
            page = book()->currentPage;
        }
        world.engine.keyboard().release(key);
        // One frame with the key up is needed for the wait to return to 0.2 s, which the first
        // test checks after this call.
        frame();
        return turns;
    }
};

TEST_F(NavigationBookTest, AHeldKeyTurnsAtOnceThenAfterTheWaitThatShrinks) {
    const auto turns = turnsWhileHeld(engine::KeyCode::RightArrow, 1.0);
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(turns[0], 0) << "at once";
    // 0.2 s less 0.1 x 1/60 per held frame: the second turn comes after 12 frames (0.2 s).
    EXPECT_NEAR(turns[1] - turns[0], 12, 1);
    // The last gap may not be longer than the first; the assertion on four entries keeps these
    // indexes in range.
    EXPECT_LE(turns.back() - turns[turns.size() - 2], turns[1] - turns[0]);
    EXPECT_FLOAT_EQ(NavigationBook::instance->timeWaitNavigate, 0.2f) << "back to 0.2 on release";
}

TEST_F(NavigationBookTest, LeftWinsOverRightAndOnPageOneItDoesNothing) {
    struct Case {
        const char* name;
        int startPage;
        bool alsoRight;
        int expected;
    } cases[] = {
        {"left alone turns back", 5, false, 4},
        {"left and right: left wins", 5, true, 4},
        {"left on page 1 stays", 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        book()->showPage(c.startPage);
        if (c.alsoRight)
            world.engine.keyboard().press(engine::KeyCode::RightArrow);
        world.engine.keyboard().press(engine::KeyCode::LeftArrow);
        frame();
        world.engine.keyboard().releaseAll();
        frame();
        EXPECT_EQ(book()->currentPage, c.expected);
        // 15 frames are 0.25 s, longer than the 0.2 s wait, so the next case's press turns at
        // once.
        frames(15);
    }
}

TEST_F(NavigationBookTest, TheKeysWorkExactlyWhileNoPopupIsOpen) {
    auto* controller =
        DefineViews::find(ViewType::COLLECTION)->getView()->getComponent<CollectionController>();
    auto* panel = engine::UiFactory::object("Filters", &controller->gameObject());
    controller->popups.emplace_back(panel);
    frame();
    EXPECT_FALSE(NavigationBook::instance->gameObject().activeSelf());
    const int page = book()->currentPage;
    // Six held frames would be enough to show a turn, as a first press turns at once.
    turnsWhileHeld(engine::KeyCode::RightArrow, 0.1);
    EXPECT_EQ(book()->currentPage, page);
    panel->setActive(false);
    frame();
    EXPECT_TRUE(NavigationBook::instance->gameObject().activeSelf());
}

TEST_F(NavigationBookTest, BackClosesAnOwnPanelThenADraggedObjectThenGoesBackThroughTheBars) {
    auto* controller =
        DefineViews::find(ViewType::COLLECTION)->getView()->getComponent<CollectionController>();
    auto* panel = engine::UiFactory::object("Filters", &controller->gameObject());
    controller->popups.emplace_back(panel);
    // Both candidates are open together, so the first Escape shows the order: the panel goes and
    // the dragged object stays.
    auto* dragged = engine::UiFactory::object("Dragged", controller->dragLayer.get());
    pressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(dragged->activeSelf());
    pressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(dragged->activeSelf());
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::COLLECTION);
    pressKey(engine::KeyCode::Escape);
    frames(3);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
}

}  // namespace
}  // namespace qm
