#pragma once
// Test support for the menus: the views' test world with the menus' hook table back at its
// defaults, the call log cleared, and an English table of the texts a test names.
#include <string>
#include <utility>
#include <vector>

#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "core/user/user_services.h"
#include "shell/menus/menu_hooks.h"
#include "shell/view_test_fixture.h"
#include "ui/back_button.h"

namespace qm::testing {

class MenusTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        MenuHooks::restoreDefaults();
        ManagerCallLog::clear();
    }
    void TearDown() override {
        MenuHooks::restoreDefaults();
        ViewTest::TearDown();
        // The header's back button registers itself process-wide.
        BackButton::instance = nullptr;
        BackButton::_action = {};
        TextEnvironment::archiveEntry = {};
        TextManager::reset();
    }
    static void useTexts(TextRows rows) {
        TextEnvironment::archiveEntry =
            [rows = std::move(rows)](const std::string& name) -> std::optional<std::string> {
            if (name != "English")
                return std::nullopt;
            return tableJson(rows);
        };
        TextManager::loadTranslation(LoadFrom::Remote);
    }
};

}  // namespace qm::testing
