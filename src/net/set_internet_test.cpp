/*
 * Clicks the button on a small screen and checks both effects, the stored preference and the
 * vanished parent object.
 */
#include "net/set_internet.h"

#include <gtest/gtest.h>

#include "core/services/user_prefs.h"
#include "engine/test_support.h"
#include "platform/preference_store.h"

namespace qm {
namespace {

TEST(SetInternet, StoresTheChoiceAndRemovesItsScreen) {
    // setInstance() takes ownership below; this raw pointer only serves to inspect the store while
    // it is installed.
    auto* prefs = new platform::MemoryPreferenceStore;
    auto previous =
        platform::PreferenceStore::setInstance(std::unique_ptr<platform::PreferenceStore>(prefs));
    UserPrefs::init("");
    engine::testing::TestWorld world;
    engine::GameObject* screen = world.engine.createObject("NoInternet");
    auto* button = world.engine.createObject("Go on", screen)->addComponent<SetInternet>();
    button->go = screen;
    EXPECT_EQ(UserPrefs::GetInt(SetInternet::NO_WIFI, 0), 0);
    button->OnClick();
    EXPECT_EQ(UserPrefs::GetInt(SetInternet::NO_WIFI, 0), 1);
    // The key in the underlying store ends in an underscore, unlike the name passed to UserPrefs.
    EXPECT_TRUE(prefs->HasKey("NO_WIFI_"));
    // The removal is checked after a frame has been stepped.
    world.engine.step(0.0);
    EXPECT_EQ(world.engine.findObject("NoInternet"), nullptr);
    platform::PreferenceStore::setInstance(std::move(previous));
}

}  // namespace
}  // namespace qm
