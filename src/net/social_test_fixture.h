#pragma once
// Test support for the friends, chat and purchase services: the request fixture with a login
// token stored in memory and the recording defaults of the friends manager and the analytics.
#include <memory>

#include "core/services/user_prefs.h"
#include "core/user/user_services.h"
#include "net/friends_manager.h"
#include "net/hm_config.h"
#include "net/login_data.h"
#include "net/requests/request_test_fixture.h"
#include "net/session_hooks.h"
#include "platform/preference_store.h"

namespace qm::testing {

class SocialTest : public RequestTest {
  protected:
    static constexpr const char* kToken = "tok-51";

    void SetUp() override {
        RequestTest::SetUp();
        previousPrefs = platform::PreferenceStore::setInstance(
            std::make_unique<platform::MemoryPreferenceStore>());
        HMConfig::restoreDefaults();
        UserPrefs::init("");
        LoginData::setToken(kToken);
        SessionHooks::restoreDefaults();
        FriendsManager::set(nullptr);
        AnalyticsLog::clear();
        ManagerCallLog::clear();
    }
    void TearDown() override {
        ManagerCallLog::clear();
        AnalyticsLog::clear();
        FriendsManager::set(nullptr);
        SessionHooks::restoreDefaults();
        platform::PreferenceStore::setInstance(std::move(previousPrefs));
        RequestTest::TearDown();
    }

    std::unique_ptr<platform::PreferenceStore> previousPrefs;
};

}  // namespace qm::testing
