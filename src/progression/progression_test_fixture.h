#pragma once
// Test support for the progression models: the real request controller on a bare connector
// (RequestTest), content lists served from memory, an item catalogue of the resources, packs and
// elixirs the rewards name, the progression managers installed, and every class-level state and
// log cleared around each test.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/meta_services.h"
#include "core/services/date_utils.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "net/requests/request_test_fixture.h"
#include "net/session_hooks.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/progression_services.h"
#include "progression/quest_manager.h"

namespace qm::testing {

// A season's steps: glory 100, 200, ... with orders 1, 2, ...; each free reward 10 Gold, each
// premium reward 1 Emerald, unless the step's JSON is given.
nlohmann::json gloryPathSteps(int count, const std::map<int, nlohmann::json>& custom = {});

class ProgressionTest : public RequestTest {
  protected:
    void SetUp() override {
        RequestTest::SetUp();
        resetAll();
        entries = std::make_shared<JsonTableSource>();
        JsonTools::setEntrySource(entries);
        auto catalogue = std::make_shared<SimpleItemCatalogue>();
        for (const auto& [id, name, type] : std::vector<std::tuple<std::string, std::string, ItemType>>{
                 {"res_gold", "Gold", ItemType::Resource},
                 {"res_em", "Emeralds", ItemType::Resource},
                 {"res_glory", "Glory", ItemType::Resource},
                 {"pk_core", "Core Pack", ItemType::CardPack},
                 {"el_xp", "Small Elixir", ItemType::ElixirXP},
                 {"cb_red", "Red Back", ItemType::CardBack}}) {
            auto item = std::make_shared<Item>();
            item->idString = id;
            item->name = name;
            item->itemType = type;
            catalogue->add(item);
        }
        UserServices::setItems(catalogue);
        installProgression();
    }
    void TearDown() override {
        uninstallProgression();
        resetAll();
        RequestTest::TearDown();
    }

    // Serves `text` as the content list `name`.
    void setList(const std::string& name, const std::string& text) { entries->texts[name] = text; }

    // The session's resources: glory and the pending rewards "id:key" (key GLORY_PATH_REWARD when
    // the text has no colon).
    static std::shared_ptr<UserResources> resources(int glory, const std::vector<std::string>& pending) {
        auto held = std::make_shared<UserResources>();
        held->resources["Glory"] = glory;
        for (const auto& text : pending) {
            auto entry = std::make_shared<RewardOccurrence>();
            const auto colon = text.find(':');
            entry->rewardId = text.substr(0, colon);
            entry->rewardKey = colon == std::string::npos
                                   ? std::string(RewardOccurrence::GLORY_PATH_REWARD)
                                   : text.substr(colon + 1);
            entry->reward = std::make_shared<Reward>();
            held->pendingRewards.push_back(entry);
        }
        DataStore::session().UpdateOrAddData(held);
        return held;
    }
    static std::vector<std::string> pendingIds() {
        std::vector<std::string> out;
        if (const auto held = DataStore::session().GetData<UserResources>())
            for (const auto& entry : held->pendingRewards)
                out.push_back(entry ? entry->rewardId : "null");
        return out;
    }
    static void setClock(std::int64_t utcMs) {
        DateUtils::setClock([utcMs] { return utcMs; });
    }
    // The manager and view calls recorded so far of one prefix ("ViewManager.", "REWARD_ITEM.").
    static std::vector<std::string> calls(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& line : ManagerCallLog::calls())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    std::shared_ptr<JsonTableSource> entries;

  private:
    static void resetAll() {
        JsonTools::resetForTests();
        JsonCardsManager::clearCachedJsons();
        CardServices::restoreDefaults();
        MetaServices::restoreDefaults();
        UserServices::restoreDefaults();
        ProgressionHooks::restoreDefaults();
        AnalyticsLog::clear();
        ManagerCallLog::clear();
        GloryPathManager::reset();
        QuestManager::reset();
        DateUtils::setClock(nullptr);
    }
};

}  // namespace qm::testing
