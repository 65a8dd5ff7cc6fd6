/*
 * Drives the bar through the fixture's stepped clock and checks what a player would see or hear:
 * fill, count text, icon, maxed look and sounds. Each test puts a record at rest with init, starts
 * playAnim with a newer one, then advances a known time worked out from points / 80 plus a 0.2 s
 * exit. The shared counter done shows whether, and how often, the finish callback ran.
 */
#include "progression/view/ranks/ascension_level_ui.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "progression/view/ranks/ranks_test_fixture.h"
#include "ui/show_asc_img.h"

namespace qm::testing {
namespace {

// The sample table needs 100 for levels 2 to 4, 150 for 5 and 200 for 6 (the final level).
class AscensionBarTest : public RanksTest {
  protected:
    // A fatal failure in SetUp keeps gtest from running the test body, which is why the tests use
    // bar without a null check.
    void SetUp() override {
        RanksTest::SetUp();
        bar = make<AscensionLevelUI>(kAscensionLevelBarTemplate);
        ASSERT_NE(bar, nullptr);
    }
    float fill() const { return bar->_barFill->fillAmount(); }
    std::string barText() const { return text(bar->_text.get()); }
    int icon() const { return bar->_icon->shownLevel(); }
    bool maxed() const { return bar->_maxedLevel->activeSelf(); }

