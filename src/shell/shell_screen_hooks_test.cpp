// The UI's loop, size and ratio hooks as the shell answers them. The hook table gains them with
// the UI helpers' and tooltips' work; until it has them these tests are skipped.
#include <gtest/gtest.h>

#include "shell/audio_manager.h"
#include "shell/audio_test_support.h"
#include "shell/resolution_manager.h"
#include "shell/shell_services.h"
#include "shell/shell_test_fixture.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// The members are looked up on the template parameter H, so a hook table lacking one makes the
// constant false instead of failing to compile. The two constants below work the same way.
template <class H>
constexpr bool kHasLoopHooks = requires(H& h) {
    h.loopSfx;
    h.stopAudio;
    h.audioManagerExists;
};
template <class H>
constexpr bool kHasRatioHooks = requires(H& h) {
    h.addRatioListener;
    h.removeRatioListener;
};
template <class H>
constexpr bool kHasResolutionHooks = requires(H& h) {
    h.addChangedResolutionHandler;
    h.removeChangedResolutionHandler;
};

// Each test starts from a 1920x1080 full screen with a ResolutionManager object in the world and
// the shell's hooks installed. TearDown takes the hooks away before the base fixture is torn down.
class ShellScreenHooksTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResolutionManager::reset();
        world.engine.screen().requestResolution(1920, 1080, true);
        // The requested size is applied before the manager is created, so the manager starts with
        // 16:9 already in place.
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
        // The listener holds a reference to the local `out`, so it must be removed before this
        // function returns.
        const int token = add([&out] { out.push_back(1); });
        // The ratio goes from 1920 / 1080, about 1.78, to 1280 / 1024 = 1.25, so one change moves
        // both size and ratio and serves either hook pair.
        ResolutionManager::setResolution(1280, 1024, true);
        frame();
        remove(token);
        // A listener still attached would add a second 1 here, and the tests expect exactly one.
        // The change also restores the starting size for the next call.
        ResolutionManager::setResolution(1920, 1080, true);
        frame();
        return out;
    }
};

// This is a template because `if constexpr` discards a branch unchecked only when its condition
// depends on a template parameter; in a plain function the missing hooks would not compile.
template <class H>
void checkLoops(H& ui, testing::FakeClipCatalogue& clips, AudioManager& manager) {
    if constexpr (kHasLoopHooks<H>) {
        EXPECT_TRUE(ui.audioManagerExists());
        ui.loopSfx("Rain");
        ui.loopSfx("Rain");
        // Looping the same clip twice makes a single load request. The name "Rain" reaches the
        // loader as "audio_rain".
        EXPECT_EQ(clips.requests, std::vector<std::string>{"audio_rain"});
        EXPECT_TRUE(manager.isLoopRegistered("Rain"));
        ui.stopAudio("Rain");
        EXPECT_FALSE(manager.isLoopRegistered("Rain"));
    }
}

TEST_F(ShellScreenHooksTest, LoopHooksReachTheAudioManager) {
    if constexpr (!kHasLoopHooks<UiHooks>) {
        GTEST_SKIP() << "the hook table has no loop hooks yet";
    }
    testing::AudioRig rig;
    testing::FakeClipCatalogue clips;
    clips.add("rain");
    auto* manager = world.engine.createObject("AudioManager")->addComponent<AudioManager>();
    manager->setClipLoader(clips.loader());
    frame();
    checkLoops(UiHooks::current(), clips, *manager);
}

template <class H, class Test>
void checkRatio(H& ui, Test& test, std::vector<int>& out) {
    if constexpr (kHasRatioHooks<H>)
        out = test.heard(ui.addRatioListener, ui.removeRatioListener);
}

template <class H, class Test>
void checkResolution(H& ui, Test& test, std::vector<int>& out) {
    if constexpr (kHasResolutionHooks<H>)
        out = test.heard(ui.addChangedResolutionHandler, ui.removeChangedResolutionHandler);
}

TEST_F(ShellScreenHooksTest, RatioAndSizeAnnouncementsReachTheUIsListenersUntilRemoved) {
    // The test is skipped only when both pairs are missing; with one present, that one is still
    // checked.
    if constexpr (!kHasRatioHooks<UiHooks> && !kHasResolutionHooks<UiHooks>) {
        GTEST_SKIP() << "the hook table has no size or ratio hooks yet";
    }
    std::vector<int> ratio, size;
    checkRatio(UiHooks::current(), *this, ratio);
    checkResolution(UiHooks::current(), *this, size);
    // Without the hooks the vector stays empty, so the comparison is made only when the pair
    // exists.
    if constexpr (kHasRatioHooks<UiHooks>) {
        EXPECT_EQ(ratio, std::vector<int>{1});
    }
    if constexpr (kHasResolutionHooks<UiHooks>) {
        EXPECT_EQ(size, std::vector<int>{1});
    }
}

}  // namespace
}  // namespace qm
