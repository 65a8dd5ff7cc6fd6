/*
 * Checks which template a battle gets, what the table holds and how a background's effect follows
 * the effects setting. The first two tests call static functions and need no engine world; the
 * last builds a background object by hand and steps frames. The table is shared by the whole
 * process, so the expected count holds only while nothing run earlier adds names of its own.
 */
#include "battle/view/session/battle_view_background.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/flow/battle_info.h"
#include "battle/view/battle_screen.h"
#include "core/content/campaign.h"
#include "core/content/mode_records.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "shell/shell_test_fixture.h"
#include "ui/multi_particle_effect.h"

namespace qm {
namespace {

TEST(BattleViewBackground, TheBattleKindAndTheMissionChooseTheTemplate) {
    // An unset missionBackground means the battle has no mission, while an empty string means a
    // mission without a background. The two differ: the first wants the arena, the second nothing.
    struct Case {
        const char* name;
        std::optional<std::string> missionBackground{};
        bool solo = false;
        bool versus = false;
        bool practice = false;
        std::optional<std::string> want;
        bool logs = false;
    };
    // The solo and versus cases name a known background and the practice case an empty one. If the
    // mission were looked at before the battle kind, they would give the forest or nothing instead
    // of the arena.
    const Case cases[] = {
        {.name = "no mission is the arena", .want = "BattleBackgroundArena"},
        {.name = "a mission's name from the table",
         .missionBackground = "BG_volcano.jpg",
         .want = "BattleBackgroundVolcano"},
        {.name = "the one name in .png",
         .missionBackground = "BG_nightDesert.png",
         .want = "BattleBackgroundNightDesert"},
        {.name = "names are compared exactly",
         .missionBackground = "BG_nightDesert.jpg",
         .want = "BattleBackgroundArena",
         .logs = true},
        {.name = "case counts",
         .missionBackground = "bg_swamp.jpg",
         .want = "BattleBackgroundArena",
         .logs = true},
        {.name = "an empty mission background is none",
         .missionBackground = "",
         .want = std::nullopt},
        {.name = "solo battles are in the arena",
         .missionBackground = "BG_forest.jpg",
         .solo = true,
         .want = "BattleBackgroundArena"},
        {.name = "versus battles are in the arena",
         .missionBackground = "BG_forest.jpg",
         .versus = true,
         .want = "BattleBackgroundArena"},
        {.name = "practice battles are in the arena",
         .missionBackground = "",
         .practice = true,
         .want = "BattleBackgroundArena"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a message logged by one is not counted for the next.
        engine::LogCapture log;
        BattleInfo info;
        if (c.missionBackground) {
            info.mission = std::make_shared<Mission>();
            info.mission->background = *c.missionBackground;
        }
        if (c.solo)
            info.soloMatch = std::make_shared<SoloMatch>();
        if (c.versus)
            info.leaderboardId = BattleInfo::VERSUS_LEADERBOARD_ID;
        info.pvpTrain = c.practice;
        EXPECT_EQ(BattleViewBackground::getTemplateName(info), c.want);
        // Searches for the full sentence with the case's own name in it, so other log lines do not
        // count. Cases that expect no message are checked as well.
        bool logged = false;
        for (const auto& e : log.entries())
            logged = logged ||
                     e.line.find("Battle background for name '" + c.missionBackground.value_or("") +
                                 "' not found!") != std::string::npos;
        EXPECT_EQ(logged, c.logs);
    }
}

TEST(BattleViewBackground, TheTableHoldsFourteenNames) {
    BattleViewBackground::init();
    // The second call must leave the table as it is.
    BattleViewBackground::init();
    // The count also shows that no two built-in rows share a key, since a repeated key would
    // replace a row and not add one.
    EXPECT_EQ(BattleViewBackground::nameToTemplate().size(), 14u);
    EXPECT_EQ(BattleViewBackground::nameToTemplate().at("BG_cemetary.jpg"),
              "BattleBackgroundCemetary");
}

class BackgroundRefsTest : public testing::ShellTest {};

TEST_F(BackgroundRefsTest, TheEffectFollowsTheEffectsSetting) {
    // Set before the first frame because start() reads the preference.
    UserPreferences::SetVFXEnabledPreference(1);
    auto* root = engine::GameObject::create("BattleBackgroundVolcano");
    auto* refs = root->addComponent<BattleViewBackgroundRefs>();
    auto* fx = engine::GameObject::create("Vfx", root);
    // Linked before the first frame too: start() walks the renderers under vfx and does nothing
    // for the effect when it is unset.
    refs->vfx = fx->addComponent<MultiParticleEffect>();
    fx->addComponent<engine::anim::ParticleSystem>();
    // Takes the renderer the object already has, if there is one, so the test looks at the same
    // one start() changes.
    auto* renderer = fx->getOrAddComponent<engine::anim::ParticleRenderer>();
    frame();
    // Written as a number and not as BattleViewLayer::BACKGROUND_VFX, so a change of that layer
    // shows up here.
    EXPECT_EQ(renderer->sortingOrder, 99);
    EXPECT_TRUE(fx->activeSelf());

    struct Step {
        const char* name;
        int preference;
        bool post;
        bool active;
    };
    // The steps build on each other and must keep their order. The first stores 0 without posting
    // and the effect stays on; the second stores the same 0 and posts, so only the notification
    // can have hidden it.
    const Step steps[] = {
        {.name = "a stored change alone shows nothing new",
         .preference = 0,
         .post = false,
         .active = true},
        {.name = "the settings event hides it", .preference = 0, .post = true, .active = false},
        {.name = "and shows it again", .preference = 1, .post = true, .active = true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        UserPreferences::SetVFXEnabledPreference(s.preference);
        if (s.post)
            NotificationManager::post(BattleScreen::VFX_SETTINGS_CHANGED);
        EXPECT_EQ(fx->activeSelf(), s.active);
    }
    // The frame after destroy lets the removal take effect before the last post, which must then
    // find no component to call.
    engine::Object::destroy(root);
    frame();
    // Its listener went with it.
    NotificationManager::post(BattleScreen::VFX_SETTINGS_CHANGED);
}

}  // namespace
}  // namespace qm
