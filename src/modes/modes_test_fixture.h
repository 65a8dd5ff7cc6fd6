#pragma once
// Test support for the mode managers: the user records' small content (cards, champions, the
// item catalogue), a preference store in memory, the managers and their hooks back to a new run
// before and after each test, and the log lines captured.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "collection/collection_hooks.h"
#include "core/content/meta_test_support.h"
#include "core/text/text_test_fixture.h"
#include "core/user/user_services.h"
#include "engine/log_capture.h"
#include "modes/mode_managers.h"
#include "modes/modes_hooks.h"
#include "net/node_connector.h"
#include "net/session_hooks.h"
#include "net/ws_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/startup/startup_hooks.h"
#include "shell/view_hooks.h"
#include "platform/preference_store.h"

namespace qm::testing {

class ModesTest : public MetaRecordsTest {
  protected:
    void SetUp() override {
        MetaRecordsTest::SetUp();
        previousStore_ =
            platform::PreferenceStore::setInstance(std::make_unique<platform::MemoryPreferenceStore>());
        resetManagers();
    }
    void TearDown() override {
        resetManagers();
        if (!textFolder_.empty()) {
            TextManager::reset();
            TextResources::setFolder({});
            std::error_code ec;
            std::filesystem::remove_all(textFolder_, ec);
        }
        platform::PreferenceStore::setInstance(std::move(previousStore_));
        MetaRecordsTest::TearDown();
    }
    static void resetManagers() {
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        SessionHooks::restoreDefaults();
        CollectionHooks::restoreDefaults();
        ShellViewHooks::restoreDefaults();
        MenuHooks::restoreDefaults();
        StartupHooks::restoreDefaults();
        ManagerCallLog::clear();
        ModeManagers::install();
    }
    // English texts: the common rows and `rows`, loaded as the client loads its local tables.
    void loadTexts(const TextRows& rows) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-modes-XXXXXX").string();
        textFolder_ = ::mkdtemp(pattern.data());
        TextResources::setFolder(textFolder_);
        TextManager::reset();
        TextRows all = englishRows();
        all.insert(all.end(), rows.begin(), rows.end());
        std::filesystem::create_directories(textFolder_ / "Languages");
        std::ofstream(textFolder_ / "Languages" / "English.json", std::ios::binary) << tableJson(all);
        TextManager::loadTranslation(LoadFrom::Local);
    }
    // The lines of the error and warning level that contain `text`.
    bool logged(const std::string& text) const { return log.contains(text); }

    engine::LogCapture log;

  private:
    std::unique_ptr<platform::PreferenceStore> previousStore_;
    std::filesystem::path textFolder_;
};

// With the request controller on a bare connector: what the managers send stays in the queue
// until `flush` writes it, and a test answers it as the server would.
class ModesSocketTest : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        connector.setMessageLevel(WSMessageLevel::USER);
        controller.setup(connector);
        WSController::setInstanceSource([this] { return &controller; });
        globalErrors_ = MessageHandler::addGlobalErrorCallback(
            [this](GameErrors::ErrorCodes, const std::string&, const std::string& error,
                   const WSMessagePtr&) { globalErrors.push_back(error); });
    }
    void TearDown() override {
        MessageHandler::removeGlobalErrorCallback(globalErrors_);
        WSController::setInstanceSource({});
        ModesTest::TearDown();
    }
    // Writes every queued frame as the socket would; returns their texts and keeps their ids.
    std::vector<std::string> flush() {
        std::vector<std::string> out;
        const auto queued = connector.queued();
        for (const auto& msg : queued) {
            out.push_back(msg->message);
            lastId = msg->id;
            connector.beforeSendMessage(msg);
        }
        return out;
    }
    void receive(const nlohmann::json& frame) { connector.onMessageReceived(frame.dump()); }
    // The backend's "OK" to the request `id` with the inner answer's name.
    void answerBackend(int id, const std::string& inner) {
        receive({{"message", "backendMessageResult"},
                 {"id", id},
                 {"result", "OK"},
                 {"resultCode", 0},
                 {"content", nlohmann::json({{"message", inner}}).dump()}});
    }

    NodeConnector connector;
    WSController controller;
    std::vector<std::string> globalErrors;
    int lastId = -1;

  private:
    MessageHandler::GlobalErrorToken globalErrors_ = 0;
};

}  // namespace qm::testing
