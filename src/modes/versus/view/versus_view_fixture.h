#pragma once
// Test support for the arena and versus views: the collection's view world (menus, popups, our
// registry loader, content from memory) with three champions (c1 and c2 owned, c3 not), three
// arena ranks, the first campaign with its mission 9, the rank, quest and versus templates and
// views installed, the mode managers reset around each test and the sounds played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_info.h"
#include "collection/view/collection_view_fixture.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "modes/mode_managers.h"
#include "modes/modes_hooks.h"
#include "modes/solo/view/solo_views.h"
#include "modes/versus/versus_manager.h"
#include "modes/versus/view/versus_view_templates.h"
#include "modes/versus/view/versus_views.h"
#include "market/screen/market_screen_templates.h"
#include "progression/quest_manager.h"
#include "progression/view/quest_view_templates.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "shell/factory_popups.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class VersusViewTest : public CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        QuestManager::reset();
        setCards({{.id = "c1", .type = "CHAMPION"},
                  {.id = "c2", .type = "CHAMPION"},
                  {.id = "c3", .type = "CHAMPION"},
                  {.id = "a1"},
                  {.id = "a2"},
                  {.id = "a3"},
                  {.id = "a4"}});
        setList("ArenaRank", R"([{"idString":"r1","nameKey":"rank_one","order":1,"rpTo":99},
            {"idString":"r2","nameKey":"rank_two","order":2,"rpFrom":100,"rpTo":199},
            {"idString":"r3","nameKey":"rank_three","order":3,"rpFrom":200,"rpTo":299}])");
        setList("Campaign", R"([{"idString":"5c87dcc4b6c9d86e993f17a1","name":"First",
            "itemType":"Campaign","missions":[{"id":9,"chapter":1,"enemy":{"id":"c1"},
            "definitions":[{"difficulty":1}]}]}])");
        ownChampion("c1");
        ownChampion("c2");
        UiHooks::current().playSfx = [this](const std::string& clip, const std::string&) {
            sounds.push_back(clip);
        };
        registerRankViewTemplates();
        registerQuestViewTemplates();
        registerMarketScreenTemplates();
        SoloViews::install();
        VersusViews::install();
        open(ViewType::MAIN);
    }
    void TearDown() override {
        DataStore::session().RemoveData<BattleInfo>();
        DataStore::session().RemoveData<UserCampaignProgression>();
        ModeManagers::unload();
        QuestManager::reset();
        CollectionViewTest::TearDown();
        ModesHooks::restoreDefaults();
    }

    // Mission 9 of the first campaign won on Normal: the arena is open.
    static void openArena() {
        auto record = std::make_shared<UserCampaignProgression>();
        record->missions = {{"9", 2}};
        DataStore::session().UpdateOrAddData(record);
    }
    static std::shared_ptr<UserChampion> owned(const std::string& id) {
        for (const auto& c : inventory().userChampions)
            if (c && c->id() == id)
                return c;
        return nullptr;
    }
    static std::vector<std::string> viewsAsked() {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed("open"))
            out.push_back(e.payload);
        return out;
    }
    bool sounded(const std::string& clip) const {
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }

    std::vector<std::string> sounds;
};

}  // namespace qm::testing
