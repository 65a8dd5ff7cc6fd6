#pragma once
// Test support for the login and the session: a fresh engine on a manual clock, an in-memory
// preference store, the local game server on loopback, and a session object connected to it.
// Waits are bounded by real time; game time moves only when a test says so.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/services/data_store.h"
#include "core/services/is_quiting_app.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/user_prefs.h"
#include "core/user/user_services.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "net/battle_bridge.h"
#include "net/game_session.h"
#include "net/hm_config.h"
#include "net/session_hooks.h"
#include "platform/preference_store.h"
#include "server/test_game_server.h"

namespace qm::testing {

class SessionTest : public ::testing::Test {
  protected:
    struct Posted {
        std::string name;
        std::any argument;
    };

    void SetUp() override {
        prefs = new platform::MemoryPreferenceStore;
        previousStore = platform::PreferenceStore::setInstance(
            std::unique_ptr<platform::PreferenceStore>(prefs));
        HMConfig::restoreDefaults();
        UserPrefs::init("");
        WSConnector::_disableConnections = false;
        IsQuitingApp::reset();
        DataStore::session().clear();
        SessionHooks::restoreDefaults();
        AccountRequests::restoreDefaults();
        GameSession::restoreServiceDefaults();
        BattleBridge::set(nullptr);
        UserServices::restoreDefaults();
        ASSERT_TRUE(server.start());
        const std::string url = server.url();
        GameSession::connectorHooks = {};
        GameSession::connectorHooks.controllerUrl = [url] { return url; };
    }

    void TearDown() override {
        for (auto& [name, callback] : watchers)
            session->notificationManager().removeObserver(name, callback);
        watchers.clear();
        if (session) {
            engine::Object::destroy(&session->gameObject());
            world.engine.frame();
            session = nullptr;
        }
        GameSession::connectorHooks = {};
        // A test that quit leaves the bus sources closed; the next test starts with open ones.
        NotificationManager::setInstanceSource({});
        NotificationListenerBehaviour::setExistingBusSource({});
        IsQuitingApp::reset();
        DataStore::session().clear();
        SessionHooks::restoreDefaults();
        AccountRequests::restoreDefaults();
        GameSession::restoreServiceDefaults();
        UserServices::restoreDefaults();
        HMConfig::restoreDefaults();
        platform::PreferenceStore::setInstance(std::move(previousStore));
    }

    // Creates the session (it starts connecting) and records the named events from then on.
    GameSession& startSession(const std::vector<std::string>& recorded = {}) {
        session = GameSession::Instance();
        for (const auto& name : recorded) {
            NotificationCallback cb([this, name](const std::any& a) {
                posted.push_back({name, a});
            });
            session->notificationManager().addObserver(name, cb);
            watchers.emplace_back(name, cb);
        }
        return *session;
    }
    // Also waits until the server counts the connection as open: a push before that reaches no
    // one.
    bool connect() {
        return pump([&] { return session->ws()->state() == ConnectorState::CONNECTED; }) &&
               TestGameServer::waitUntil([&] { return server.openConnections() > 0; });
    }

    // Steps frames of `dt` game seconds until `done` holds; real time bounds the wait.
    bool pump(const std::function<bool()>& done, double dt = 0.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            world.engine.step(dt);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Steps frames until the server has received `count` frames.
    bool settle(std::size_t received) {
        return pump([&] { return server.receivedCount() >= received; });
    }

    std::vector<std::string> postedNames() const {
        std::vector<std::string> out;
        for (const auto& p : posted)
            out.push_back(p.name);
        return out;
    }
    const Posted* lastPosted(const std::string& name) const {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    std::vector<nlohmann::json> framesNamed(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& frame : server.received()) {
            const auto at = frame.find("#BODY_SEPARATOR#");
            const auto j = nlohmann::json::parse(frame.substr(0, at), nullptr, false);
            if (j.is_object() && j.value("message", "") == name)
                out.push_back(j);
        }
        return out;
    }

    engine::LogCapture log;
    engine::testing::TestWorld world;
    TestGameServer server;
    platform::MemoryPreferenceStore* prefs = nullptr;
    std::unique_ptr<platform::PreferenceStore> previousStore;
    GameSession* session = nullptr;
    std::vector<Posted> posted;
    std::vector<std::pair<std::string, NotificationCallback>> watchers;
};

}  // namespace qm::testing
