/*
 * Gives a test a complete reward world: SetUp replaces hooks and the notification bus, fills the
 * item catalogue and the texts, registers the templates and has audio clip requests recorded. A
 * test then builds a list with listView(), puts flight targets in place with headerItem(), and
 * drives time by hand with step() or advance(). Results are read from the doubles' counters and
 * from sounds(). Some hooks hold lambdas that point into the fixture, so TearDown takes them down
 * before the members die.
 */
#pragma once
// Test support for the reward screens: the market's test state (content lists, texts, session
// records), a UI world on the manual clock with the reward templates registered, an item
// catalogue of the currencies, an elixir, a pack, a campaign, cards and a card back, a header
// double that keeps counters and the flights it was told of, and an audio manager whose clip
// requests are the sounds asked for.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/content/campaign.h"
#include "core/content/card.h"
#include "core/content/card_pack_definition.h"
#include "core/content/card_reference.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/notification_manager.h"
#include "core/user/reward.h"
#include "core/user/user_services.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "market/market_test_fixture.h"
#include "progression/progression_hooks.h"
#include "progression/view/reward_item_ui.h"
#include "progression/view/reward_view_hooks.h"
#include "progression/view/reward_view_templates.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/audio_manager.h"
#include "shell/audio_test_support.h"

namespace qm::testing {

// A header item: counts what arrives, keeps the flights' icons.
class HeaderItemDouble : public RewardFlightTarget {
  public:
    HeaderItemDouble(engine::GameObject* object, engine::Vector2 flyTo, std::int64_t shown)
        : object_(object), flyTo_(flyTo), shown(shown) {}

    engine::GameObject* flightParent() override { return object_; }
    // The pointers stay in the list after finishIconFlightTo destroys the icons, so once a flight
    // has landed compare or count them, and do not follow them.
    void startIconFlightTo(engine::GameObject* icon) override {
        started.push_back(icon);
    }
    // amountAdded tells whether the amount is already part of the shown number: from 100, a
    // landing of 25 gives 125 when it is false and stays at 100 when it is true. arrivals counts
    // both kinds, and landings without an icon too.
    void finishIconFlightTo(std::int64_t amount, bool amountAdded,
                            engine::GameObject* icon) override {
        if (!amountAdded)
            shown += amount;
        ++arrivals;
        if (icon)
            engine::Object::destroy(icon);
    }
    engine::Vector2 getFlyToLocation() override { return flyTo_; }

