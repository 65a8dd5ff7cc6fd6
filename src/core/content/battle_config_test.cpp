/*
 * Checks how a battle configuration finds its behaviours, how void damage and round ranges are
 * computed, and how far a bad list reaches. The tests build on the content lists that SetUp
 * installs. Two of them add a BattleConfig list, and the last also replaces the draw list before
 * its first lookup.
 */
#include "core/content/battle_config.h"

#include <gtest/gtest.h>

#include "core/content/card_test_support.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

class BattleConfigTest : public testing::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Both d1 and d2 are marked as default, so list order decides between them; only d2 sets
        // escalating damage and rounds.
        setList("DrawBehaviour",
                R"([{"idString": "d0"}, {"idString": "d1", "selectedAsDefault": true},
            {"idString": "d2", "selectedAsDefault": true, "voidDamageType": "VoidDamageType.escalating",
             "roundBehaviours": [{"from": 1, "to": 2, "drawAction": "DRAW_ONE_CARD"}]}])");
        // m1 is not marked, so a configuration without a mana reference finds no default.
        setList("ManaBehaviour",
                R"([{"idString": "m1", "roundBehaviours": [{"from": 1, "tillEnd": true}]}])");
        setList("BloodBehaviour", R"([{"idString": "b1", "selectedAsDefault": true}])");
        setList("BattleAbility", R"([{"idString": "x1", "abilities": [{"name": "Storm"}]}])");
    }
};

TEST_F(BattleConfigTest, BehavioursResolveByReferenceOrDefault) {
    setList("BattleConfig", R"([{"idString": "cfg", "manaBehaviourReference": {"idString": "m1"},
        "drawBehaviourReference": {"idString": "d2"}}, {"idString": "bare"},
        {"idString": "broken", "drawBehaviourReference": {"idString": "nope"},
         "battleAbilityReference": {"idString": "x1"}}])");
    const auto cfg = JsonTools::get<BattleConfig>("cfg");
    const auto bare = JsonTools::get<BattleConfig>("bare");
    const auto broken = JsonTools::get<BattleConfig>("broken");

    EXPECT_EQ(cfg->drawBehaviour()->idString, "d2");
    EXPECT_EQ(cfg->drawBehaviour(), cfg->drawBehaviour());
    EXPECT_EQ(cfg->manaBehaviour()->idString, "m1");
    // The JSON of m1 gives no mana, so the member keeps its initial 0.
    EXPECT_EQ(cfg->manaBehaviour()->roundBehaviours.at(0).mana, 0);
    EXPECT_EQ(bare->drawBehaviour()->idString, "d1");
    EXPECT_EQ(bare->bloodBehaviour()->idString, "b1");
    EXPECT_EQ(bare->manaBehaviour(), nullptr);  // no default mana behaviour
    EXPECT_EQ(bare->battleAbility(), nullptr);
    EXPECT_EQ(broken->battleAbility()->abilities.at(0)->name, "Storm");

    // Capturing starts just before the two failing reads. A miss is not cached, so each read looks
    // again and logs one entry, two in all.
    engine::LogCapture log;
    EXPECT_EQ(broken->drawBehaviour(), nullptr);
    EXPECT_EQ(broken->drawBehaviour(), nullptr);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log.contains("Could not find object of type DrawBehaviour with id nope"));
    EXPECT_EQ(BattleConfig::MANA_ORB_ID, "5f24811e361a7473707e348a");
}

TEST_F(BattleConfigTest, VoidDamageAndRoundCoverage) {
    const auto fixed = JsonTools::get<DrawBehaviour>("d1");
    const auto escalating = JsonTools::get<DrawBehaviour>("d2");
    ASSERT_EQ(escalating->voidDamageType, VoidDamageType::ESCALATING);
    EXPECT_EQ(escalating->roundBehaviours.at(0).drawAction, DrawAction::DRAW_ONE_CARD);
    EXPECT_EQ(fixed->onEmptyDeck, DrawAction::DRAW_FULL_CARDS);
    for (int draws : {0, 1, 3, 7}) {
        EXPECT_EQ(fixed->GetVoidDamage(draws), 5);
        EXPECT_EQ(escalating->GetVoidDamage(draws), draws);
    }
    // A local type with nothing but voidDraws is enough to satisfy the requires clause of the
    // template overload.
    struct Side {
        int voidDraws = 3;
    } side;
    EXPECT_EQ(escalating->GetVoidDamage(side), 3);

    RoundBehaviourBase rounds;
    rounds.from = 3;
    rounds.to = 5;
    // Both ends are included: turns 3 and 5 apply, 2 and 6 do not.
    for (int turn = 0; turn <= 7; ++turn)
        EXPECT_EQ(rounds.applies(turn), turn >= 3 && turn <= 5) << turn;
    // With tillEnd set, the upper bound 5 no longer counts, but the lower bound still does.
    rounds.tillEnd = true;
    for (int turn = 0; turn <= 7; ++turn)
        EXPECT_EQ(rounds.applies(turn), turn >= 3) << turn;
}

TEST_F(BattleConfigTest, AnUnknownEnumerationNameFailsItsListOnly) {
    // The log entry names the list, index and key that failed, while the blood list still
    // resolves.
    setList("DrawBehaviour", R"([{"idString": "d1", "onFullHand": "DRAW_ALL"}])");
    setList("BattleConfig", R"([{"idString": "bare"}])");
    engine::LogCapture log;
    EXPECT_EQ(JsonTools::get<BattleConfig>("bare")->drawBehaviour(), nullptr);
    EXPECT_TRUE(
        log.contains("JSON Argument Exception: list DrawBehaviour, index 0, key onFullHand"));
    EXPECT_EQ(JsonTools::get<BattleConfig>("bare")->bloodBehaviour()->idString, "b1");
}

}  // namespace
}  // namespace qm
