#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/user_equipment.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Gives side a's champion the one blood ability, unlocked.
void grantPotency(AIBattle& battle) {
    struct AllUnlocked : AscensionService {
        std::optional<int> bloodAbilitiesAtLevel(int) const override { return 9; }
    };
    CardServices::setAscension(std::make_shared<AllUnlocked>());
    auto champion = battle.board.a->champion();
    auto own = std::dynamic_pointer_cast<Champion>(champion->card->cloneForBattle());
    auto entry = std::make_shared<UserEquipment>();
    entry->reference = std::make_shared<EquipmentReference>();
    entry->reference->name = "Potency";
    own->equipments = {entry};
    champion->card = own;
}

// The model of the ally in `slotId`, renamed.
AIAttacker& named(AIBattle& battle, const std::string& slotId, const std::string& name) {
    battle.board.card(slotId).card->name = name;
    return battle.model(slotId);
}

TEST(ValueOfBattlecryTest, FixedValueByNameDoubledByPotency) {
    struct Case {
        std::string name;
        bool potency;
        bool cardInVoid;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Circe", false, false, 6},
        {"The Sphinx", true, false, 12},
        {"Ra", false, false, 5},
        {"Zephyr Knight", false, false, 4},
        {"Umbral Slasher", false, false, 3},
        {"Pharoah's Guard", false, false, 2},
        {"Pharaoh's Guard", false, false, 0},
        {"Whispering Imp", true, false, 4},
        {"Dagger Slayer", false, false, 1},
        {"Hex Master", true, false, -4},
        {"Hired Steel", false, false, -2},
        {"Void Mage", false, false, 0},
        {"Void Mage", false, true, 3},
        {"Void Mage", true, true, 6},
        {"circe", false, false, 0},
        {"Imp", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (c.potency ? " with Potency" : ""));
        Json a = {{"field", {{"1", Json::object()}}}};
        if (c.cardInVoid)
            a["void"] = Json::array({Json::object()});
        AIBattle battle(Json{{"a", a}});
        if (c.potency)
            grantPotency(battle);
        EXPECT_EQ(battle.ai.ValueOfBattlecry(named(battle, "aF1", c.name)), c.expected);
    }
}

TEST(CalculateBuryScoreTest, LuckyTheLeprechaunShrinksWithTheEnemyPile) {
    struct Case {
        std::int32_t weight;
        int pile;
        std::int32_t expected;
    };
    const Case cases[] = {
        {50, 12, 25},
        {50, 24, 50},
        {50, 0, 0},
        {50, 36, 75},
        // Halves go to the even neighbour: 3.5 -> 4, 2.5 -> 2.
        {7, 12, 4},
        {10, 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.weight) + " / " + std::to_string(c.pile));
        AIBattle battle(Json{{"a", {{"field", {{"1", Json::object()}}}}},
                             {"b", {{"pile", Json(std::vector<Json>(c.pile, Json::object()))}}}});
        const std::int32_t saved = AIConfig::summonBonus[BonusEnum::GAIN_FOUR_LEAF_CLOVER];
        AIConfig::summonBonus[BonusEnum::GAIN_FOUR_LEAF_CLOVER] = c.weight;
        EXPECT_EQ(battle.ai.CalculateBuryScore(named(battle, "aF1", "Lucky the Leprechaun")),
                  c.expected);
        AIConfig::summonBonus[BonusEnum::GAIN_FOUR_LEAF_CLOVER] = saved;
    }
}

TEST(CalculateBuryScoreTest, FallenFairyNeedsAFaeInMyHand) {
    struct Case {
        const char* what;
        std::string slot;
        std::string handSpecification;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"mine, no Fae in hand", "aF1", "Beast", 0},
        {"mine, a Fae in hand", "aF1", "Winged Fae", 15},
        {"mine, lower-case fae", "aF1", "fae", 0},
        {"the enemy's", "bF1", "Beast", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json hand = {{"0", {{"set", {{"specification", c.handSpecification}}}}}};
        AIBattle battle(Json{{"a", {{"field", {{"1", Json::object()}}}, {"hand", hand}}},
                             {"b", {{"field", {{"1", Json::object()}}}, {"hand", hand}}}});
        EXPECT_EQ(battle.ai.CalculateBuryScore(named(battle, c.slot, "Fallen Fairy")), c.expected);
    }
}

}  // namespace
}  // namespace qm
