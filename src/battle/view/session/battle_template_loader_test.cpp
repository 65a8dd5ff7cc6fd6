/*
 * Checks which effect and component templates a battle asks to have preloaded, and how many copies
 * of each. Two plain tests cover the arithmetic: the copy count for a card and target, and the
 * table that merges repeated requests. The fixture tests build cards from an in-memory JSON table,
 * run BattleTemplateLoader over a battle and read back the ordered list it leaves in the
 * PreloadTemplates component. Loader hooks, JSON source and current user id are static state, so
 * SetUp installs them and TearDown undoes them. The last fixture drives MemoryManager over the
 * sample asset set and waits for its loads to end.
 */
#include "battle/view/session/battle_template_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/asset_async_load_operation.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ally.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/user/user.h"
#include "shell/asset_test_fixture.h"
#include "shell/features_activator.h"
#include "shell/memory_manager.h"
#include "shell/preload_templates.h"

namespace qm {
namespace {

using Loader = BattleTemplateLoader;

// Sets the three fields the count depends on and leaves the rest of Target at its defaults, so two
// cases differ only in area, side or object kinds.
Target target(TargetAreaType area, Affiliation affiliation,
              std::vector<AffiliationObject> objects) {
    Target t;
    t.targetArea = area;
    t.affiliation = affiliation;
    t.objects = std::move(objects);
    return t;
}

TEST(BattleTemplateLoaderCounts, CopiesFollowTheAreaTheCardAndTheOverride) {
    using A = TargetAreaType;
    using O = AffiliationObject;
    // The defaults describe a plain card with no target and no override (-1), so a case names only
    // what it changes.
    struct Case {
        const char* name;
        const char* card = "Footman";
        std::optional<Target> target{};
        int overrideAmount = -1;
        int want;
    };
    // The cases fix the order of the calculation: the area gives a base count, a positive override
    // replaces it, and a heavy card doubles the result. Thought Mist with a blast gives 2 x 2 = 4,
    // and with an override of 3 gives 3 x 2 = 6. ALL over allies of both sides is already doubled,
    // 3 x 2 = 6, and Harvest Souls leaves it at 6 instead of reaching 12.
    const Case cases[] = {
        {.name = "no target is one copy", .want = 1},
        {.name = "a single target is one copy",
         .target = target(A::SINGLE, Affiliation::ENEMY, {O::ALLY}),
         .want = 1},
        {.name = "a blast hits two places",
         .target = target(A::BLAST, Affiliation::ENEMY, {O::ALLY}),
         .want = 2},
        {.name = "a burst hits two places",
         .target = target(A::BURST, Affiliation::ENEMY, {}),
         .want = 2},
        {.name = "all others",
         .target = target(A::ALL_OTHERS, Affiliation::FRIENDLY, {}),
         .want = 2},
        {.name = "revealed cards",
         .target = target(A::REVEALED, Affiliation::FRIENDLY, {}),
         .want = 2},
        {.name = "the hand", .target = target(A::HAND, Affiliation::FRIENDLY, {}), .want = 2},
        {.name = "both neighbours",
         .target = target(A::ADJACENT_BOTH, Affiliation::ENEMY, {}),
         .want = 2},
        {.name = "one neighbour is one place",
         .target = target(A::ADJACENT_ONE, Affiliation::ENEMY, {}),
         .want = 1},
        {.name = "every enemy ally",
         .target = target(A::ALL, Affiliation::ENEMY, {O::ALLY}),
         .want = 3},
        {.name = "every slot",
         .target = target(A::ALL, Affiliation::FRIENDLY, {O::SLOT}),
         .want = 3},
        {.name = "all champions only is one",
         .target = target(A::ALL, Affiliation::ENEMY, {O::CHAMPION}),
         .want = 1},
        {.name = "every ally on both sides doubles 3",
         .target = target(A::ALL, Affiliation::ANY, {O::ALLY}),
         .want = 6},
        {.name = "every slot on both sides is not doubled",
         .target = target(A::ALL, Affiliation::ANY, {O::SLOT}),
         .want = 3},
        {.name = "a heavy card doubles a single target",
         .card = "Harvest Souls",
         .target = target(A::SINGLE, Affiliation::ENEMY, {O::ALLY}),
         .want = 2},
        {.name = "the other heavy card doubles a blast",
         .card = "Thought Mist",
         .target = target(A::BLAST, Affiliation::ENEMY, {}),
         .want = 4},
        {.name = "a heavy card doubles even without target", .card = "Harvest Souls", .want = 2},
        {.name = "a heavy card hitting every ally of both sides doubles once",
         .card = "Harvest Souls",
         .target = target(A::ALL, Affiliation::ANY, {O::ALLY}),
         .want = 6},
        {.name = "the override replaces the area's count",
         .target = target(A::BLAST, Affiliation::ENEMY, {}),
         .overrideAmount = 5,
         .want = 5},
        {.name = "the override is doubled too",
         .card = "Thought Mist",
         .overrideAmount = 3,
         .want = 6},
        {.name = "an override of 0 is no override",
         .target = target(A::HAND, Affiliation::FRIENDLY, {}),
         .overrideAmount = 0,
         .want = 2},
        {.name = "names are compared exactly", .card = "harvest souls", .want = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without target passes null, which must count as one place: one copy for Footman,
        // two for Harvest Souls.
        const Target* t = c.target ? &*c.target : nullptr;
        EXPECT_EQ(Loader::getAmountToAdd(c.card, t, c.overrideAmount), c.want);
    }
}

TEST(BattleTemplateLoaderCounts, TheCountTableKeepsTheLargerRequestInFirstOrder) {
    Loader::CountTable table;
    table.raise("Bolt", 1);
    table.raise("Spark", 2);
    table.raise("Bolt", 3);
    table.raise("Spark", 1);
    // Bolt is raised from 1 to 3, while the later request of 1 leaves Spark at 2; amounts are
    // neither added up nor overwritten by a smaller one. Comparing vectors also checks the order:
    // Bolt leads because it was requested first, and raising it does not move it.
    const std::vector<std::pair<std::string, int>> want{{"Bolt", 3}, {"Spark", 2}};
    EXPECT_EQ(table.entries(), want);
}

// A preloader over cards read from a small content table. Effect names come back marked with the
// side they were listed for ("Bolt.P" for the player, "Bolt.E" for the enemy), status paths as
// "status:TEMPLATE:KIND", so the tests see which expansion each record went through.
class BattleTemplateLoaderTest : public testing::AssetTest {
  protected:
    // The content table, the preloader and the hooks must all be in place before a test calls the
    // loader, because card() looks its definitions up in the table and the loader reports to the
    // preloader.
    void SetUp() override {
        AssetTest::SetUp();
        auto table = std::make_shared<JsonTableSource>();
        // Each card isolates one rule. a_footman and a_caster share the animation Bolt, so their
        // requests must merge. a_mirror summons itself, and a_ping and a_pong summon each other,
        // so a walk without a visited check would not end. a_caller reaches a_imp through a
        // summon, and a_imp has a dissolve of its own to show whether that is followed. a_brute
        // collects abilities whose template name or execution time brings effects without an
        // animation field, plus one attachable with its own target.
        table->texts["Ally"] = R"([
          {"idString":"a_footman","name":"Footman","cardType":"ALLY","dissolve":"Dissolve/Plain",
           "abilities":[{"name":"Cut","templateName":"DAMAGE","animation":"Bolt",
             "sourceAnimation":"Glow","target":{"targetArea":"SINGLE","affiliation":"ENEMY","objects":["ALLY"]}}]},
          {"idString":"a_caster","name":"Caster","cardType":"ALLY",
           "abilities":[{"name":"Rain","templateName":"DAMAGE","animation":"Bolt",
             "target":{"targetArea":"ALL","affiliation":"ENEMY","objects":["ALLY"]}}]},
          {"idString":"a_mirror","name":"Mirror","cardType":"ALLY",
           "abilities":[{"name":"Again","templateName":"SUMMON","summonAlly":"a_mirror","animation":"Mirror"}]},
          {"idString":"a_caller","name":"Caller","cardType":"ALLY",
           "abilities":[{"name":"Call","templateName":"SUMMON","summonAlly":"a_imp","animation":"Call",
             "target":{"targetArea":"BLAST","affiliation":"FRIENDLY","objects":["SLOT"]}}]},
          {"idString":"a_imp","name":"Imp","cardType":"ALLY","dissolve":"Dissolve/Imp",
           "abilities":[{"name":"Poke","templateName":"DAMAGE","animation":"Poke"}]},
          {"idString":"a_ping","name":"Ping","cardType":"ALLY",
           "abilities":[{"name":"Pong","templateName":"SUMMON","summonAlly":"a_pong","animation":"PingFx"}]},
          {"idString":"a_pong","name":"Pong","cardType":"ALLY",
           "abilities":[{"name":"Ping","templateName":"SUMMON","summonAlly":"a_ping","animation":"PongFx"}]},
          {"idString":"a_brute","name":"Brute","cardType":"ALLY",
           "abilities":[
             {"name":"Stomp","templateName":"TRAMPLE","target":{"targetArea":"SINGLE","affiliation":"ENEMY","objects":["ALLY","CHAMPION"]}},
             {"name":"Tax","templateName":"UPKEEP"},
             {"name":"Gone","templateName":"BANISH"},
             {"name":"Void","templateName":"DISCARD_VOID"},
             {"name":"Eat","templateName":"HEAL","executionTime":"CONSUME"},
             {"name":"Mark","templateName":"BLIND","animation":"Hit",
              "target":{"targetArea":"SINGLE","affiliation":"ENEMY","objects":["CHAMPION"]},
              "attachable":{"animation":"Stick","sourceAnimation":"StickSource",
                "target":{"targetArea":"ALL","affiliation":"ANY","objects":["ALLY"]}}}]}
        ])";
        JsonTools::resetForTests();
        JsonTools::setEntrySource(table);
        // The loader is not handed this component by the tests. It depends on
        // PreloadTemplates::instance(), which the test that destroys the component finds null.
        preloader = engine::GameObject::create("Preloader")->addComponent<PreloadTemplates>();
        // One path in gives exactly one path out, so each count in an expected list belongs to a
        // single effect name and side.
        Loader::hooks().formattedPaths = [](std::string_view path, bool isPlayer) {
            return std::vector<std::string>{std::string(path) + (isPlayer ? ".P" : ".E")};
        };
        Loader::hooks().statusEffectPath = [](AbilityTemplateName t, CardType kind) {
            return "status:" + std::string(enumName(t)) + ":" + std::string(enumName(kind));
        };
        // Makes user 1 the local player. listed() gives the challenger id 1 and the challenged id
        // 2, so the first pile comes out marked ".P" and the second ".E".
        User::currentUserId = 1;
    }
    // The static state outlives the fixture, so it is undone here, before the base fixture goes;
    // otherwise a later test would inherit the marked names or the user id.
    void TearDown() override {
        Loader::restoreDefaults();
        User::currentUserId = -1;
        JsonTools::resetForTests();
        AssetTest::TearDown();
    }

