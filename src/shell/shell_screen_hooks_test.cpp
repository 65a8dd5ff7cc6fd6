// The UI's loop, size and ratio hooks as the shell answers them.
#include <gtest/gtest.h>

#include "shell/audio_manager.h"
#include "shell/audio_test_support.h"
#include "shell/resolution_manager.h"
#include "shell/shell_services.h"
#include "shell/shell_test_fixture.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

class ShellScreenHooksTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResolutionManager::reset();
        world.engine.screen().requestResolution(1920, 1080, true);
        world.engine.screen().applyPendingResolution();
        world.engine.createObject("ResolutionManager")->addComponent<ResolutionManager>();
        ShellServices::install();
    }
    void TearDown() override {
        ShellServices::uninstall();
        ResolutionManager::reset();
        ShellTest::TearDown();
    }

  public:
    // What a listener added through a hook pair hears of a change from 16:9 to 5:4 and, once
    // removed, of the change back.
    template <class Add, class Remove>
    std::vector<int> heard(Add add, Remove remove) {
        std::vector<int> out;
        const int token = add([&out] { out.push_back(1); });
        ResolutionManager::setResolution(1280, 1024, true);
        frame();
        remove(token);
        ResolutionManager::setResolution(1920, 1080, true);
        frame();
        return out;
    }
};

TEST_F(ShellScreenHooksTest, LoopHooksReachTheAudioManager) {
    testing::AudioRig rig;
    testing::FakeClipCatalogue clips;
    clips.add("rain");
    auto* manager = world.engine.createObject("AudioManager")->addComponent<AudioManager>();
    manager->setClipLoader(clips.loader());
    frame();
    auto& ui = UiHooks::current();
    EXPECT_TRUE(ui.audioManagerExists());
    ui.loopSfx("Rain");
    ui.loopSfx("Rain");
    EXPECT_EQ(clips.requests, std::vector<std::string>{"audio_rain"});
    EXPECT_TRUE(manager->isLoopRegistered("Rain"));
    ui.stopAudio("Rain");
    EXPECT_FALSE(manager->isLoopRegistered("Rain"));
}

TEST_F(ShellScreenHooksTest, RatioAnnouncementsReachTheUIsListenersUntilRemoved) {
    auto& ui = UiHooks::current();
    EXPECT_EQ(heard(ui.addRatioListener, ui.removeRatioListener), std::vector<int>{1});
}

TEST_F(ShellScreenHooksTest, SizeAnnouncementsReachTheUIsHandlersUntilRemoved) {
    auto& ui = UiHooks::current();
    EXPECT_EQ(heard(ui.addChangedResolutionHandler, ui.removeChangedResolutionHandler),
              std::vector<int>{1});
}

}  // namespace
}  // namespace qm
