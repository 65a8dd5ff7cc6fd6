#pragma once
// Test support: content lists served from memory, and a clean catalogue around each test.
#include <gtest/gtest.h>

#include <string>

#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/services/data_store.h"

namespace qm::testing {

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // Serves `text` as the list `name`; call before the list is first read.
    void setList(const std::string& name, const std::string& text) {
        if (!entries_) {
            entries_ = std::make_shared<JsonTableSource>();
            JsonTools::setEntrySource(entries_);
        }
        entries_->texts[name] = text;
    }

  private:
    void reset() {
        JsonTools::resetForTests();
        DataStore::session().clear();
        JsonCardsManager::clearCachedJsons();
        CardServices::restoreDefaults();
        entries_.reset();
    }

    std::shared_ptr<JsonTableSource> entries_;
};

}  // namespace qm::testing
