/*
 * Gives market tests a known starting state and short ways to fill it. The same reset runs before
 * and after each test, so state held in statics does not pass from one test to the next. Content
 * goes in through setList and setTexts, session data through the static helpers, which change
 * shared objects that the code under test reads as well. A derived fixture must run this SetUp
 * before it supplies lists or texts, as the reset drops what was given earlier.
 */
#pragma once
// Test support for the market's models: content lists served from memory, the user's inventory,
// resources and offer records in the session, a request connector that keeps the frames sent,
// and every cache, hook and service back at its default around each test.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/collection_hooks.h"
#include "collection/view/collection_view_hooks.h"
#include "core/content/card_services.h"
#include "core/content/content_text.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/meta_services.h"
#include "core/services/data_store.h"
#include "core/text/text_manager.h"
#include "core/text/text_resources.h"
#include "core/text/text_test_fixture.h"
#include "core/user/user.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/recorder.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "market/items_manager.h"
#include "market/market_hooks.h"
#include "market/market_services.h"
#include "market/monetization_pack_manager.h"
#include "net/social_test_fixture.h"
#include "platform/store_client.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class MarketTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        resetState();
        // Comes after resetState, which uninstalls the market services and would undo this call.
        MarketServices::install();
    }
    void TearDown() override {
        resetState();
        SocialTest::TearDown();
    }

    // Serves `text` as the list `name`; call before the list is first read.
    void setList(const std::string& name, const std::string& text) {
        // One source object serves all lists: the first call registers it and later calls only add
        // to it. Giving a name twice replaces its text.
        if (!entries_) {
            entries_ = std::make_shared<JsonTableSource>();
            JsonTools::setEntrySource(entries_);
        }
        entries_->texts[name] = text;
    }

    // The English text table (TextManager) and the content records' texts (ContentText): a key
    // given here reads as its text; for ContentText any other key reads as itself.
    void setTexts(const std::map<std::string, std::string>& texts) {
        // mkdtemp writes the unique name over the six X characters, so it needs a writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-market-XXXXXX").string();
        if (textFolder_.empty())
            textFolder_ = ::mkdtemp(pattern.data());
        loadEnglishTable(textFolder_, texts);
        // The map is captured by value because the lookup stays installed after `texts` has gone
        // out of scope. The second parameter is ignored, so no arguments are filled in here.
        ContentText::setLookup([texts](std::string_view key, const std::vector<std::string>&) {
            const auto it = texts.find(std::string(key));
            return it == texts.end() ? std::string(key) : it->second;
        });
    }

    // Adds an empty inventory on first use, so callers need no null check. After the session is
    // cleared, the next call starts a new one.
    static std::shared_ptr<UserInventory> inventory() {
        auto inv = DataStore::session().GetData<UserInventory>();
        if (!inv) {
            inv = std::make_shared<UserInventory>();
            DataStore::session().UpdateOrAddData(inv);
        }
        return inv;
    }

    // Appends without looking for the id, so giving the same champion twice leaves two entries.
    static void ownChampion(const std::string& id, int level, int xp = 0) {
        auto owned = std::make_shared<UserChampion>();
        owned->championReference = std::make_shared<CardReference>(id);
        owned->level = level;
        owned->xp = xp;
        inventory()->userChampions.push_back(owned);
    }

    // Sets the amount and does not add to it: 500 and then 20 for one name leaves 20. Other names
    // keep their amounts.
    static void setResource(const std::string& name, int amount) {
        auto resources = DataStore::session().GetData<UserResources>();
        if (!resources) {
            resources = std::make_shared<UserResources>();
            DataStore::session().UpdateOrAddData(resources);
        }
        resources->resources[name] = amount;
    }

    // Designated initialisers must name the fields in this order. The defaults give an unviewed
    // record with no purchases and no expiry.
    struct Record {
        std::string offer = {};
        int purchased = 0;
        bool viewed = false;
        std::int64_t expiresOn = 0;
    };
    // Puts a new list in the session in place of the earlier one and returns that same list, so a
    // test can watch the lookups shrink it.
    static std::shared_ptr<JsonList<UserMonetizationPack>> setRecords(
        const std::vector<Record>& records) {
        auto list = std::make_shared<JsonList<UserMonetizationPack>>();
        for (const auto& r : records) {
            auto record = std::make_shared<UserMonetizationPack>();
            record->monetizationPackId = r.offer;
            record->purchased = r.purchased;
            record->viewed = r.viewed;
            record->expiresOn = r.expiresOn;
            list->push_back(record);
        }
        DataStore::session().UpdateOrAddData(list);
        return list;
    }

    static const std::vector<engine::RecordedEvent>& recorded() {
        return engine::Recorder::current().events();
    }
    // "name payload" of every recorded event of those names, in order.
    static std::vector<std::string> recordedLines(const std::vector<std::string>& names) {
        // Follows the order of recording, not that of `names`. An event "market badge" with the
        // payload "none" gives "market badge none".
        std::vector<std::string> out;
        for (const auto& e : recorded())
            for (const auto& n : names)
                if (e.name == n)
                    out.push_back(e.payload.empty() ? e.name : e.name + " " + e.payload);
        return out;
    }

  private:
    void resetState() {
        JsonTools::resetForTests();
        DataStore::session().clear();
        JsonCardsManager::clearCachedJsons();
        ChampionAscension::reset();
        // What an earlier test installed must not be taken for the state before it.
        MarketServices::uninstall();
        CardServices::restoreDefaults();
        UserServices::restoreDefaults();
        MetaServices::restoreDefaults();
        UiHooks::restoreDefaults();
        MarketHooks::restoreDefaults();
        CollectionHooks::restoreDefaults();
        CollectionViewHooks::restoreDefaults();
        CosmeticManager::reset();
        ChampionsManager::reset();
        MonetizationPackManager::reset();
        ItemsManager::reset();
        platform::StoreClient::reset();
        ContentText::setLookup({});
        TextManager::setLanguage(Languages::English);
        User::currentUserLevel = 1;
        engine::Recorder::current().clear();
        entries_.reset();
        TextManager::reset();
        if (!textFolder_.empty()) {
            // The text resources are pointed away from the folder before it is deleted, so they do
            // not keep a path that is gone.
            TextResources::setFolder({});
            std::error_code ec;
            // A failed removal is reported in `ec` instead of thrown, so leftovers on disk do not
            // fail a test.
            std::filesystem::remove_all(textFolder_, ec);
            textFolder_.clear();
        }
    }

    std::shared_ptr<JsonTableSource> entries_;
    std::filesystem::path textFolder_;
};

}  // namespace qm::testing
