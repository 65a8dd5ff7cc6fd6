/*
 * Checks the scaled battle timings against worked values for each speed preference, with and
 * without test play, and then with values changed by the scene. Preference and test-play hook are
 * global, so each test sets what it needs and TearDown restores both.
 */
#include "battle/flow/battle_settings.h"

#include <gtest/gtest.h>

#include "core/services/user_preferences.h"
#include "engine/test_support.h"

namespace qm {
namespace {

class BattleSettingsTest : public ::testing::Test {
  protected:
    engine::testing::TestWorld world;
    void TearDown() override {
        // The first test's hook refers to its loop variable and must not stay installed after it.
        BattleSettings::autotesting = [] { return false; };
        UserPreferences::SetAnimationSpeedPreference(1);
    }
};

TEST_F(BattleSettingsTest, SpeedPreferenceScalesSpeedsAndPauses) {
    struct Case {
        int preference;
        bool testPlay;
        float actionsSpeed, spellZoom, slowSpellZoom, flatTime, flatSpeed;
    };
    // For preference 4 in test play: 15 * 3 * 2 = 90, 0.9 / 6 = 0.15, and 0.15 * 1.5 = 0.225. The
    // flat columns do not change with test play.
    const Case cases[] = {
        {1, false, 11.25f, 1.2f, 1.8f, 1.0f, 1.0f},  {2, false, 22.5f, 0.6f, 0.9f, 0.5f, 2.0f},
        {4, false, 45.0f, 0.3f, 0.45f, 0.25f, 4.0f}, {4, true, 90.0f, 0.15f, 0.225f, 0.25f, 4.0f},
        {2, true, 22.5f, 0.6f, 0.9f, 0.5f, 2.0f},
    };
    for (const auto& c : cases) {
        UserPreferences::SetAnimationSpeedPreference(c.preference);
        BattleSettings::autotesting = [&] { return c.testPlay; };
        SCOPED_TRACE(::testing::Message()
                     << "preference " << c.preference << " test play " << c.testPlay);
        EXPECT_FLOAT_EQ(BattleSettings::GetActionsSpeed(), c.actionsSpeed);
        EXPECT_FLOAT_EQ(BattleSettings::GetScaledSpellZoomPauseTime(), c.spellZoom);
        EXPECT_FLOAT_EQ(BattleSettings::GetSlowScaledSpellZoomPauseTime(), c.slowSpellZoom);
        EXPECT_FLOAT_EQ(BattleSettings::ScaleTimeBySpeedSettingFlat(1), c.flatTime);
        EXPECT_FLOAT_EQ(BattleSettings::ScaleSpeedBySpeedSettingFlat(1), c.flatSpeed);
        EXPECT_FLOAT_EQ(BattleSettings::GetScaledEquipmentZoomPauseTime() / 0.3f,
                        c.spellZoom / 0.9f);
        // Times shrink as speeds grow, so their product stays 0.3 * 15 = 4.5 in every row.
        EXPECT_FLOAT_EQ(BattleSettings::GetScaledAIMoveDelay() * c.actionsSpeed, 0.3f * 15.0f);
    }
}

TEST_F(BattleSettingsTest, SceneValuesOverrideTheDefaults) {
    UserPreferences::SetAnimationSpeedPreference(1);
    BattleSettings* settings = BattleSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->ShakeSpeed, 5.0f);
    EXPECT_FLOAT_EQ(settings->EquipmentFadeOutTime, 0.1f);
    settings->AnimSpeed = 30;
    settings->FixedAnimationSpeed = 0.3f;
    // Preference 1 gives 30 * 0.75 = 22.5, and the fixed value is divided: 0.3 / 0.75 = 0.4.
    EXPECT_FLOAT_EQ(BattleSettings::GetActionsSpeed(), 22.5f);
    EXPECT_FLOAT_EQ(BattleSettings::GetScaledFixedAnimationSpeed(), 0.4f);
}

}  // namespace
}  // namespace qm
