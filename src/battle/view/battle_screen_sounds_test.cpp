// The battle screen's sounds: recorded for the flow's checks and played by the client's audio.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/view/select/battle_selector_base.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "shell/audio_manager.h"
#include "shell/audio_test_support.h"

namespace qm {
namespace {

class BattleSoundsTest : public testing::BattleScreenTest {
  protected:
    // The screen's three roads to a sound: a clip of a category, a plain sound, a prompt's sound.
    void playEach() {
        screen->PlaySFXClip("attack_button", SFXCategory::BATTLEFIELD);
        screen->playSound("ally_dies");
        BattleSelectorBase::playSfx("ui_gen_zoom");
    }
};

TEST_F(BattleSoundsTest, WithAnAudioManagerTheEnginesAudioPlaysThem) {
    testing::AudioRig rig;
    testing::FakeClipCatalogue clips;
    for (const char* name : {"attack_button", "ally_dies", "ui_gen_zoom"})
        clips.add(name, 0.5);
    build();
    screen->ownsBattle = false;  // no battle runs: only these sounds are heard
    auto* manager = world.engine.createObject("AudioManager")->addComponent<AudioManager>();
    manager->setClipLoader(clips.loader());
    frames(1);
    std::vector<std::string> hooked;
    UiHooks::current().playSfx = [&hooked](const std::string& clip, const std::string&) {
        hooked.push_back(clip);
    };
    const std::size_t before = engine::Recorder::current().events().size();
    playEach();
    clips.finishLoads();
    std::vector<std::string> played;
    const auto& events = engine::Recorder::current().events();
    for (std::size_t i = before; i < events.size(); ++i)
        if (events[i].name == "sound played")
            played.push_back(events[i].payload);
    // The fake catalogue completes its loads in address order.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<std::string>{"audio_ally_dies", "audio_attack_button",
                                                "audio_ui_gen_zoom"}));
    EXPECT_TRUE(hooked.empty()) << "one road only: the manager";
    EXPECT_EQ(screen->attackCalls,
              (std::vector<std::string>{"PlaySFXClip(attack_button,BATTLEFIELD)"}));
    EXPECT_EQ(screen->calls.back(), "playSound(ally_dies)");
    world.engine.destroy(&manager->gameObject());
}

TEST_F(BattleSoundsTest, WithoutOneTheUisSoundHookHearsClipAndCategory) {
    build();
    std::vector<std::string> hooked;
    UiHooks::current().playSfx = [&hooked](const std::string& clip, const std::string& category) {
        hooked.push_back(clip + ":" + category);
    };
    playEach();
    EXPECT_EQ(hooked, (std::vector<std::string>{"attack_button:BATTLEFIELD",
                                                "ally_dies:BATTLEFIELD", "ui_gen_zoom:UI_GAME"}));
}

}  // namespace
}  // namespace qm
