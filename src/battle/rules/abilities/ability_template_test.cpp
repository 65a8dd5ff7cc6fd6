/*
 * Pins the built-in ability template table with GoogleTest. The tests read it in two ways, as the
 * whole list and by name, and compare the results with hand-written sets and counts. Most checks
 * go both ways, so a listed name that loses a trait fails, and so does an unlisted name that gains
 * it. Changing a template therefore usually means changing an expected set or count here as well.
 */
#include "battle/rules/abilities/ability_template.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qm {
namespace {

using N = AbilityTemplateName;
using H = AbilityHandlerResolverType;

// The two sizes and the six exceptions have to agree: 98 names less 6 leaves 92. Since 92
// different names each find a template and the table holds 92 rows, no row can be a duplicate.
TEST(AbilityTemplateFactory, NinetyTwoTemplatesForNinetyEightNames) {
    const auto& table = AbilityTemplateFactory::AbilityTemplateList();
    EXPECT_EQ(table.size(), 92u);
    EXPECT_EQ(enumEntries<AbilityTemplateName>().size(), 98u);
    const std::set<N> without{N::BLAST, N::ANCHOR, N::MOBILIZE, N::VAST, N::LOYAL, N::SLOW};
    std::set<N> seen;
    for (const auto& entry : enumEntries<AbilityTemplateName>()) {
        const auto name = static_cast<N>(entry.value);
        const AbilityTemplate* t = AbilityTemplateFactory::GetTemplateByName(name);
        // Comparing two booleans covers both directions: a name in the set must give null, and a
        // name outside it must not.
        EXPECT_EQ(t == nullptr, without.count(name) == 1) << entry.name;
        if (t) {
            EXPECT_EQ(t->name, name);
            EXPECT_TRUE(seen.insert(name).second) << "repeated " << entry.name;
        }
    }
}

TEST(AbilityTemplateFactory, HandlerTypesShareTheTemplates) {
    std::map<H, int> counts;
    for (const auto& t : AbilityTemplateFactory::AbilityTemplateList())
        ++counts[t.handlerType];
    // The counts add up to 92, the table size. Map equality compares keys too, so ATTACK_HANDLER
    // is left out because no template uses it, and the first one that did would fail here.
    const std::map<H, int> expected{{H::SIMPLE_PROPERTY, 20},
                                    {H::FIXED_PROPERTY, 28},
                                    {H::HEALTH_HANDLER, 6},
                                    {H::DISCARD_HANDLER, 7},
                                    {H::CUSTOM_HANDLER, 7},
                                    {H::SUMMON_HANDLER, 4},
                                    {H::STRING_HANDLER, 4},
                                    {H::GAIN_CARD_HANDLER, 4},
                                    {H::ENHANCEMENT_HANDLER, 3},
                                    {H::EQUIPMENT_HANDLER, 3},
                                    {H::ATTACHED_ABILITY_PROPERTY, 2},
                                    {H::LOOKUP_HANDLER, 2},
                                    {H::PEEK_HANDLER, 1},
                                    {H::CONJURE_HANDLER, 1}};
    EXPECT_EQ(counts, expected);
}

TEST(AbilityTemplateFactory, PresetsCapsAndFlags) {
    const auto* speed = AbilityTemplateFactory::GetTemplateByName(N::SPEED);
    EXPECT_EQ(speed->predefinedValue, 1);
    // Comparing the optional itself makes a missing cap fail the check without being dereferenced.
    EXPECT_EQ(speed->maxValue, 2);
    const auto* sickness = AbilityTemplateFactory::GetTemplateByName(N::SUMMONING_SICKNESS);
    EXPECT_TRUE(sickness->hasPredefinedValue());
    // Zero is a real preset, because the marker for none is the lowest 32-bit integer.
    EXPECT_EQ(sickness->predefinedValue, 0);
    const std::set<N> preset{N::SPEED, N::SUMMONING_SICKNESS, N::SILENCE, N::CORNERED};
    int capped = 0;
    for (const auto& t : AbilityTemplateFactory::AbilityTemplateList()) {
        EXPECT_EQ(t.hasPredefinedValue(), preset.count(t.name) == 1) << t.ToString();
        if (!t.hasPredefinedValue()) {
            EXPECT_EQ(t.predefinedValue, -2147483648);
        }
        // The flag adds 0 or 1. A final total of 1, with the SPEED check above, makes SPEED the
        // single capped template.
        capped += t.maxValue.has_value();
    }
    EXPECT_EQ(capped, 1);

    const auto* morph = AbilityTemplateFactory::GetTemplateByName(N::MORPH_ADD);
    EXPECT_EQ(morph->action, BattleActionKind::ActionReduceHealth);
    EXPECT_TRUE(morph->avoidsShields);
    EXPECT_TRUE(AbilityTemplateFactory::GetTemplateByName(N::COPY)->customMultiAction);
    const auto* fortify = AbilityTemplateFactory::GetTemplateByName(N::FORTIFY);
    EXPECT_EQ(fortify->property, "maxHealth");
    EXPECT_EQ(fortify->restoreAction, BattleActionKind::ActionReduceMaxHealth);
    EXPECT_TRUE(fortify->ignoreDeadTargets);
    EXPECT_EQ(AbilityTemplateFactory::GetTemplateByName(N::LOSE_ATTACK_RATE)->sign, Sign::NEGATIVE);

    // Twelve templates queue nothing for a run; the other 80 must name an action.
    const std::set<N> noAction{N::REFLECT,
                               N::CONJURE,
                               N::TRAIN,
                               N::CURSE,
                               N::RIDDLE,
                               N::GAIN_CARD,
                               N::GAIN_CARD_BOTTOM_DECK,
                               N::GAIN_CARD_TOP_DECK,
                               N::GAIN_CARD_RANDOM_DECK,
                               N::DISCARD_PILE,
                               N::DISCARD_VOID,
                               N::TARGETING};
    for (const auto& t : AbilityTemplateFactory::AbilityTemplateList())
        EXPECT_EQ(!t.action.has_value(), noAction.count(t.name) == 1) << t.ToString();
}

TEST(AbilityTemplate, AttachIfNotRestorableSet) {
    // Adding a name to the attach rule, or dropping one, needs the same edit in this set.
    const std::set<N> attach{N::SPEED,  N::ALLY_BLOCKER, N::TOUGH,     N::SILENCE,
                             N::VEIL,   N::CORNERED,     N::GIANT,     N::RUST,
                             N::SHIELD, N::REFLECT,      N::DANGEROUS, N::LETHAL};
    for (const auto& t : AbilityTemplateFactory::AbilityTemplateList())
        EXPECT_EQ(t.shouldAttachIfNotRestorable(), attach.count(t.name) == 1) << t.ToString();
}

}  // namespace
}  // namespace qm
