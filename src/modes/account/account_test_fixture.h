/*
 * Lets a test act as player and server at once. It clicks and types through the driver, takes the
 * resulting frames from the connector with sent(), and answers the last of them with reply(). The
 * shared entry points for the request controller, the login manager, the texts and the hooks are
 * pointed at members of the fixture in SetUp(). Calls follow a fixed order: open a screen, act on
 * it, collect the frames, then reply.
 */
#pragma once
// Test support for the account screens: the view manager with our templates, the request
// controller on a bare connector (what the screens send stays in its queue), a login manager of
// the test's own, the texts the screens show, and the sounds, addresses and toasts recorded.
// Pointer clicks and typing go through the engine.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "modes/account/account_templates.h"
#include "modes/account/log_field.h"
#include "net/login_manager.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "shell/view_test_fixture.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

// Rows of key and text. {0} is filled in by the caller, so a test that checks such a text has to
// put the same value in.
inline TextRows accountTexts() {
    return {{"error_log_missing_email", "Enter your e-mail"},
            {"error_log_email", "This is not an e-mail address"},
            {"error_log_missing_password", "Enter a password"},
            {"error_log_password_short", "At least 6 characters"},
            {"error_log_password_number_missing", "Add a digit"},
            {"error_log_password_not_mach", "The passwords differ"},
            {"error_log_username_to_short", "Too short"},
            {"error_log_code_short", "The code has 6 characters"},
            {"service_error_code_12", "Wrong password"},
            {"service_error_code_102", "The current password is wrong"},
            {"service_error_code_15", "This e-mail is taken"},
            {"service_error_unexpected", "Error {0}"},
            {"verify_email_description", "We sent a code to {0}"},
            {"toast_welcome", "Welcome, {0}!"},
            {"toast_changed_password", "Your password was changed"},
            {"confirm_close_verification_title", "Leave?"},
            {"confirm_close_verification_body", "Your account is not verified yet"},
            {"confirm_close_verification_btn1", "Yes"},
            {"confirm_close_verification_btn2", "No"},
            {"change_username_body", "Your first change is free ({0} later)"},
            {"change_username_buy_body", "A new name costs {0}"}};
}

// The sources and hooks set here capture this, so they must not be used after the fixture is gone.
class AccountTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Comes before the registration, so the views are built from the real templates below.
        useRegistryTemplates();
        registerAccountTemplates();
        registerView("Main Menu View");
        // Offers a table for "English" and none for other names. It has to be set before
        // loadTranslation(), which reads from it.
        TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
            if (name != "English")
                return std::nullopt;
            return tableJson(accountTexts());
        };
        TextManager::loadTranslation(LoadFrom::Remote);
        connector.setMessageLevel(WSMessageLevel::USER);
        // The controller is tied to the connector before the next line offers it as the shared
        // instance.
        controller.setup(connector);
        WSController::setInstanceSource([this] { return &controller; });
        LoginManager::setInstanceSource([this] { return &login; });
        UiHooks::current().playSfx = [this](const std::string& clip, const std::string&) {
            sounds.push_back(clip);
        };
        UiHooks::current().openUrl = [this](const std::string& url) { opened.push_back(url); };
        // Comes last, so the main view opens with texts, requests and hooks in place.
        open(ViewType::MAIN);
    }
    void TearDown() override {
        // The base goes first, while the login manager and the request controller can still be
        // reached by views that are closing. The sources are cleared after that, before the
        // members they point to are destroyed.
        ViewTest::TearDown();
        LoginManager::setInstanceSource({});
        WSController::setInstanceSource({});
        TextEnvironment::archiveEntry = nullptr;
        TextManager::reset();
    }

    // Opens a view and waits until its fields' automatic focus has gone where it goes.
    engine::GameObject* openScreen(ViewType type) {
        engine::GameObject* view = open(type);
        // Waits a little past the delay. A focus that arrived later could take the input away from
        // the field a test has clicked.
        advance(LogField::kActivateDelaySeconds + 0.05);
        return view;
    }

    // The frames written since the last call, each parsed; the last one's id is kept.
    std::vector<nlohmann::json> sent() {
        std::vector<nlohmann::json> frames;
        // A copy, because beforeSendMessage() in the loop works on the connector that owns the
        // queue.
        const auto queued = connector.queued();
        for (const auto& msg : queued) {
            // Parsed without exceptions: text that is no JSON gives a discarded value in the list.
            frames.push_back(nlohmann::json::parse(msg->message, nullptr, false));
            lastId = msg->id;
            connector.beforeSendMessage(msg);
        }
        return frames;
    }
    // The frames written since the last call whose message is `name`.
    std::vector<nlohmann::json> sentNamed(const std::string& name) {
        // Goes through sent(), so frames with other names are used up too and a later call will
        // not find them. To check two names, call sent() once and search its result.
        std::vector<nlohmann::json> out;
        for (const auto& f : sent())
            if (f.value("message", "") == name)
                out.push_back(f);
        return out;
    }
    // Uses up the frames as well, so their contents cannot be read afterwards.
    std::vector<std::string> sentNames() {
        std::vector<std::string> names;
        for (const auto& f : sent())
            names.push_back(f.value("message", ""));
        return names;
    }
    // Answers the last frame that sent() or one of its relatives has read, so one of them has to
    // run first. After frames with ids 4 and 5, the reply goes to 5.
    void reply(const nlohmann::json& members) {
        nlohmann::json frame = members;
        frame["id"] = lastId;
        connector.onMessageReceived(frame.dump());
        frame_();
    }

    // Clicks the middle of the object's rectangle on screen, so the click takes the way a player's
    // would and lands on whatever lies on top there.
    void clickObject(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        engine::Rect r;
        ASSERT_TRUE(world.engine.canvases().screenRectOf(*object, r)) << object->name();
        driver.clickAt(r.center());
        frame_();
    }
    void click(engine::GameObject* root, std::string_view path) {
        ASSERT_NE(root, nullptr);
        clickObject(root->find(path));
    }
    // Gives null when the screen, the object or its component is not there, and leaves the check
    // to the caller.
    LogField* fieldOf(engine::GameObject* root, LogField::type kind) {
        if (!root)
            return nullptr;
        engine::GameObject* o =
            root->find("Panel/Fields/Field " + std::string(LogField::keyName(kind)));
        return o ? o->getComponent<LogField>() : nullptr;
    }
    // Clicks into the field, types the text after the field's own, and leaves the field.
    void type(engine::GameObject* root, LogField::type kind, std::string_view text) {
        LogField* f = fieldOf(root, kind);
        ASSERT_NE(f, nullptr) << LogField::keyName(kind);
        clickObject(&f->gameObject());
        driver.type(text);
        // Ends the editing as leaving the field would, so the next click or key does not go to it.
        f->_field->deactivateInputField();
        frame_();
    }
    // The two marker texts keep a hidden object apart from one without a text component, and both
    // from an empty text.
    static std::string shownText(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        if (!o || !o->activeInHierarchy())
            return "<hidden>";
        auto* t = o->getComponent<engine::Text>();
        return t ? t->text() : "<no text>";
    }
    void frame_() { frames(2); }

    NodeConnector connector;
    WSController controller;
    LoginManager login;
    engine::UiDriver driver{world.engine};
    // Stays -1 until the first frame has been read.
    int lastId = -1;
    std::vector<std::string> sounds, opened;
};

}  // namespace qm::testing
