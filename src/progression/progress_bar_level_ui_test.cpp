/*
 * Runs the level bar and its count-up on widgets built by the fixture, and reads the results back
 * as text, fill and active flags. The tests change progress through a ProgressLevelData that they
 * share with the component, so a new value shows only after an update call or a tween step. Tween
 * results need run() to move time forward.
 */
#include "progression/progress_bar_level_ui.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/progress_bar_ui.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

// Counts how often its object is switched on.
class EnableCounter : public engine::Component {
  public:
    EnableCounter() = default;
    EnableCounter(const EnableCounter&) = default;
    int enabled = 0;
    void onEnable() override { ++enabled; }
};

class ProgressBarLevelTest : public testing::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        root = object("levelBar");
        // Both components sit on `root` because ProgressBarLevelUI::init looks for the
        // ProgressBarUI on its own object.
        bar = root->addComponent<ProgressBarUI>();
        bar->_textFill = engine::UiFactory::text("count", root, "");
        bar->_imageFill = engine::UiFactory::image("fill", root);
        bar->_maxLevel = engine::UiFactory::text("max", root, "");
        levelBar = root->addComponent<ProgressBarLevelUI>();
        levelBar->_level = engine::UiFactory::text("level", root, "");
    }
    // These readers use the references without a null check and so rely on SetUp having filled
    // them.
    std::string count() const { return bar->_textFill.get()->text(); }
    bool countShown() const { return bar->_textFill.get()->gameObject().activeSelf(); }
    bool maxShown() const { return bar->_maxLevel.get()->gameObject().activeSelf(); }
    float fill() const { return bar->_imageFill.get()->fillAmount(); }
    std::string label() const { return levelBar->_level.get()->text(); }

    engine::GameObject* root = nullptr;
    ProgressBarUI* bar = nullptr;
    ProgressBarLevelUI* levelBar = nullptr;
};

TEST_F(ProgressBarLevelTest, TheBarShowsTheSegmentAndTheLevelBeingFilled) {
    struct Case {
        std::string name;
        std::vector<int> levels;
        float progress;
        std::string count, label;
        float fill;
        bool maxed;
    };
    // The amount counts from the threshold below and the total is the distance to the next one: 10
    // in {0, 10, 20} gives 0 of 20 - 10. Below a first threshold of 10 the count starts at 0. Past
    // the last one, 25 - 20 leaves 5 while the total is 0, a text that is written but hidden.
    const Case cases[] = {
        {.name = "inside the first segment", .levels = {0, 10, 20}, .progress = 5,
         .count = "5/10", .label = "2", .fill = 0.5f, .maxed = false},
        {.name = "below the first threshold", .levels = {10, 20}, .progress = 5,
         .count = "5/10", .label = "1", .fill = 0.5f, .maxed = false},
        {.name = "past the last threshold the bar is maxed and full", .levels = {0, 10, 20},
         .progress = 25, .count = "5/0", .label = "3", .fill = 1.f, .maxed = true},
        {.name = "an exact threshold starts the next segment", .levels = {0, 10, 20},
         .progress = 10, .count = "0/10", .label = "3", .fill = 0.f, .maxed = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one component, and the first three all have the amount 5. Without this
        // reset the second and third would skip setAmount and be checked against the first case's
        // bar.
        levelBar->progress = -10;
        levelBar->_currentLevel = -10;
        levelBar->init(std::make_shared<ProgressLevelData>(c.levels, c.progress));
        EXPECT_EQ(count(), c.count);
        EXPECT_EQ(label(), c.label);
        EXPECT_FLOAT_EQ(fill(), c.fill);
        EXPECT_EQ(countShown(), !c.maxed);
        EXPECT_EQ(maxShown(), c.maxed);
        if (c.maxed) {
            EXPECT_EQ(bar->_maxLevel.get()->text(), "MAX");
        }
    }
}

TEST_F(ProgressBarLevelTest, AnUpdateWritesOnlyWhatChanged) {
    auto data = std::make_shared<ProgressLevelData>(std::vector<int>{0, 10, 20}, 5);
    levelBar->init(data);
    // A marker text stays only if the component writes nothing, which comparing with the old,
    // equal text could not show.
    bar->_textFill.get()->setText("touched");
    levelBar->_level.get()->setText("touched");
    data->setProgress(5.7f);  // the same whole amount, the same level
    levelBar->updateProgress();
    EXPECT_EQ(count(), "touched");
    EXPECT_EQ(label(), "touched");
    // 6 changes the whole amount but stays below 10, so the count is rewritten and the level label
    // keeps its marker.
    data->setProgress(6);
    levelBar->updateProgress();
    EXPECT_EQ(count(), "6/10");
    EXPECT_EQ(label(), "touched");
}

TEST_F(ProgressBarLevelTest, TheCountUpFlashesOncePerLevelReached) {
    auto data = std::make_shared<ProgressLevelData>(std::vector<int>{0, 10, 20, 30}, 0);
    levelBar->init(data);
    auto* vfx = object("vfxLevel", root);
    auto* counter = vfx->addComponent<EnableCounter>();
    auto* anim = root->addComponent<ProgressBarLevelAnim>();
    EXPECT_FLOAT_EQ(anim->time, 3000.f) << "the component's own default";
    anim->_vfxLevelReached = vfx;
    anim->time = 1.f;
    // Switch-ons from the set-up are subtracted, so only those of the count-up are checked.
    const int enabledBefore = counter->enabled;
    anim->animTo(5, 25);  // levels 1 -> 3: two changes of the level number
    // animTo sets the start value at once, before any time has passed.
    EXPECT_FLOAT_EQ(data->currentProgress(), 5);
    // 1.2 s covers the 1 s count and about 0.2 s of the way back. The value ends at 25, which is 5
    // into the segment from 20 to 30.
    run(1.2, 1.0 / 30);
    EXPECT_EQ(counter->enabled - enabledBefore, 2);
    EXPECT_EQ(count(), "5/10");
    EXPECT_EQ(label(), "4");
    EXPECT_GT(root->transform().localScale().x, 1.f) << "still scaled up: the way back takes 1 s";
    // Now 2.4 s have passed, more than the 1 s count plus the 1 s way back, so the scale has
    // reached exactly 1.
    run(1.2, 1.0 / 30);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace qm
