#pragma once
// Test helper: language tables written to a temporary resource folder, a preference store in
// memory, and the localisation reset before and after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/services/user_prefs.h"
#include "core/text/keyword.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_resources.h"
#include "platform/preference_store.h"

namespace qm::testing {

using TextRows = std::vector<std::pair<std::string, std::string>>;

// The icon words and a few common texts in English.
inline TextRows englishRows() {
    return {{"keyword_power", "Power"},
            {"keyword_health", "Health"},
            {"keyword_mana", "Mana"},
            {"keyword_blood", "Blood"},
            {"realm_order", "Order"},
            {"realm_nature", "Nature"},
            {"realm_myth", "Myth"},
            {"realm_shadow", "Shadow"},
            {"realm_chaos", "Chaos"},
            {"realm_light", "Light"},
            {"rarity_rare", "Rare"},
            {"rarity_legendary", "Legendary"},
            {"rarity_epic", "Epic"},
            {"rarity_common", "Common"},
            {"resource_craftingessence", "Essence"},
            {"resource_shards", "Shards"},
            {"resource_gold", "Gold"},
            {"resource_emeralds", "Emeralds"},
            {"keyword_shield", "Shield"},
            {"keyword_vast", "Vast"},
            {"service_error_unexpected", "Error {0}"}};
}

// The rows as a language table's JSON text.
std::string tableJson(const TextRows& rows);

// Writes `texts` as the English table under `folder` and loads it as the local resource.
void loadEnglishTable(const std::filesystem::path& folder,
                      const std::map<std::string, std::string>& texts);

// Content archive entries for the record lists.
using ContentEntries = JsonTableSource;

class TextFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-text-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        TextResources::setFolder(folder_);
        TextManager::reset();
        Keyword::resetMaps();
        JsonTools::resetForTests();
        DataStore::session().clear();
        content = std::make_shared<ContentEntries>();
        JsonTools::setEntrySource(content);
        auto store = std::make_unique<platform::MemoryPreferenceStore>();
        prefs = store.get();
        previousStore_ = platform::PreferenceStore::setInstance(std::move(store));
        TextEnvironment::archiveEntry =
            [this](const std::string& name) -> std::optional<std::string> {
            auto it = archive.find(name);
            if (it == archive.end())
                return std::nullopt;
            return it->second;
        };
        TextEnvironment::systemLanguage = [this] { return systemLanguage; };
    }
    void TearDown() override {
        TextManager::reset();
        Keyword::resetMaps();
        JsonTools::resetForTests();
        DataStore::session().clear();
        platform::PreferenceStore::setInstance(std::move(previousStore_));
        TextEnvironment::archiveEntry = nullptr;
        TextEnvironment::systemLanguage = nullptr;
        TextResources::setFolder({});
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Writes the local resource of a language.
    void writeLocal(const std::string& language, const std::string& json) {
        std::filesystem::create_directories(folder_ / "Languages");
        std::ofstream(folder_ / "Languages" / (language + ".json"), std::ios::binary) << json;
    }
    void writeLocal(const std::string& language, const TextRows& rows) {
        writeLocal(language, tableJson(rows));
    }

    // English rows plus `extra` (later rows win), loaded locally.
    void loadEnglish(const TextRows& extra = {}) {
        TextRows rows = englishRows();
        rows.insert(rows.end(), extra.begin(), extra.end());
        writeLocal("English", rows);
        TextManager::loadTranslation(LoadFrom::Local);
    }

    // Stores the preference "Language" as the client does.
    void setLanguagePreference(std::string_view name) { UserPrefs::SetString("Language", name); }

    platform::MemoryPreferenceStore* prefs = nullptr;
    std::unique_ptr<platform::PreferenceStore> previousStore_;
    std::map<std::string, std::string> archive;
    std::shared_ptr<ContentEntries> content;
    std::string systemLanguage = "English";
    std::filesystem::path folder_;
};

}  // namespace qm::testing
