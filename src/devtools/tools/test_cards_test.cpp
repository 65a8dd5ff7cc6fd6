// The card viewer steps through the list from where it stands, one run at a time, and stops on
// the last card; a champion is shown as a battle champion of level 1.
#include "devtools/tools/test_cards.h"

#include "devtools/console/console_test_fixture.h"
#include "engine/game_object.h"

namespace qm {
namespace {

using consoletest::ConsoleTest;

class TestCardsTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        content->texts["Ally"] = R"([
            {"idString": "a", "name": "First", "cardType": "ALLY", "itemType": "Card"},
            {"idString": "b", "name": "Second", "cardType": "ALLY", "itemType": "Card"},
            {"idString": "c", "name": "Third", "cardType": "ALLY", "itemType": "Card"}])";
        viewer = world.engine.createObject("Viewer")->addComponent<TestCards>();
    }
    // The index after each further half second, until the run ends.
    std::vector<int> steps() {
        std::vector<int> out{viewer->index};
        for (int i = 0; i < 8 && viewer->stepTask.running(); ++i) {
            world.engine.step(viewer->waitTime + 0.01);
            out.push_back(viewer->index);
        }
        return out;
    }
    TestCards* viewer = nullptr;
};

TEST_F(TestCardsTest, ARunStepsEveryCardAndStopsOnTheLast) {
    EXPECT_EQ(viewer->waitTime, 0.5f);
    viewer->ShowAllAllies();
    EXPECT_TRUE(viewer->stepTask.running());
    EXPECT_EQ(steps(), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_FALSE(viewer->stepTask.running());
    EXPECT_EQ(viewer->index, 2) << "the last card stays";

    viewer->ShowAllAllies();
    EXPECT_EQ(steps(), (std::vector<int>{2, 2})) << "the next run starts where the last stopped";
}

TEST_F(TestCardsTest, AskingAgainWhileARunGoesStartsNoSecondRun) {
    viewer->ShowAllAllies();
    world.engine.step(viewer->waitTime + 0.01);
    ASSERT_EQ(viewer->index, 1);
    const engine::TaskHandle first = viewer->stepTask;
    viewer->ShowAllAllies();
    viewer->ShowAllChampions();
    EXPECT_EQ(viewer->index, 1) << "neither restarts the list";
    world.engine.step(viewer->waitTime + 0.01);
    EXPECT_EQ(viewer->index, 2) << "one step per wait: only one run";
    viewer->StopStepTasks();
    EXPECT_FALSE(viewer->stepTask);
    EXPECT_FALSE(first.running());
    world.engine.step(viewer->waitTime + 0.01);
    EXPECT_EQ(viewer->index, 2);
}

}  // namespace
}  // namespace qm