    // Builds a new instance of the definition with this id. The running number keeps instance ids
    // distinct even for equal cards: a_footman in both piles may become a_footman#0 and
    // a_footman#1. A loader that recognised repeats by instance id would therefore fail the case
    // with a card on both sides. An unknown id records a test failure and yields null.
    CardInstancePtr card(const std::string& id) {
        auto definition = JsonTools::get<Ally>(id);
        EXPECT_NE(definition, nullptr) << id;
        return definition ? CardInstance::BuildCardInstance(id + "#" + std::to_string(next++),
                                                            *definition, false)
                          : nullptr;
    }
    // Fills only the user id and the pile; the order of the ids is kept, and it decides which card
    // is visited first.
    std::shared_ptr<GameUser> side(std::int64_t userId, const std::vector<std::string>& pile) {
        auto user = std::make_shared<GameUser>();
        user->user = std::make_shared<User>();
        user->user->id = userId;
        for (const auto& id : pile)
            user->pileCards.push_back(card(id));
        return user;
    }
    // What one pass over both piles lists, as name=count.
    std::vector<std::string> listed(const std::vector<std::string>& challenger,
                                    const std::vector<std::string>& challenged = {}) {
        GameInstance battle;
        battle.challenger = side(1, challenger);
        battle.challenged = side(2, challenged);
        // Empties the list left by an earlier call, so several cases can share one preloader
        // without their entries mixing.
        preloader->reset();
        Loader::addVFXAssetsToPreload(battle);
        std::vector<std::string> out;
        // The common effects come first in every pass, so the card effects start at this index.
        // Skipping them keeps the expected lists short; a separate test checks the common part and
        // its order.
        const std::size_t common = Loader::commonEffects().size();
        const auto& items = preloader->templatesToLoad();
        for (std::size_t i = common; i < items.size(); ++i) {
            // Card effects must stay out of the shared cache, unlike the common ones.
            EXPECT_FALSE(items[i].useSharedCache) << items[i].path;
            out.push_back(items[i].path + "=" + std::to_string(items[i].amount));
        }
        return out;
    }

