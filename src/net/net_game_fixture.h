#pragma once
// Test support for the services of games played through the server, without a socket: a bare
// connector whose queue keeps what the services send and whose frame reader takes what a test
// pushes, the request controller on it, and the current game record in the session.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "engine/log_capture.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"

namespace qm::testing {

class NetGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataStore::session().clear();
        connector.setMessageLevel(WSMessageLevel::USER);
        controller.setup(connector);
        WSController::setInstanceSource([this] { return &controller; });
        globalErrors = MessageHandler::addGlobalErrorCallback(
            [this](GameErrors::ErrorCodes, const std::string&, const std::string& error,
                   const WSMessagePtr&) { popups.push_back(error); });
    }
    void TearDown() override {
        for (auto& [name, callback] : watchers)
            NotificationManager::Instance()->removeObserver(name, callback);
        MessageHandler::removeGlobalErrorCallback(globalErrors);
        WSController::setInstanceSource({});
        DataStore::session().clear();
    }

    std::shared_ptr<WSGame> startGame(const std::string& id = "g-7") {
        auto game = std::make_shared<WSGame>();
        game->uuid = id;
        controller.game = game;
        DataStore::session().UpdateOrAddData(game);
        return game;
    }
    // Each frame the services sent, parsed, in order; `text` keeps their texts.
    std::vector<nlohmann::json> sent() const;
    std::vector<nlohmann::json> sentNamed(const std::string& name) const;
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& msg : connector.queued())
            out.push_back(msg->message);
        return out;
    }
    void receive(const nlohmann::json& frame);
    // Counts the posts of an event from now on, keeping the last argument.
    void watch(const std::string& name) {
        NotificationCallback callback([this, name](const std::any& argument) {
            ++postCount[name];
            lastArgument[name] = argument;
        });
        NotificationManager::Instance()->addObserver(name, callback);
        watchers.emplace_back(name, callback);
    }

    engine::LogCapture log;
    NodeConnector connector;
    WSController controller;
    std::vector<std::string> popups;
    std::map<std::string, int> postCount;
    std::map<std::string, std::any> lastArgument;

  private:
    MessageHandler::GlobalErrorToken globalErrors = 0;
    std::vector<std::pair<std::string, NotificationCallback>> watchers;
};

}  // namespace qm::testing
