/*
 * Checks two components that tie an object's visibility to the tutorial checkpoint: one keeps its
 * object shown during the first-time flow, the other keeps its object hidden until that flow ends.
 * The checkpoint is stored before the objects are made, since the tests read the visibility right
 * after the component is added, with no frame between.
 */
#include "tutorial/view/tutorial_checkpoint_visibility.h"

#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "tutorial/tutorial_test_fixture.h"

namespace qm::tutorialtest {
namespace {

class CheckpointVisibilityTest : public TutorialTest {
  protected:
    template <class T>
    engine::GameObject* holder(const char* name) {
        engine::GameObject* o = world.engine.createObject(name);
        o->addComponent<T>();
        return o;
    }
};

TEST_F(CheckpointVisibilityTest, TheFirstTimeFlowShowsOneAndHidesTheOtherUntilItsEnd) {
    store(1);
    manager();
    engine::GameObject* during = holder<TutorialShowOnCheckpointUI>("During");
    engine::GameObject* after = holder<TutorialHideOnCheckpointUI>("After");
    EXPECT_TRUE(during->activeSelf());
    EXPECT_FALSE(after->activeSelf());
    // The event alone changes nothing while 1 is stored; the same post with 7 stored swaps the two
    // objects.
    NotificationManager::post(TutorialCheckpointVisibility::kFinishEvent);
    EXPECT_TRUE(during->activeSelf()) << "still checkpoint 1";
    store(7);
    NotificationManager::post(TutorialCheckpointVisibility::kFinishEvent);
    EXPECT_FALSE(during->activeSelf());
    EXPECT_TRUE(after->activeSelf());
    engine::Object::destroy(during);
    engine::Object::destroy(after);
    // The frame lets the destruction finish before the remaining observers are counted.
    frame();
    EXPECT_EQ(
        NotificationManager::Instance()->observerCount(TutorialCheckpointVisibility::kFinishEvent),
        0u);
}

// With no manager() call, checkpoint 1 leaves active the object that it hides in the test above.
TEST_F(CheckpointVisibilityTest, WithoutAManagerTheHiddenOneKeepsItsVisibility) {
    store(1);
    engine::GameObject* after = holder<TutorialHideOnCheckpointUI>("After");
    EXPECT_TRUE(after->activeSelf());
    engine::GameObject* during = holder<TutorialShowOnCheckpointUI>("During");
    EXPECT_TRUE(during->activeSelf());
}

}  // namespace
}  // namespace qm::tutorialtest
