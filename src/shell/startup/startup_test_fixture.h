/*
 * Feeds the start-up from the fixture's own members and records what comes out. SetUp() resets the
 * process-wide state and installs hooks; makeJoin() builds the objects under test; answerSize(),
 * versionChecked() and post() then deliver events by hand. Results are read back through `posted`,
 * progress(), steps() and sizeRequests. The size hooks capture the fixture, so TearDown() has to
 * restore the defaults before the fixture goes.
 */
#pragma once
// Test support for the start-up: the shell's view world (menus, popup templates, the view
// table), the start-up's templates, a session whose connector never connects, the download
// size answered by hand, and the start-up's process-wide state back to a fresh process.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/content/jsons_server_loader.h"
#include "net/check_client_version_service.h"
#include "net/error_manager.h"
#include "net/game_session.h"
#include "net/login_manager.h"
#include "net/maintenance_check.h"
#include "net/ws_connector.h"
#include "shell/startup/init_game.h"
#include "shell/startup/init_legal.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/log_time.h"
#include "shell/startup/startup_hooks.h"
#include "shell/startup/startup_scene.h"
#include "shell/startup/videos_manager.h"
#include "shell/view_test_fixture.h"

namespace qm::testing {

class StartupTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Has to come before installHooks(): it puts the default hooks back and empties
        // MaintenanceCheck::httpGet, so in the other order it would wipe the test's answers.
        resetStartup();
        // Not part of resetStartup(), so restart() leaves it on until TearDown() clears it.
        WSConnector::_disableConnections = true;
        registerStartupTemplates();
        errorObject = world.engine.createObject("ErrorManager");
        errorObject->addComponent<ErrorManager>();
        installHooks();
        useRegistryTemplates();
    }
    // Back to a fresh process between the cases of one test.
    void restart() {
        // Objects in the world, `posted` and the watchers carry over; a test that loops over cases
        // must destroy its objects and clear `posted` itself.
        resetStartup();
        installHooks();
        sizeRequests = 0;
        sizeAnswer = {};
        newContentBytes = 0;
    }
    void installHooks() {
        StartupHooks& h = StartupHooks::current();
        h.requestDownloadSize = [this](std::function<void(std::int64_t)> answer) {
            // Only the latest request can be answered: a second one replaces the stored callback,
            // while sizeRequests counts both.
            ++sizeRequests;
            sizeAnswer = std::move(answer);
        };
        h.sizeOfNewContent = [this] { return newContentBytes; };
        // No maintenance file: Off at once.
        MaintenanceCheck::httpGet = [](const std::string&) { return nullptr; };
    }
    void TearDown() override {
        // Observers go first, so that nothing posted during the teardown below is recorded.
        // Removal is given the same name and callback that watch() registered.
        for (auto& [name, callback] : watchers)
            if (NotificationManager* bus = NotificationManager::Instance())
                bus->removeObserver(name, callback);
        watchers.clear();
        dropJoin();
        if (errorObject)
            engine::Object::destroy(errorObject.get());
        if (GameSession::Exists())
            engine::Object::destroy(&GameSession::Instance()->gameObject());
        // The frame runs between destruction and reset, so whatever the objects still do to the
        // statics in it is undone by resetStartup().
        frame();
        resetStartup();
        WSConnector::_disableConnections = false;
        ViewTest::TearDown();
    }
    static void resetStartup() {
        StartupHooks::restoreDefaults();
        LogTime::reset();
        MaintenanceCheck::currentState = MaintenanceCheck::state::Idle;
        MaintenanceCheck::httpGet = {};
        CheckClientVersionService::restoreDefaults();
        JsonsServerLoader::resetAll();
        VideosManager::finishedPlayingLogo = false;
        VideosManager::finishPlayingIntroVideoFlag = false;
        InitGame::finishInit = false;
        InitLoginAndDownload::startedGame = false;
        InitViewLoader::startView = ViewType::MAIN;
        InitViewLoader::startPopup = ViewType::NULL_VIEW;
    }

    // The start-up object alone (no films, no InitLegal): the join and the game initialisation.
    InitLoginAndDownload* makeJoin() {
        // Lets a test call this once per case without leaving two joins reacting to the same
        // events.
        dropJoin();
        gameObject_ = world.engine.createObject("InitGame");
        initGame = gameObject_->addComponent<InitGame>();
        startup = world.engine.createObject("Startup");
        startup->addComponent<MaintenanceCheck>();
        join = startup->addComponent<InitLoginAndDownload>();
        join->initGame = initGame;
        return join;
    }
    // Destroys the start-up objects of an earlier case, their tasks with them.
    void dropJoin() {
        if (startup)
            engine::Object::destroy(startup.get());
        if (gameObject_)
            engine::Object::destroy(gameObject_.get());
        frame();
    }
    LoginManager& login() { return *LoginManager::Instance(); }
    void versionChecked() { CheckClientVersionService::doVersionAction(); }
    void answerSize(std::int64_t bytes) {
        // Set before the callback runs, so that sizeOfNewContent gives the same number when it is
        // asked from inside the answer.
        newContentBytes = bytes;
        ASSERT_TRUE(sizeAnswer) << "no size was asked";
        // Taken out and emptied before the call: the answer may ask for a size again, and clearing
        // the member afterwards would lose that new callback. A moved-from std::function has an
        // unspecified value, hence the explicit reset.
        auto answer = std::move(sizeAnswer);
        sizeAnswer = {};
        answer(bytes);
    }
    void post(std::string_view name, const std::any& argument = {}) {
        NotificationManager::post(name, argument);
    }
    void watch(std::string_view name) {
        // The name is copied into the callback because the view may not outlive this call. A
        // string payload is appended after a space, as in "FINISH_PLAYING_VIDEO logo"; any other
        // payload, or none, leaves the bare name.
        NotificationCallback callback([this, n = std::string(name)](const std::any& a) {
            const std::string* text = std::any_cast<std::string>(&a);
            posted.push_back(text ? n + " " + *text : n);
        });
        NotificationManager::Instance()->addObserver(name, callback);
        watchers.emplace_back(std::string(name), callback);
    }
    // The start-up's progress lines, in order, without their colour tags.
    std::vector<std::string> progress() const {
        std::vector<std::string> out;
        const std::string head = "<color=green> LOADING GAME ";
        for (const auto& e : log.entries()) {
            // The marker may stand anywhere in the line, and what precedes it is dropped:
            // "x<color=green> LOADING GAME abc</color>" gives "abc".
            const auto at = e.line.find(head);
            if (at == std::string::npos)
                continue;
            std::string rest = e.line.substr(at + head.size());
            if (const auto end = rest.rfind("</color>"); end != std::string::npos)
                rest.resize(end);
            out.push_back(rest);
        }
        return out;
    }
    bool logged(std::string_view text) const {
        // Compares whole progress lines; a fragment of one does not match.
        for (const auto& line : progress())
            if (line == text)
                return true;
        return false;
    }
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed("startup step"))
            out.push_back(e.payload);
        return out;
    }

    engine::Ref<engine::GameObject> startup;
    engine::Ref<engine::GameObject> gameObject_;
    engine::Ref<engine::GameObject> errorObject;
    // Plain pointers owned by the objects above: valid from makeJoin() until the next dropJoin(),
    // which does not null them.
    InitLoginAndDownload* join = nullptr;
    InitGame* initGame = nullptr;
    int sizeRequests = 0;
    std::function<void(std::int64_t)> sizeAnswer;
    std::int64_t newContentBytes = 0;
    std::vector<std::string> posted;
    std::vector<std::pair<std::string, NotificationCallback>> watchers;
};

}  // namespace qm::testing
