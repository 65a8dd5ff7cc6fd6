/*
 * Checks which effects a card's state produces, in what order, and how an effect record names its
 * path and matches another. The main test runs a table of cases, each of which alters a fresh ally
 * and compares the resulting effect paths with a list. Further tests cover the side and card type
 * in the records, the preference that turns effects off, and the record type by itself. The
 * fixture restores that preference after each of its tests, because it outlives a single test.
 */
#include "battle/view/info/status_effect_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/view/info/status_icon_factory.h"
#include "battle/view/info/testing/info_cards.h"
#include "core/services/user_preferences.h"

namespace qm {
namespace {

using testing::makeAbility;
using testing::makeAlly;
using testing::makeChampion;
using T = AbilityTemplateName;

// Reduces the records to their paths, keeping order and duplicates, so that a whole result can be
// compared with a list of strings.
std::vector<std::string> paths(const std::vector<StatusEffect>& effects) {
    std::vector<std::string> out;
    for (const StatusEffect& e : effects)
        out.push_back(e.getEffectPath());
    return out;
}

class StatusEffectFactoryTest : public ::testing::Test {
  protected:
    // Runs even when an assertion has ended the test early, so effects turned off in one test
    // cannot empty the results of the next.
    void TearDown() override { UserPreferences::SetVFXEnabledPreference(1); }
};

TEST_F(StatusEffectFactoryTest, TheFlagsGiveTheirEffectsInTableOrder) {
    struct Case {
        const char* name;
        // Changes the ally from its default state; what it leaves alone must not add an effect.
        std::function<void(CardInstanceAttack&)> set;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {"flying, evading, frozen and fast: no speed while frozen",
         [](CardInstanceAttack& c) {
             // Four flags are set but three effects are expected: strengthRate 2 would give speed,
             // and frozen removes it.
             c.flight = true;
             c.dodgeProbability = 10;
             c.frozen = true;
             c.strengthRate = 2;
         },
         {"Flying", "Evade", "Stun"}},
        {"a still card with summoning sickness is only still",
         [](CardInstanceAttack& c) {
             // Three rows compete here. Still rules out both slow and speed, which leaves one
             // effect.
             c.still = true;
             c.summoningSickness = true;
             c.strengthRate = 2;
         },
         {"Still"}},
        {"summoning sickness alone is slow; recently summoned without it is blitz",
         [](CardInstanceAttack& c) { c.summoningSickness = true; }, {"Slow"}},
        {"recently summoned and fast", [](CardInstanceAttack& c) {
             // Blitz needs summoningSickness to be off, as it is by default here; setting it would
             // give slow instead.
             c.recentlySummoned = true;
             c.strengthRate = 3;
         },
         {"Blitz", "Speed"}},
        {"corruption shows unless the card is loyal", [](CardInstanceAttack& c) {
             c.corrupted = true;
             c.stealth = true;
         },
         {"Corrupted", "Stealth"}},
        {"a loyal card's corruption is not active", [](CardInstanceAttack& c) {
             // The corrupted flag alone is not enough: the table also asks HasCorruptActive, which
             // the "Loyal" specification turns off.
             c.corrupted = true;
             c.specification = "Loyal";
         },
         {}},
        {"the remaining flags in order", [](CardInstanceAttack& c) {
             // The flags are set in the reverse of the expected order, which shows that the result
             // follows the table and not the assignments.
             c.invulnerable = true;
             c.veiled = true;
             c.protect = true;
             c.lethal = true;
             c.blocker = true;
             c.dangerous = true;
         },
         {"Dangerous", "Guard", "Lethal", "Protect", "Veil", "Invulnerable"}},
        {"suffer comes from an attached ability without attachable part, then animations",
         [](CardInstanceAttack& c) {
             // This ability names no animation, so it shows only through the card's hasSuffer row.
             // The three after it are "Glow", "Loose" and "Aura"; "Loose" is not attached and
             // drops out, and the other two keep their order behind the table's effects.
             c.attachedAbilities.push_back(makeAbility({.templateName = T::SUFFER}));
             c.attachedAbilities.push_back(
                 makeAbility({.name = "Glow", .statusAnimation = "Ability/Glow"}));
             c.attachedAbilities.push_back(makeAbility(
                 {.name = "Loose", .attached = false, .statusAnimation = "Ability/Loose"}));
             c.attachedAbilities.push_back(
                 makeAbility({.name = "Aura", .statusAnimation = "Ability/Aura"}));
         },
         {"Suffer", "Ability/Glow", "Ability/Aura"}},
        {"nothing set, nothing shown", [](CardInstanceAttack&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = makeAlly();
        c.set(*card);
        EXPECT_EQ(paths(StatusEffectFactory::GetEffectsForCard(*card, nullptr)), c.effects);
    }
}

// One table effect and one animation effect on the same champion show the difference: the first
// carries the champion type, which also changes its path, while the second keeps the default type.
TEST_F(StatusEffectFactoryTest, RecordsCarryTheSideAndTheCardKind) {
    auto champion = makeChampion();
    champion->veiled = true;
    champion->attachedAbilities.push_back(
        makeAbility({.name = "Aura", .statusAnimation = "Ability/Aura"}));
    const auto effects = StatusEffectFactory::GetEffectsForCard(*champion, nullptr);
    // Must be an ASSERT, since the lines below index both elements.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].getEffectPath(), "Veil Champion");
    EXPECT_EQ(effects[0].cardType, CardType::CHAMPION);
    EXPECT_FALSE(effects[0].isPlayer) << "no owner counts as the opponent's";
    EXPECT_TRUE(effects[0].basedOnTemplate());
    EXPECT_EQ(effects[1].templateName, T::TARGETING);
    EXPECT_EQ(effects[1].cardType, CardType::ALLY) << "an animation's effect keeps the default kind";
    EXPECT_FALSE(effects[1].basedOnTemplate());
}

// The preference silences effects only. The begin-turn ability still gives its one icon, because
// the icon factory does not consult the preference.
TEST_F(StatusEffectFactoryTest, EffectsOffGivesNoEffectsButIconsStay) {
    auto card = makeAlly();
    card->flight = true;
    card->attachedAbilities.push_back(makeAbility({.time = ExecutionTime::BEGIN_TURN}));
    UserPreferences::SetVFXEnabledPreference(0);
    EXPECT_TRUE(StatusEffectFactory::GetEffectsForCard(*card, nullptr).empty());
    EXPECT_EQ(StatusIconFactory::GetIconsForCard(card.get()).size(), 1u);
}

TEST(StatusEffect, PathsAndMatching) {
    struct Row {
        T templateName;
        CardType type;
        // Empty for a template that has no lasting effect of its own, such as DAMAGE, or
        // TARGETING, which the factory uses for animations.
        std::optional<std::string_view> path;
    };
    const Row rows[] = {{T::REACH, CardType::ALLY, "Reach"},
                        {T::VEIL, CardType::ALLY, "Veil"},
                        {T::VEIL, CardType::CHAMPION, "Veil Champion"},
                        {T::FREEZE, CardType::ALLY, "Stun"},
                        {T::ALLY_BLOCKER, CardType::ALLY, "Guard"},
                        {T::DAMAGE, CardType::ALLY, std::nullopt},
                        {T::TARGETING, CardType::ALLY, std::nullopt}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(enumName(r.templateName)));
        EXPECT_EQ(StatusEffect::getEffectPath(r.templateName, r.type), r.path);
    }
    const StatusEffect flying{.templateName = T::FLIGHT};
    const StatusEffect glowA{.statusAnimation = "A"};
    const StatusEffect glowB{.statusAnimation = "B"};
    // The side is ignored in matching. Records with an animation are compared by that animation:
    // "A" matches "A" even when the template differs, and "A" does not match "B".
    EXPECT_TRUE(flying.matches(StatusEffect{.templateName = T::FLIGHT, .isPlayer = false}));
    EXPECT_FALSE(flying.matches(glowA));
    EXPECT_FALSE(glowA.matches(glowB));
    EXPECT_TRUE(glowA.matches(StatusEffect{.templateName = T::FLIGHT, .statusAnimation = "A"}));
    // The member form gives an empty string where the static form gives no value.
    EXPECT_EQ(StatusEffect{.templateName = T::DAMAGE}.getEffectPath(), "");
}

}  // namespace
}  // namespace qm
