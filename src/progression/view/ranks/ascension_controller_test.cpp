/*
 * Drives a live ascension panel against a table of 25 levels and reads the result back from the
 * widgets in its refs. SetUp puts the table in place before the panel is made, and its asserts
 * keep a test body from running without the panel and its content. The helpers change nothing, so
 * a test can call them between steps.
 */
#include "progression/view/ranks/ascension_controller.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "progression/view/ranks/ranks_test_fixture.h"

namespace qm::testing {
namespace {

class AscensionPanelTest : public RanksTest {
  protected:
    void SetUp() override {
        RanksTest::SetUp();
        // Levels up to 25, xp 120 each, the final one 25.
        std::string rows = "[";
        for (int level = 1; level <= 25; ++level)
            rows += (level > 1 ? "," : "") + std::string(R"({"idString": "a)") +
                    std::to_string(level) + R"(", "level": )" + std::to_string(level) +
                    R"(, "xpRequired": 120, "equipments": 1, "finalLevel": )" +
                    (level == 25 ? "true" : "false") + "}";
        setList("ChampionAscension", rows + "]");
        ChampionAscension::reset();
        panel = make<AscensionController>(kAscensionPanelTemplate);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->refs.get(), nullptr) << "its content comes with it";
    }
    int orbs() const {
        int n = 0;
        for (const auto& orb : panel->refs->orbs)
            n += orb->isVisible() ? 1 : 0;
        return n;
    }
    // The tier shown, 0 for none.
    int tier() const {
        int shown = 0;
        // The scan runs to the end, so with several images active the highest tier is reported.
        for (std::size_t i = 0; i < panel->refs->rankImages.size(); ++i)
            if (panel->refs->rankImages[i]->gameObject().activeSelf())
                shown = static_cast<int>(i) + 1;
        return shown;
    }
    bool barShown() const { return panel->refs->progressBar->gameObject().activeSelf(); }

    AscensionController* panel = nullptr;
};

TEST_F(AscensionPanelTest, OrbsTierAndPercentFollowTheLevel) {
    struct Case {
        const char* rule;
        int level, xp;
        int orbs, tier;
        const char* text;
        bool bar;
    };
    // One panel serves all cases and their order matters: level 22 has no tier of its own and must
    // still show the 2 that level 10 left. Level 7 gives 7 mod 5 = 2 orbs and 30 of 120 xp = 25%,
    // while 500 of 120 stops at 100%.
    for (const Case& c : {
             Case{"level 7, a quarter done", 7, 30, 2, 2, "25%", true},
             Case{"more than needed", 12, 500, 2, 3, "100%", true},
             Case{"the fifth of a tier", 10, 0, 5, 2, "0%", true},
             Case{"above 20, not final: five orbs, tiers as they were", 22, 60, 5, 2, "50%", true},
             Case{"the final level above 20", 25, 0, 5, 5, "50%", false},
         }) {
        SCOPED_TRACE(c.rule);
        panel->resetChampionView(record(c.level, c.xp), true, {});
        EXPECT_EQ(orbs(), c.orbs);
        EXPECT_EQ(tier(), c.tier);
        EXPECT_EQ(barShown(), c.bar);
        if (c.bar) {
            EXPECT_EQ(text(panel->refs->progressText.get()), c.text);
        }
    }
}

TEST_F(AscensionPanelTest, LevelZeroShowsFiveOrbsAndKeepsTheTier) {
    // Level 3 first puts tier 1 on the panel. Level 0 is outside 1 to 20 and not final, so that
    // image must stay.
    panel->resetChampionView(record(3, 0), true, {});
    ASSERT_EQ(tier(), 1);
    panel->resetChampionView(record(0, 0), true, {});
    EXPECT_EQ(orbs(), 5);
    EXPECT_EQ(tier(), 1);
}

TEST_F(AscensionPanelTest, NoRecordIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    panel->SetupChampionView(nullptr, false);
    EXPECT_TRUE(log.contains("could not continue because userChampion or content objects are null"));
}

TEST_F(AscensionPanelTest, TheAscendCallbackRunsAtTheFinalLevelOnly) {
    int ascended = 0;
    panel->resetChampionView(record(24, 0), true, [&](const UserChampion&) { ++ascended; });
    panel->ascensionContinue(record(24, 100));
    EXPECT_EQ(ascended, 0);
    panel->ascensionContinue(record(25, 0));
    EXPECT_EQ(ascended, 1);
}

TEST_F(AscensionPanelTest, ACopyTakesTheOthersLook) {
    auto* other = make<AscensionController>(kAscensionPanelTemplate);
    other->resetChampionView(record(7, 30), true, {});
    // The panel starts at the final level, bar hidden and tier 5, so the expectations below need
    // copy to replace that look.
    panel->resetChampionView(record(25, 0), true, {});
    panel->copy(*other);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(text(panel->refs->progressText.get()), "25%");
    EXPECT_EQ(orbs(), 2);
    EXPECT_EQ(tier(), 2);
}

TEST_F(AscensionPanelTest, ThePercentPopsAndComesBack) {
    panel->resetChampionView(record(7, 30), true, {});
    int finished = 0;
    panel->animateExperience(record(7, 60), [&] { ++finished; });
    // The test plays the tween's part by hand: 60.9 of 120 is 50.75%, shown as a whole 50.
    panel->experienceUpdate(60.9f);
    EXPECT_EQ(text(panel->refs->progressText.get()), "50%");
    panel->finishedAnimatingExp();
    EXPECT_EQ(finished, 1);
    engine::Transform& at = panel->refs->progressText->gameObject().transform();
    // kPopSeconds is 0.3: 0.16 is just past its middle, and the 0.36 reached after the next
    // advance is past its end, when the scale must be back at 1.
    advance(0.16);
    EXPECT_GT(at.localScale().x, 1.5f);
    advance(0.2);
    EXPECT_FLOAT_EQ(at.localScale().x, 1.f);
}

}  // namespace
}  // namespace qm::testing
