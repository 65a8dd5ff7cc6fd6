#pragma once
// Test support for the error manager, the connectivity popup and the start-up checks: the
// session fixture with headless popups installed, an error manager in the scene, and the HTTP
// fixture server serving the maintenance status file (the address template points at it).
#include <memory>
#include <string>
#include <vector>

#include "engine/device_state.h"
#include "net/check_client_version_service.h"
#include "net/error_manager.h"
#include "net/headless_net_popups.h"
#include "net/maintenance_check.h"
#include "net/net_settings.h"
#include "net/ping_service.h"
#include "net/session_test_support.h"
#include "server/http_fixture_server.h"

namespace qm::testing {

class ErrorTest : public SessionTest {
  protected:
    static constexpr const char* kStatusPath = "/quillmoor/prod/maintenance/Windows/on.json";

    void SetUp() override {
        SessionTest::SetUp();
        NetSettings::restoreDefaults();
        auto owned = std::make_unique<HeadlessNetPopups>();
        popups = owned.get();
        NetPopups::install(std::move(owned));
        ASSERT_TRUE(http.start());
        HMConfig::MAINTENANCE_PATH = http.url("/quillmoor/{0}/maintenance/{1}/on.json");
        SessionHooks::current().loadMainScene = [this] { ++mainSceneLoads; };
        errorObject = world.engine.createObject("ErrorManager");
        errors = errorObject->addComponent<ErrorManager>();
    }

    void TearDown() override {
        if (errorObject) {
            engine::Object::destroy(errorObject);
            world.engine.frame();
        }
        SessionTest::TearDown();
        NetPopups::install(nullptr);
        NetSettings::restoreDefaults();
    }

    // Lines of the popups that start with `prefix`.
    std::vector<std::string> linesStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : popups->lines())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    HttpFixtureServer http;
    HeadlessNetPopups* popups = nullptr;
    engine::GameObject* errorObject = nullptr;
    ErrorManager* errors = nullptr;
    int mainSceneLoads = 0;
};

}  // namespace qm::testing
