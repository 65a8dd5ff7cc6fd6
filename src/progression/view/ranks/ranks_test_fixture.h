/*
 * Builds a small, fixed content world for the rank tests and replaces the interface hooks with
 * recorders. SetUp fills the content lists first, then the hooks, and registers the templates
 * last, since they are built from that content. Tests then create views with make(), find opened
 * ones with popup(), and read the recorded calls from the vectors at the end. Stand-alone champion
 * records and the user's owned record are set separately, so a test can hold a before and an
 * after.
 */
#pragma once
// Test support for the rank and ascension screens: the glory screens' world (reward views,
// progression managers, sounds asked for), five ranks, an ascension table of six levels (slots
// added at levels 3 and 5, rewards of gold, a card and a pack), a champion with three blood
// abilities, the texts, sprites by name, and the rank templates.
#include <memory>
#include <string>
#include <vector>

#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/json_cards_manager.h"
#include "core/content/mode_records.h"
#include "core/user/user_champion.h"
#include "engine/log_capture.h"
#include "engine/recorder.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "market/champions_manager.h"
#include "progression/view/glory/glory_view_test_fixture.h"
#include "progression/view/ranks/rank_view_hooks.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class RanksTest : public GloryViewTest {
  protected:
    void SetUp() override {
        GloryViewTest::SetUp();
        // Defaults are restored before the fixture's own hooks go in and again in TearDown, so
        // replacements made by one test do not reach the next.
        UiHooks::restoreDefaults();
        RankViewHooks::restoreDefaults();
        ChampionAscension::reset();
        // The point ranges join without gaps or overlap: 99 points is still Bronze and 100 is
        // Silver. The order values run from 1 to 5 and are what rank() takes.
        setList("ArenaRank", R"([
            {"idString": "r1", "name": "Bronze", "nameKey": "rank_bronze", "order": 1, "rpFrom": 0, "rpTo": 99},
            {"idString": "r2", "name": "Silver", "nameKey": "rank_silver", "order": 2, "rpFrom": 100, "rpTo": 249},
            {"idString": "r3", "name": "Gold", "nameKey": "rank_gold", "order": 3, "rpFrom": 250, "rpTo": 499},
            {"idString": "r4", "name": "Platinum", "nameKey": "rank_platinum", "order": 4, "rpFrom": 500, "rpTo": 999},
            {"idString": "r5", "name": "Diamond", "nameKey": "rank_diamond", "order": 5, "rpFrom": 1000, "rpTo": 1999}])");
        // The xpRequired of a row is what the level before it must collect: a champion at level 4
        // fills towards the 150 of row 5. Level 1 has no reward, and level 6 is marked final.
        // Changing a number here shifts the bar texts and timings that tests expect.
        setList("ChampionAscension", R"([
            {"idString": "a1", "level": 1, "xpRequired": 0, "equipments": 1},
            {"idString": "a2", "level": 2, "xpRequired": 100, "equipments": 1, "reward": {"resources": {"Gold": 50}}},
            {"idString": "a3", "level": 3, "xpRequired": 100, "equipments": 2, "reward": {"resources": {"Gold": 60}}},
            {"idString": "a4", "level": 4, "xpRequired": 100, "equipments": 2, "reward": {"items": [{"item": {"id": "c_wolf"}, "amount": 1}]}},
            {"idString": "a5", "level": 5, "xpRequired": 150, "equipments": 3, "reward": {"resources": {"Gold": 80}}},
            {"idString": "a6", "level": 6, "xpRequired": 200, "equipments": 3, "finalLevel": true, "reward": {"cardPack": {"id": "pk_core"}}}])");
        // Flame alone names an image; Roar and Howl have none.
        setList("Equipment", R"([{"idString": "eq_roar", "name": "Roar", "nameKey": "eq_roar_name"},
            {"idString": "eq_howl", "name": "Howl", "nameKey": "eq_howl_name"},
            {"idString": "eq_flame", "name": "Flame", "nameKey": "eq_flame_name", "_image": "flame_icon.jpg"}])");
        // Slot order matters, since the table opens one, two and then three slots: Roar is first,
        // Howl second and Flame third. The ids must match the Equipment list set just above.
        champions(R"([{"id": "u1", "reference": {"id": "eq_roar"}}, {"id": "u2", "reference": {"id": "eq_howl"}},
                      {"id": "u3", "reference": {"id": "eq_flame"}}])");
        // The {0} marks the place of an argument, so "{0} ascends!" given Vessa reads "Vessa
        // ascends!".
        setTexts({{"rank_short", "RP"}, {"rank_bronze", "Bronze"}, {"rank_silver", "Silver"},
                  {"rank_gold", "Gold"}, {"rank_platinum", "Platinum"}, {"rank_diamond", "Diamond"},
                  {"congratulation_rank", "You reached {0}!"}, {"rank_bonus_amount", "+{0} streak"},
                  {"ch_vessa_name", "Vessa"}, {"eq_roar_name", "Roar"}, {"eq_howl_name", "Howl"},
                  {"eq_flame_name", "Flame"}, {"notify_champion_ascend", "{0} ascends!"},
                  {"ascension_info_title", "Ascension of {0}"}, {"start_exclamation", "Start!"},
                  {"unlocks", "Unlocks"}, {"new_blood_ability", "New blood ability"},
                  {"ascension_congratulation_title", "Ascended"},
                  {"ascension_congratulation_subtitle", "Your reward"}, {"c_wolf_name", "wolf"},
                  {"pack_core_name", "Core Pack"}, {"earned_reward", "earned!"}});
        for (const char* clip :
             {"ui_arena_rank_increase", "ui_arena_rank_decrease", "ui_ascension_meter",
              "arena_rank_upgrade", "ui_arena_win_streak_show", "ui_arena_win_streak_hide",
              "ui_ascension_meter_full", "ui_ascension_icon", "ui_ascension_sequence",
              "ui_ascension_reward", "ui_ascension_close", "ui_wins_shimmer_loop"})
            clips.add(clip);
        // Stands in for sprite loading and finishes within the call: the name is recorded even
        // without an image, a 4 by 4 sprite of that name is set, and the callback runs before
        // returning. Tests need not wait for art.
        UiHooks::current().setSprite = [this](const std::string& name, engine::Image* image,
                                              std::function<void(engine::Image*)> done, bool) {
            spritesAsked.push_back(name);
            if (image)
                image->setSprite(engine::Sprite::create(name, 4, 4));
            if (done)
                done(image);
        };
        // Only records the number asked for; no dialog is opened.
        UiHooks::current().goToDialog = [this](int view) { dialogsAsked.push_back(view); };
        RankViewHooks::current().setBlockInput = [this](bool on) { blocks.push_back(on); };
        // Has to follow the ArenaRank list, because the rank icons and rank-up animations are made
        // for the ranks present at this moment.
        registerRankViewTemplates();
    }
    void TearDown() override {
        GloryViewTest::TearDown();
        // The hooks set above capture this fixture, so they must be replaced before it is
        // destroyed.
        UiHooks::restoreDefaults();
        RankViewHooks::restoreDefaults();
        ChampionAscension::reset();
    }

    // The champion "ch_vessa" with these blood-ability slots, read anew.
    void champions(const std::string& equipments) {
        // The argument is pasted in as JSON text, so it must be a complete array, with "[]" for a
        // champion without slots.
        setList("Champion", R"([{"idString": "ch_vessa", "name": "Vessa", "nameKey": "ch_vessa_name",
            "cardType": "CHAMPION", "itemType": "Champion", "equipments": )" + equipments + "}]");
        // Setting the list is not enough once it has been read: the parsed lists and the managers'
        // caches are dropped too, or later lookups could still return the old slots. A test may
        // therefore call this again midway.
        DataStore::session().RemoveData<JsonList<Champion>>();
        DataStore::session().RemoveData<JsonList<Equipment>>();
        JsonCardsManager::clearCachedJsons();
        ChampionsManager::reset();
    }
    template <class T>
    T* make(const char* templateName) {
        engine::GameObject* made = world.engine.instantiate(templateName, world.canvas);
        // One step lets the new object start before the test touches it. The component is looked
        // up on the template's top object, so null means that either the object or the component
        // is absent there.
        step();
        return made ? made->getComponent<T>() : nullptr;
    }
    // A view opened at the scene root (no view manager runs here).
    template <class T>
    T* popup() {
        // Looks at root objects only, not their children, so views made under the canvas by make()
        // are not found. A view already destroyed but still listed is skipped, and the first match
        // wins.
        for (engine::GameObject* root : world.engine.activeScene().rootObjects())
            if (!root->isDestroyed())
                if (T* found = root->getComponent<T>())
                    return found;
        return nullptr;
    }
    static std::shared_ptr<ArenaRank> rank(int order) { return ArenaRank::getRank(order); }
    // Builds a record that is not added to the inventory, useful as the state at the start of a
    // battle.
    static std::shared_ptr<UserChampion> record(int level, int xp, int rankPoints = 0) {
        auto made = std::make_shared<UserChampion>();
        made->championReference = std::make_shared<CardReference>("ch_vessa");
        made->level = level;
        made->xp = xp;
        made->rankPoints = rankPoints;
        return made;
    }
    // The user's record of the champion becomes `level` and `xp`.
    static void setOwned(int level, int xp) {
        auto& owned = inventory()->userChampions;
        // Clears every owned champion, not just this one, so no older record can be found in place
        // of the new one.
        owned.clear();
        ownChampion("ch_vessa", level, xp);
    }
    // How many times the sound was asked for.
    std::size_t played(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& sound : sounds())
            n += sound == name ? 1 : 0;
        return n;
    }
    static std::string text(engine::Text* t) { return t ? t->text() : "<none>"; }

    // These fill in call order and are not cleared by the fixture. Each test runs on a new fixture
    // object, so they start empty.
    std::vector<std::string> spritesAsked;
    std::vector<int> dialogsAsked;
    // One entry per call, true to block input and false to release it, so the order of the two can
    // be checked.
    std::vector<bool> blocks;
};

}  // namespace qm::testing