    PreloadTemplates* preloader = nullptr;
    int next = 0;
};

TEST_F(BattleTemplateLoaderTest, ComponentsAreTheThreeBattleTemplates) {
    // A battle without users is enough, since the component templates do not depend on the cards
    // in play.
    GameInstance battle;
    Loader::addComponentAssetsToPreload(battle);
    struct Want {
        std::string path;
        int amount;
        bool shared;
    };
    const std::vector<Want> want{{"AbilityIconSubtext", 1, true},
                                 {"Defeat God Animation", 1, false},
                                 {"Defeat Minion Animation", 1, false}};
    const auto& items = preloader->templatesToLoad();
    // Stops the test on a wrong size, because the loop below indexes both lists by the same i.
    ASSERT_EQ(items.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].path);
        EXPECT_EQ(items[i].path, want[i].path);
        EXPECT_EQ(items[i].type, SharedCacheType::BATTLE_TEMPLATE);
        EXPECT_EQ(items[i].amount, want[i].amount);
        EXPECT_EQ(items[i].useSharedCache, want[i].shared);
    }
}

TEST_F(BattleTemplateLoaderTest, CommonEffectsComeFirstFromTheSharedCache) {
    // Called for its effect on the preloader, with the result ignored: two empty piles leave the
    // common effects as the whole list.
    listed({});
    const auto& items = preloader->templatesToLoad();
    ASSERT_EQ(Loader::commonEffects().size(), 23u);
    ASSERT_EQ(items.size(), 23u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].path);
        EXPECT_EQ(items[i].path, Loader::commonEffects()[i].first);
        EXPECT_EQ(items[i].amount, Loader::commonEffects()[i].second);
        EXPECT_EQ(items[i].type, SharedCacheType::BATTLE_VFX);
        EXPECT_TRUE(items[i].useSharedCache);
    }
    // The loop compares the list with the loader's own table, so a changed table would still match
    // itself. These fixed entries tie the first, ninth and last positions to known values.
    EXPECT_EQ(items.front().path, "Generic/HealthUpgrade");
    EXPECT_EQ(items[8].amount, 5);  // "Status/Slow"
    EXPECT_EQ(items.back().path, "VoidFX_WithDeck_DeckSource");
}

