/*
 * Builds the hint popup from its registered template and steps it through three pages, checking
 * the page index, the next-page mark and the closing.
 */
#include "tutorial/view/tutorial_hint_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"
#include "tutorial/tutorial_test_fixture.h"
#include "tutorial/view/tutorial_view_templates.h"
#include "ui/tooltip_templates.h"

namespace qm::tutorialtest {
namespace {

class HintPopupTest : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // The templates are registered first because instantiate() finds the view by its name.
        registerTooltipTemplates();
        registerTutorialViewTemplates();
        world.engine.instantiate("IconTextFactory");
        engine::GameObject* root =
            world.engine.instantiate("Tutorial Hint View", engine::UiFactory::canvas("Popups"));
        ASSERT_NE(root, nullptr);
        popup = root->getComponent<TutorialHintController>();
        ASSERT_NE(popup, nullptr);
    }
    TutorialHintController* popup = nullptr;
};

TEST_F(HintPopupTest, ThreePagesShowTheNextMarkOnAllButTheLastAndCloseOnTheThirdNext) {
    // The Ref can still be tested once the object is destroyed, when it reads as false; `popup` is
    // a raw pointer and cannot.
    engine::Ref<engine::GameObject> root(&popup->gameObject());
    popup->setup({"First page", "Second page", "Third page"});
    const std::vector<bool> marks = {true, true, false};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        frame();
        ASSERT_TRUE(root);
        EXPECT_EQ(popup->currentIndex, page);
        EXPECT_EQ(popup->nextIconRow->activeSelf(), marks[page]);
        // On page 2 this asks for index 3, past the last text, which destroys the popup; the frame
        // after the loop lets that finish.
        popup->next();
    }
    frame();
    EXPECT_FALSE(root) << "the third next closes the popup";
}

}  // namespace
}  // namespace qm::tutorialtest