    engine::GameObject* object_;
    engine::Vector2 flyTo_;
    std::int64_t shown;
    int arrivals = 0;
    std::vector<engine::GameObject*> started;
};

class RewardViewTest : public MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        NotificationManager::setInstanceSource([this] { return &bus; });
        ProgressionHooks::restoreDefaults();
        RewardViewHooks::restoreDefaults();
        // Reads the member at each call, so a test may switch mobile after SetUp. It has to follow
        // restoreDefaults(), which would drop it.
        RewardViewHooks::current().isMobile = [this] { return mobile; };
        ManagerCallLog::clear();
        auto catalogue = std::make_shared<SimpleItemCatalogue>();
        for (const char* name : {"Gold", "Emeralds", "Shards", "CraftingEssence", "Glory", "wrath"})
            catalogue->add(item<Item>("res_" + std::string(name), name, ItemType::Resource));
        auto elixir = item<Item>("el_small", "100 XP", ItemType::ElixirXP);
        elixir->nameKey = "el_small_name";
        catalogue->add(elixir);
        auto pack = item<CardPackDefinition>("pk_core", "Core Pack", ItemType::CardPack);
        pack->imagePath = "pack_core";
        pack->nameKey = "pack_core_name";
        catalogue->add(pack);
        // This pack has no name key, and the next one has a key for which the texts below hold no
        // entry; with pk_core that covers a key with text, no key, and a key without text.
        auto bare = item<CardPackDefinition>("pk_bare", "Bare Pack", ItemType::CardPack);
        bare->imagePath = "pack_bare";
        catalogue->add(bare);
        auto keyOnly = item<CardPackDefinition>("pk_key", "Key Pack", ItemType::CardPack);
        keyOnly->imagePath = "pack_key";
        keyOnly->nameKey = "pack_key_name";
        catalogue->add(keyOnly);
        auto campaign = item<Campaign>("cp_story", "Story", ItemType::Campaign);
        campaign->nameKey = "cp_story_name";
        catalogue->add(campaign);
        for (const char* id : {"c_wolf", "c_owl"}) {
            auto card = item<Card>(id, id, ItemType::Card);
            card->nameKey = std::string(id) + "_name";
            catalogue->add(card);
        }
        // The list must be in place before the CardReference below looks the champion up by its
        // id.
        setList("Champion", R"([{"idString": "ch_vessa", "name": "Vessa", "nameKey": "ch_vessa_name",
                                 "cardType": "CHAMPION", "itemType": "Champion"}])");
        // The catalogue shares the object the reference resolved to. Should that be nothing, or a
        // card that is not a Champion, the cast gives null and the catalogue goes without it.
        if (auto champion = std::dynamic_pointer_cast<Champion>(CardReference("ch_vessa").card()))
            catalogue->add(champion);
        auto skin = item<Cosmetic>("sk_vessa_frost", "Vessa Frost", ItemType::Skin);
        skin->image = "frost";
        skin->champion = std::make_shared<CardReference>("ch_vessa");
        catalogue->add(skin);
        auto back = item<Cosmetic>("cb_red", "Red Back", ItemType::CardBack);
        back->nameKey = "cb_red_name";
        catalogue->add(back);
        UserServices::setItems(catalogue);
        setTexts({{"elixir_small", "Small elixir"},
                  {"el_small_name", "Small Elixir"},
                  {"cp_story_name", "The Story"},
                  {"pack_core_name", "Core Pack"},
                  {"c_wolf_name", "wolf"},
                  {"c_owl_name", "owl"},
                  {"cb_red_name", "Red Back"},
                  {"ch_vessa_name", "Vessa"},
                  {"cosmetic_skin", "skin"},
                  {"earned_reward", "earned!"},
                  {"general_reward_popup_title", "New reward"},
                  {"general_reward_popup_body_new", "You got a new {0}"},
                  {"item_type_card", "Card"},
                  {"item_type_campaign", "Campaign"}});
        registerRewardViewTemplates();
        for (const char* clip : {"ui_reward", "ui_reward_shimmer_loop", "ui_rewards_fly_display",
                                 "ui_rewards_fly_items_chosen", "ui_gen_reward"})
            clips.add(clip);
        engine::GameObject* audioObject = world.engine.createObject("AudioManager");
        audio = audioObject->addComponent<AudioManager>();
        audio->setClipLoader(clips.loader());
        world.engine.step(dt);
    }
    void TearDown() override {
        // Destroying the objects and stepping once comes before the hooks are restored, so code
        // that runs while they go still finds this fixture's bus and hooks.
        for (auto* go : world.engine.activeScene().rootObjects())
            engine::Object::destroy(go);
        world.engine.step(dt);
        RewardViewHooks::restoreDefaults();
        ProgressionHooks::restoreDefaults();
        NotificationManager::setInstanceSource({});
        MarketTest::TearDown();
    }

    template <class T>
    static std::shared_ptr<T> item(const std::string& id, const std::string& name, ItemType type) {
        auto made = std::make_shared<T>();
        made->idString = id;
        made->name = name;
        made->itemType = type;
        return made;
    }

    static std::shared_ptr<Reward> reward(const std::string& json);

    // A list view as the dialogs build it, under the canvas.
    RewardsLoaderUI* listView() {
        engine::GameObject* row = engine::UiFactory::object("Rewards", world.canvas, {1000.f, 200.f});
        auto* group = row->addComponent<engine::HorizontalLayoutGroup>();
        group->spacing = 10.f;
        auto* loader = row->addComponent<RewardsLoaderUI>();
        loader->rewardItemTemplate = kRewardItemTemplate;
        loader->_rewardCardsTemplate = kRewardCardsBoxTemplate;
        loader->_cosmeticTemplate = kRewardCosmeticTemplate;
        return loader;
    }

    // A header with one item per type, each at its fly-to point, showing `shown`.
    HeaderItemDouble& headerItem(const std::string& type, engine::Vector2 flyTo,
                                 std::int64_t shown) {
        engine::GameObject* object = engine::UiFactory::object("Header " + type, world.canvas);
        // For a type already present try_emplace keeps the first double, with its object, place
        // and count, and the new arguments go unused.
        auto [it, added] = header.try_emplace(type, object, flyTo, shown);
        // Looks the type up at call time, so items added later are found too; a type without a
        // double gives null, like a header that lacks the item.
        RewardViewHooks::current().getHeaderItem = [this](const std::string& t) -> RewardFlightTarget* {
            auto found = header.find(t);
            return found == header.end() ? nullptr : &found->second;
        };
        return it->second;
    }

    // The sound effects asked for, in order ("audio_" cut off).
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        // The prefix is six characters long: "audio_ui_reward" comes out as "ui_reward". An
        // address shorter than that makes substr throw.
        for (const auto& address : clips.requests)
            out.push_back(address.substr(6));
        return out;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.engine.step(dt);
    }
    // Runs whole frames until the given time is covered: 0.05 s takes three frames, 0.06 s in all.
    // The small margin absorbs the rounding error of adding dt up, so that 0.6 s is 30 frames and
    // not 31; zero runs none.
    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            world.engine.step(dt);
    }

    static constexpr double dt = 0.02;
    NotificationManager bus;
    AudioRig rig;
    FakeClipCatalogue clips;
    // Declared after bus, rig and clips, so it is destroyed before them, while what its objects
    // may use still exists.
    engine::testing::UiWorld world;
    AudioManager* audio = nullptr;
    // A map keeps its nodes in place, so the pointers the hook hands out stay valid as more types
    // are added.
    std::map<std::string, HeaderItemDouble> header;
    bool mobile = false;
};

}  // namespace qm::testing
