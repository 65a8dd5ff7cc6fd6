#pragma once
// Test support: content lists served from memory, and a clean catalogue around each test.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"

namespace qm::testing {

class MemoryEntries : public JsonEntrySource {
public:
    std::map<std::string, std::string, std::less<>> texts;
    bool isActive() const override { return true; }
    std::optional<std::string> getJsonText(std::string_view name) const override {
        const auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // Serves `text` as the list `name`; call before the list is first read.
    void setList(const std::string& name, const std::string& text) {
        if (!entries_) {
            entries_ = std::make_shared<MemoryEntries>();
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

    std::shared_ptr<MemoryEntries> entries_;
};

}  // namespace qm::testing
