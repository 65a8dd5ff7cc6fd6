#pragma once
// Test support for the campaign views: the collection's view world (menus, popups, our registry
// loader, content from memory, decks) with a story campaign of five missions in two chapters
// (mission 3 a boss, listed out of id order), a tutorial campaign and a second story campaign
// with two prices; the campaign templates registered, the campaign manager reset around each
// test, the sounds played and the campaign screen built on a canvas of its own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/view/collection_view_fixture.h"
#include "core/content/campaign.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_map_ui.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/campaign_view_templates.h"
#include "modes/campaign/view/campaigns_maps_ui.h"
#include "modes/campaign/view/mission_button.h"
#include "modes/modes_hooks.h"
#include "progression/view/reward_view_templates.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

inline constexpr const char* kStory = "5c87dcc4b6c9d86e993f17a1";
inline constexpr const char* kSecondStory = "camp_two";
inline constexpr const char* kTutorialCampaign = "5d9f4bf50be82060a6117d53";

class CampaignViewTest : public CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        CampaignManager::unload();
        CampaignUI::showBriefSelected = false;
        setCards({{.id = "c1", .type = "CHAMPION"},
                  {.id = "c2", .type = "CHAMPION"},
                  {.id = "a1"},
                  {.id = "a2"},
                  {.id = "a3"}});
        setList("Campaign", campaigns());
        setTexts({{"mission_sign_title", "{0}. {1}"},
                  {"mission_sign_locked_title", "{0}. Locked"},
                  {"mission_title", "Mission {0}: {1}"},
                  {"m_1", "The Reed Gate"},
                  {"m_2", "Mire Lights"},
                  {"m_3", "The Drowned King"},
                  {"m_4", "Fen Crossing"},
                  {"m_5", "Last Lantern"},
                  {"m_1_story", "Hold the gate."},
                  {"m_done", "The way is open."},
                  {"mission_complete_title", "Mission complete"},
                  {"campaign_complete_title", "Campaign complete"},
                  {"button_continue", "Continue"},
                  {"campaign_complete_button", "Claim"},
                  {"campaign_virode_ro_zazizar_chapter_1", "Chapter one"},
                  {"campaign_virode_ro_zazizar_chapter_2", "Chapter two"},
                  {"toast_click_locked_hard", "Hard is locked"},
                  {"toast_click_locked_fearless", "Fearless is locked"},
                  {"toast_message_need_complete_deck", "Complete your deck"},
                  {"campaign_locked_toast_the_ash_road", "Buy the Ash Road"}});
        UiHooks::current().playSfx = [this](const std::string& clip, const std::string&) {
            sounds.push_back(clip);
        };
        ModesHooks::current().openView = {};
        registerRewardViewTemplates();
        registerCampaignViewTemplates();
        open(ViewType::MAIN);
        canvas = engine::UiFactory::canvas("CampaignCanvas");
        screen = buildCampaignScreen(*canvas);
        frame();
    }
    void TearDown() override {
        if (canvas)
            engine::Object::destroy(canvas);
        CampaignManager::unload();
        CampaignUI::showBriefSelected = false;
        DataStore::session().RemoveData<UserCampaignProgression>();
        CollectionViewTest::TearDown();
    }

    // Missions 1..5 of the story campaign, listed 1, 3, 2, 4, 5 (the first listed is the first
    // mission): chapters 1, 1, 1, 2, 2; mission 3 a boss; mission 1's Normal enemy at level 1 with
    // health 1; mission 2 has no Fearless definition; missions 1, 2, 4 and 5 have a completion text
    // on Normal.
    static std::string campaigns() {
        return R"([
  {"idString":"5d9f4bf50be82060a6117d53","name":"First Steps","itemType":"Campaign",
   "missions":[{"id":1001,"chapter":1,"enemy":{"id":"c1"},"iconPosition":{"x":10,"y":10},
                "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]}]},
  {"idString":"5c87dcc4b6c9d86e993f17a1","name":"Virode ro Zazizar","itemType":"Campaign",
   "audio":"music_campaign_virode",
   "missions":[
     {"id":1,"chapter":1,"enemy":{"id":"c1"},"titleKey":"m_1","descriptionKey":"m_1_story",
      "iconPosition":{"x":67,"y":40},
      "definitions":[{"difficulty":1,"championLevel":1,"championHealth":1,
                      "completeDescriptionKey":"m_done",
                      "reward":{"resources":{"Gold":20}},"replayReward":{"resources":{"Gold":5}}},
                     {"difficulty":2,"championLevel":2},{"difficulty":3,"championLevel":3}]},
     {"id":3,"chapter":1,"enemy":{"id":"c2"},"titleKey":"m_3","bossBattle":true,
      "iconPosition":{"x":0,"y":0},"definitions":[{"difficulty":1,"championLevel":3}]},
     {"id":2,"chapter":1,"enemy":{"id":"c2"},"titleKey":"m_2","iconPosition":{"x":30,"y":20},
      "definitions":[{"difficulty":1,"championLevel":2,"completeDescriptionKey":"m_done",
                      "reward":{"resources":{"Gold":30}}},
                     {"difficulty":2,"championLevel":3}]},
     {"id":4,"chapter":2,"enemy":{"id":"c1"},"titleKey":"m_4","iconPosition":{"x":135,"y":0},
      "definitions":[{"difficulty":1,"championLevel":3,"completeDescriptionKey":"m_done"}]},
     {"id":5,"chapter":2,"enemy":{"id":"c2"},"titleKey":"m_5","iconPosition":{"x":100,"y":70},
      "definitions":[{"difficulty":1,"championLevel":4,"completeDescriptionKey":"m_done"}]}]},
  {"idString":"camp_two","name":"The Ash Road","itemType":"Campaign",
   "monetizations":[{"price":500,"type":"Gold"},{"price":5,"type":"Emeralds"}],
   "missions":[{"id":101,"chapter":1,"enemy":{"id":"c1"},"titleKey":"m_1",
                "definitions":[{"difficulty":1,"championLevel":1}]}]}])";
    }

    // A new campaign screen, as a new main menu brings: its map builds its buttons again.
    void rebuildScreen() {
        if (canvas)
            engine::Object::destroy(canvas);
        frame();
        canvas = engine::UiFactory::canvas("CampaignCanvas");
        screen = buildCampaignScreen(*canvas);
        frame();
    }
    static std::shared_ptr<UserCampaignProgression> progress(std::map<std::string, int> missions) {
        auto record = std::make_shared<UserCampaignProgression>();
        record->missions = std::move(missions);
        DataStore::session().UpdateOrAddData(record);
        return record;
    }
    static std::shared_ptr<Campaign> story() { return CampaignManager::getCampaignById(kStory); }

    // The map showing the story campaign at `difficulty`, the current mission selected.
    CampaignMapUI* showStory(int difficulty = 1) {
        const auto campaign = story();
        campaign->setSelectedDifficulty(static_cast<Campaign::Difficulty>(difficulty));
        CampaignManager::selectCampaign(campaign, false);
        screen->_showAnim->showContent(false);
        screen->showCurrentCampaign(true);
        frame();
        return screen->getCurrentCampaignMap();
    }
    static MissionButton* buttonOf(CampaignMapUI& map, std::uint64_t id) {
        for (MissionButton* b : map.getMissionButtons())
            if (b->getMission() && b->getMission()->id == id)
                return b;
        return nullptr;
    }
    std::string signText() const {
        engine::GameObject* sign =
            canvas->find("Campaign/Content/CampaignMaps/Map/CampaignMap/MissionSign");
        if (!sign)
            for (engine::Text* t : canvas->getComponentsInChildren<engine::Text>(true))
                if (t->gameObject().parent() && t->gameObject().parent()->name() == "MissionSign")
                    return t->text();
        engine::Text* title = sign ? sign->getComponentInChildren<engine::Text>(true) : nullptr;
        return title ? title->text() : std::string("no sign");
    }

    engine::GameObject* canvas = nullptr;
    CampaignUI* screen = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace qm::testing