// Runs whole piles through the loader and compares names, counts and order. Since each definition
// is visited once, a card reached again, through the other pile or through a summon, adds nothing.
TEST_F(BattleTemplateLoaderTest, EachPassListsTheCardsEffects) {
    struct Case {
        const char* name;
        std::vector<std::string> challenger;
        std::vector<std::string> challenged{};
        std::vector<std::string> want;
    };
    // A merged effect keeps the place of its first request: a_footman asks for one Bolt and
    // a_caster, aiming at every enemy ally, for three, so Bolt.P=3 still leads. Poke has no target
    // and would count 1 alone, but a_caller's blast counts 2 and hands that on. For a_brute the
    // attached effect goes to every ally of both sides, 3 x 2 = 6, while its source effect stays
    // at 1, as Glow does.
    const std::vector<Case> cases{
        {.name = "a single target, its source effect and the dissolve",
         .challenger = {"a_footman"},
         .want = {"Bolt.P=1", "Glow.P=1", "status:DAMAGE:ALLY.P=1", "Dissolve/Plain.P=1"}},
        {.name = "requests of 1 and 3 list the effect once with 3",
         .challenger = {"a_footman", "a_caster"},
         .want = {"Bolt.P=3", "Glow.P=1", "status:DAMAGE:ALLY.P=3", "Dissolve/Plain.P=1"}},
        {.name = "a card on both sides is visited for the challenger only",
         .challenger = {"a_footman"},
         .challenged = {"a_footman", "a_imp"},
         .want = {"Bolt.P=1", "Glow.P=1", "status:DAMAGE:ALLY.P=1", "Dissolve/Plain.P=1",
                  "Poke.E=1", "Dissolve/Imp.E=1"}},
        {.name = "a card that summons itself does not recurse",
         .challenger = {"a_mirror"},
         .want = {"Mirror.P=1"}},
        {.name = "the summoned card's effects get the summoner's count, not its dissolve",
         .challenger = {"a_caller"},
         .want = {"Call.P=2", "Poke.P=2"}},
        {.name = "a summoned card already visited is not visited again",
         .challenger = {"a_caller", "a_imp"},
         .want = {"Call.P=2", "Poke.P=2"}},
        {.name = "two cards that summon each other end the walk",
         .challenger = {"a_ping"},
         .want = {"PingFx.P=1", "PongFx.P=1"}},
        {.name = "templates, the consume highlight and the attached effect",
         .challenger = {"a_brute"},
         .want = {"status:TRAMPLE:ALLY.P=1", "status:TRAMPLE:CHAMPION.P=1", "Trample_Attack.P=1",
                  "Trample_Impact.P=1", "Upkeep_Icon.P=1", "Upkeep_Projectile.P=1",
                  "Upkeep_Source.P=1", "Upkeep_Target.P=1", "BanishFromPlay_FX.P=1",
                  "allies_Consume_Highlight.P=1", "Hit.P=1", "Stick.P=6", "StickSource.P=1",
                  "status:BLIND:ALLY.P=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.challenger, c.challenged), c.want);
    }
}

TEST_F(BattleTemplateLoaderTest, ACardEnteringTheBattleLoadsEachEffectUnderTheBattleTag) {
    Loader::restoreDefaults();  // plain names: none of them is in the sample asset set
    // Collects the load operations that loadEffectsAsync starts, so the test can count them and
    // wait for them together.
    AssetAsyncLoadOperation batch;
    auto caller = card("a_caller");
    // The call below dereferences the card, so a failed lookup has to end the test here.
    ASSERT_NE(caller, nullptr);
    Loader::loadEffectsAsync(*caller, true, batch);
    // "Call", then the summoned Imp's "Poke"; the summoner's dissolve is empty, the Imp's is not
    // followed.
    ASSERT_EQ(batch.assets.size(), 2u);
    // Neither asset exists, so a failed load must also count as finished for this wait to end.
    ASSERT_TRUE(stepUntil([&] { return batch.allFinished(); }));
    const auto errs = errors();
    // The logged errors prove which addresses were asked for. Each is the battle tag in front of
    // the lowercased effect name, so "Call" becomes "battlevfx_call". Both are searched for in the
    // whole log, so the order in which the loads fail does not matter.
    for (const char* address : {"battlevfx_call", "battlevfx_poke"})
        EXPECT_TRUE(std::any_of(errs.begin(), errs.end(), [&](const std::string& e) {
            return e.find(address) != e.npos;
        })) << address;
}

TEST_F(BattleTemplateLoaderTest, WithoutAPreloaderNothingIsListedAndTheLackIsLogged) {
    // The preloader member dangles once the object is gone, so nothing after this may use it. The
    // frame gives the destruction time to take effect before instance() is checked.
    engine::Object::destroy(&preloader->gameObject());
    frame();
    ASSERT_EQ(PreloadTemplates::instance(), nullptr);
    GameInstance battle;
    // Errors logged earlier stay in the list, so the test compares against this count.
    const std::size_t before = errors().size();
    Loader::addComponentAssetsToPreload(battle);
    const auto errs = errors();
    // One error for each of the three component templates: a missing preloader does not stop the
    // loader after the first. The last error therefore names the last template in the list.
    ASSERT_EQ(errs.size(), before + 3);
    EXPECT_NE(errs.back().find("No preloader for Defeat Minion Animation"), std::string::npos);
}

// The memory swaps load whole labels of the sample set; every entry they reach must load, so that
// entering and leaving a battle writes no load errors (test-only entries carry no label).
class SampleSetLabelsTest : public testing::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        FeaturesActivator::enableFeature(FeaturesActivator::Feature::PreloadAssets, true);
        FeaturesActivator::enableFeature(FeaturesActivator::Feature::PreloadMenuBattleAssets, true);
    }
    // The manager is reset first, while the features and the asset fixture it works with still
    // exist.
    void TearDown() override {
        MemoryManager::reset();
        FeaturesActivator::reset();
        AssetTest::TearDown();
    }
};

TEST_F(SampleSetLabelsTest, TheBattleAndMenuLabelsLoadWithoutErrors) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and
        // MemoryManager is used through static calls.
        void (*load)();
    };
    const Case cases[] = {
        {.name = "entering a battle", .load = [] { MemoryManager::loadOnBattle({}); }},
        {.name = "back on the menus", .load = [] { MemoryManager::loadOnMenus({}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case loaded, so that going back to the menus is tested from the
        // same start as entering a battle.
        MemoryManager::reset();
        catalog->clearRequestLog();
        // The log keeps growing over the cases, so only the difference from this count belongs to
        // the current one.
        const std::size_t before = linesContaining("Can't load");
        c.load();
        // Loads finish over several frames; checking the log before they end could miss a late
        // error.
        ASSERT_TRUE(stepUntil([] { return !MemoryManager::isLoading(); }));
        // Guards against an empty success: a swap that requested nothing would also write no
        // errors.
        EXPECT_FALSE(catalog->requestLog().empty()) << "some label was asked";
        EXPECT_EQ(linesContaining("Can't load"), before);
    }
}

}  // namespace
}  // namespace qm
