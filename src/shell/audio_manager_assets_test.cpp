// The audio manager over the real asset manager and the sample asset set.
#include <gtest/gtest.h>

#include "shell/asset_test_fixture.h"
#include "shell/audio_manager.h"
#include "shell/audio_test_support.h"

namespace qm {
namespace {

// The fixture sets no clip loader on the manager, so its requests reach the real asset manager.
class AudioAssetsTest : public testing::AssetTest {
  protected:
    // The base set-up runs first because the manager is created in its world. The closing frame
    // lets the component start before a test uses it.
    void SetUp() override {
        AssetTest::SetUp();
        manager = world.engine.createObject("AudioManager")->addComponent<AudioManager>();
        frame();
    }
    std::size_t voices() const { return rig.backend.voices().size(); }

    // The rig is built with the fixture object, so the audio backend exists before SetUp creates
    // the manager.
    testing::AudioRig rig;
    AudioManager* manager = nullptr;
};

// "Click.wav" is cut at the dot and lowered, so both spellings lead to audio_click and wait for
// the same load.
TEST_F(AudioAssetsTest, ClipsLoadOnceUnderTheAudioTagAndPlay) {
    manager->PlaySFXClip("Click.wav");
    manager->PlaySFXClip("click");
    ASSERT_TRUE(stepUntil([&] { return voices() == 2; }));
    EXPECT_EQ(asked("load audio audio_click"), 1u);
    auto entry = AssetManager::find("audio_click");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->tag, "audio");
    // No frame is stepped between this request and the count, so the third voice must start inside
    // the call.
    manager->PlaySFXClip("click");
    EXPECT_EQ(voices(), 3u) << "a loaded clip plays at once";
}

TEST_F(AudioAssetsTest, MissingClipsAndClipsOfAnotherKindCountAsMissing) {
    const struct Case {
        const char* name;
        std::string address;
    } cases[] = {
        {.name = "no such address", .address = "audio_nothing"},
        {.name = "an image", .address = "background_menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        // The result starts as a real clip, so a null afterwards proves that the callback
        // delivered null.
        engine::AudioClipPtr got = testing::clipOf("placeholder");
        AudioClipLoader::assetManager().load(c.address, "audio", [&](engine::AudioClipPtr clip) {
            called = true;
            got = std::move(clip);
        });
        ASSERT_TRUE(stepUntil([&] { return called; }));
        EXPECT_EQ(got, nullptr);
    }
    log.clear();
    manager->PlaySFXClip("nothing");
    manager->CrossfadeCurrentMusic("nothing", true);
    // Nothing will play, so there is no condition to wait for; ten frames give both failed loads
    // time to report.
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_TRUE(log.contains("SFX clip 'nothing' not found"));
    EXPECT_TRUE(log.contains("Could not find music clip with name: nothing"));
    EXPECT_EQ(voices(), 0u);
}

TEST_F(AudioAssetsTest, ACrossfadeGivesTheOldTrackBackToTheAssetManager) {
    manager->CrossfadeCurrentMusic("tone", true);
    ASSERT_TRUE(stepUntil([&] { return manager->getNameMusicPlaying() == "tone"; }));
    // These frames raise the first track above volume 0. A track that is still silent is removed
    // at once, and the check during the fade-out would fail.
    for (int i = 0; i < 30; ++i)
        frame();
    manager->CrossfadeCurrentMusic("loading_loop", true);
    ASSERT_TRUE(stepUntil([&] { return manager->getNameMusicPlaying() == "loading_loop"; }));
    EXPECT_TRUE(AssetManager::find("audio_tone")) << "held while it fades out";
    ASSERT_TRUE(stepUntil([&] { return manager->fadeCount() == 0; }));
    // One more frame lets the finished fade's source be destroyed and its clip given back.
    frame();
    EXPECT_FALSE(AssetManager::find("audio_tone"));
    EXPECT_TRUE(AssetManager::find("audio_loading_loop"));
}

TEST_F(AudioAssetsTest, AMixedCaseNameFindsItsLoadedLowerCaseClip) {
    const struct Case {
        const char* name;
        void (*again)(AudioManager&);
    } cases[] = {
        {.name = "played again", .again = [](AudioManager& m) { m.PlayMusic("Tone", true); }},
        {.name = "crossfaded to", .again = [](AudioManager& m) { m.CrossfadeCurrentMusic("TONE", true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->stopMusic();
        manager->PlayMusic("Tone", true);
        ASSERT_TRUE(stepUntil([&] { return manager->getNameMusicPlaying() == "tone"; }));
        // The count is taken after the first play, since the second case may have loaded the clip
        // again after stopMusic.
        const std::size_t loads = asked("load audio audio_tone");
        c.again(*manager);
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_EQ(asked("load audio audio_tone"), loads) << "no second load";
        EXPECT_EQ(manager->fadeCount(), 0u) << "no crossfade to the playing track";
        EXPECT_NE(manager->getAudioSource("Tone"), nullptr);
    }
}

}  // namespace
}  // namespace qm