    // gtest builds a new fixture object for each test, so done starts at 0 every time.
    AscensionLevelUI* bar = nullptr;
    int done = 0;
};

TEST_F(AscensionBarTest, AtRestTheBarShowsTheLevelsExperience) {
    struct Case {
        const char* rule;
        int level, xp;
        float fill;
        const char* text;
        bool maxed;
    };
    // The need comes from the row after the record's level: level 3 reads row 4 (100), so 40 fills
    // 0.4, and level 4 reads row 5 (150), so 400 is cut to 150. Level 6 has no row 7, which gives
    // 0/0.
    for (const Case& c : {
             Case{"part of the next level's need", 3, 40, 0.4f, "40/100", false},
             Case{"more than the need is capped", 4, 400, 1.f, "150/150", false},
             Case{"the final level has no next row: empty, maxed", 6, 30, 0.f, "0/0", true},
         }) {
        SCOPED_TRACE(c.rule);
        bar->init(record(c.level, c.xp));
        EXPECT_FLOAT_EQ(fill(), c.fill);
        EXPECT_EQ(barText(), c.text);
        EXPECT_EQ(icon(), c.level);
        EXPECT_EQ(maxed(), c.maxed);
        // The count is hidden at the final level although its string is still set to "0/0".
        EXPECT_EQ(bar->_text->gameObject().activeSelf(), !c.maxed);
    }
    bar->init(nullptr);
    EXPECT_EQ(icon(), 1) << "no record: level 1";
    EXPECT_FALSE(bar->_text->gameObject().activeSelf());
}

// The first fill runs from 40 to 100, 60 points or 0.75 s; the second from 0 to 40 of 150, 0.5 s.
TEST_F(AscensionBarTest, ALevelUpFillsInTwoSteps) {
    bar->init(record(3, 40));
    bar->playAnim(record(4, 40), [this] { ++done; });
    EXPECT_EQ(played("ui_ascension_meter"), 1u);
    EXPECT_TRUE(bar->_vfxTipBar->activeSelf());
    // 0.4 s is 32 points, so the bar stands near 72/100, inside the first fill.
    advance(0.4);
    EXPECT_GT(fill(), 0.4f);
    EXPECT_LT(fill(), 1.f);
    EXPECT_EQ(icon(), 3);
    int frames = 0;
    // Stepping until the icon turns, not for a fixed time, lets the checks below see the very
    // frame of the turn. The limit of 100 frames stops a bar that never turns from hanging the
    // test.
    while (icon() == 3 && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_NEAR(0.4 + frames * dt, 0.75, 0.05) << "60 points at 80 a second";
    EXPECT_EQ(played("ui_ascension_meter_full"), 1u);
    EXPECT_EQ(barText(), "0/150") << "the old count must not run on";
    EXPECT_EQ(fill(), 0.f) << "text and fill turn together, not a full bar reading 0";
    advance(0.05);
    EXPECT_LT(fill(), 0.2f) << "the new level starts empty";
    advance(0.75);  // 40 points: 0.5 s, then the 0.2 s exit
    EXPECT_EQ(barText(), "40/150");
    EXPECT_NEAR(fill(), 40.f / 150.f, 1e-4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bar->_state, AscensionLevelUI::State::Idle);
    EXPECT_FALSE(bar->_vfxTipBar->activeSelf());
    // A further second at rest shows that the callback is not run again.
    advance(1.0);
    EXPECT_EQ(done, 1);
}

TEST_F(AscensionBarTest, AFillWithinTheLevelTurnsTheIconAtOnce) {
    bar->init(record(2, 10));
    bar->playAnim(record(2, 90), [this] { ++done; });
    EXPECT_EQ(icon(), 2);
    advance(1.3);  // 80 points: 1 s, then the exit
    EXPECT_EQ(barText(), "90/100");
    EXPECT_EQ(done, 1);
}

// At level 6 there is nothing to fill, so the callback has run by the time playAnim returns. From
// level 5 the need is 200, and the fill covers the 80 points from 120 up to it.
TEST_F(AscensionBarTest, TheFinalLevelEndsAtOnceOrAfterTheFirstFill) {
    bar->init(record(6, 0));
    bar->playAnim(record(6, 50), [this] { ++done; });
    EXPECT_EQ(done, 1) << "already at the final level";
    EXPECT_TRUE(maxed());
    bar->init(record(5, 120));
    EXPECT_FALSE(maxed());
    bar->playAnim(record(6, 20), [this] { ++done; });
    advance(0.8);
    EXPECT_EQ(done, 1);
    advance(0.3);  // 80 points: 1 s
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(maxed());
    EXPECT_EQ(icon(), 6);
    EXPECT_EQ(played("ui_ascension_meter_full"), 0u) << "no second fill";
}

// The skip comes 16 points into the first fill, while the old level is still on the bar. The whole
// run would take 0.75 + 0.5 + 0.2 = 1.45 s, so the 2 s wait would catch a callback left pending.
TEST_F(AscensionBarTest, ASkipShowsTheNewRecordAndRunsNoCallback) {
    bar->init(record(3, 40));
    bar->playAnim(record(4, 40), [this] { ++done; });
    advance(0.2);
    bar->stopAnim();
    EXPECT_EQ(barText(), "40/150");
    EXPECT_EQ(icon(), 4);
    EXPECT_EQ(bar->_state, AscensionLevelUI::State::Idle);
    advance(2.0);
    EXPECT_EQ(done, 0);
}

// With a need of 0 the fill must stay 0 and not become the result of a division by zero.
TEST_F(AscensionBarTest, ALevelWithoutRowEndsAtOnce) {
    bar->init(record(8, 10));  // no rows past 6: needs 0
    EXPECT_FLOAT_EQ(fill(), 0.f);
    bar->playAnim(record(8, 30), [this] { ++done; });
    EXPECT_EQ(bar->_state, AscensionLevelUI::State::PlayingAnim1) << "only the exit plays";
    advance(0.3);
    EXPECT_EQ(done, 1);
    engine::LogCapture log;
    // Without a record to start from, playAnim logs and leaves the new callback alone, so done
    // keeps its 1.
    bar->_currentUserChampion = nullptr;
    bar->playAnim(record(8, 30), [this] { ++done; });
    EXPECT_TRUE(log.contains("currentUserChampion is null"));
    EXPECT_EQ(done, 1);
}

TEST_F(AscensionBarTest, TheTipRidesTheFill) {
    const float width = bar->_barFill->gameObject().rectTransform()->rect().width;
    struct Case {
        float value, x;
    };
    // The expected x is (value - 0.5) * width with value held to 0..1, so 1.7 lands on the right
    // edge like 1.
    for (const Case c : {Case{0.f, -width / 2}, Case{0.5f, 0.f}, Case{1.f, width / 2},
                         Case{1.7f, width / 2}, Case{-1.f, -width / 2}}) {
        SCOPED_TRACE(c.value);
        bar->updateAnimFill(c.value);
        EXPECT_FLOAT_EQ(bar->_vfxTipBar->transform().localPosition().x, c.x);
    }
}

TEST_F(AscensionBarTest, AnIconLevelOutsideTheSpritesIsClamped) {
    struct Case {
        int level, shown;
        bool error;
    };
    for (const Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{kAscensionIconCount, kAscensionIconCount, false},
                         Case{kAscensionIconCount + 3, kAscensionIconCount, true}}) {
        SCOPED_TRACE(c.level);
        // A new capture for each case keeps an error logged by one level from counting for the
        // next.
        engine::LogCapture log;
        bar->_icon->showAscensionLevel(c.level);
        EXPECT_EQ(icon(), c.shown);
        EXPECT_EQ(log.contains("Ascension icon level incorrect"), c.error);
    }
}

}  // namespace
}  // namespace qm::testing
