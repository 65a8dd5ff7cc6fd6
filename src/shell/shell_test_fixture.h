#pragma once
// Test support for the shell: a fresh engine on a manual clock with a screen canvas, a fresh data folder, an in-memory
// preference store, and the shell's static state (remote configuration, flags, analytics and
// platform stand-ins) back to the start of a process. Lines of the stand-ins' JSON-lines files
// are read back parsed.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/data_store.h"
#include "core/services/user_prefs.h"
#include "core/text/text_manager.h"
#include "core/user/user_services.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/ui/ui_test_world.h"
#include "net/hm_config.h"
#include "platform/analytics_client.h"
#include "platform/crash_report.h"
#include "platform/data_folder.h"
#include "platform/device_info.h"
#include "platform/preference_store.h"
#include "platform/remote_config_client.h"
#include "platform/soft_keyboard.h"
#include "platform/test_data_folder.h"
#include "shell/features_activator.h"
#include "shell/game_platform.h"
#include "shell/rate_game_manager.h"
#include "shell/remote_config_manager.h"
#include "shell/sleep_manager.h"

namespace qm::testing {

inline void resetShellState() {
    RemoteConfigManager::reset();
    platform::RemoteConfigClient::reset();
    platform::AnalyticsClient::reset();
    platform::CrashReport::reset();
    platform::SoftKeyboard::set({});
    FeaturesActivator::reset();
    AccountHooks::serverFlags.clear();
    RateGameManager::reset();
    GamePlatform::setForceMobile(false);
    SleepManager::reset();
    HMConfig::restoreDefaults();
    DataStore::session().clear();
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs = new platform::MemoryPreferenceStore;
        previousStore = platform::PreferenceStore::setInstance(
            std::unique_ptr<platform::PreferenceStore>(prefs));
        UserPrefs::init("");
        previousDevice = platform::Device::info();
        resetShellState();
    }
    void TearDown() override {
        resetShellState();
        platform::Device::set(previousDevice);
        TextManager::setLanguage(Languages::English);
        platform::PreferenceStore::setInstance(std::move(previousStore));
    }

    // Parsed in testing/shell_test_fixture.cpp: a caller includes nlohmann/json.hpp itself.
    static std::vector<nlohmann::json> jsonLines(std::string_view file);
    static std::vector<nlohmann::json> events();
    static std::vector<nlohmann::json> calls();

    void setDevice(platform::RuntimePlatform kind) {
        platform::DeviceInfo info = previousDevice;
        info.platform = kind;
        platform::Device::set(info);
    }
    void frame() { world.engine.step(1.0 / 60); }
    // The error lines logged so far.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries())
            if (e.severity == engine::LogSeverity::Error)
                out.push_back(e.line);
        return out;
    }

    engine::LogCapture log;
    platform::TestDataFolder folder;
    engine::testing::UiWorld world;
    platform::MemoryPreferenceStore* prefs = nullptr;
    std::unique_ptr<platform::PreferenceStore> previousStore;
    platform::DeviceInfo previousDevice;
};

}  // namespace qm::testing
