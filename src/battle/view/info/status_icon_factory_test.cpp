/*
 * Checks the icons derived from a card's abilities and flags, and the icon record itself. The
 * largest test describes each case as data, builds an ally from it and compares the icons as short
 * text lines, so sprite, ability count, subtext and effect are checked together with their order.
 * Smaller tests look at what the text form leaves out: which abilities an icon holds, its template
 * and its owner. The rest cover empty input, logging, and the names, positions and filtering of
 * icons built directly.
 */
#include "battle/view/info/status_icon_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/info/testing/info_cards.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using testing::AbilitySpec;
using testing::makeAbility;
using testing::makeAlly;
using T = AbilityTemplateName;
using E = ExecutionTime;

// One icon as a line: sprite, number of abilities, subtext and attached effect.
std::string describe(const StatusIcon& icon) {
    // Two begin-turn abilities read "rally:2", and an upkeep of 3 reads "upkeep:1 #3
    // @Generic/Upkeep_Icon". Empty parts are left out, so a plain icon has no trailing marks.
    std::string out = icon.getImageName() + ":" + std::to_string(icon.abilities.size());
    if (!icon.subtext.empty())
        out += " #" + icon.subtext;
    if (!icon.attachedVfx.empty())
        out += " @" + icon.attachedVfx;
    return out;
}

// The card state that the icon rules read besides the abilities. The defaults leave it all off, so
// a case names only what it needs.
struct Flags {
    bool rage = false;
    bool attackAgain = false;
    bool drain = false;
    // Copied to the card's specification, from which HasVast takes its answer; the cases use both
    // "Vast ally" and "vast".
    std::string specification{};
};

// One row of the table: abilities in the order they are attached, and the expected icons as
// describe() writes them.
struct Case {
    const char* name;
    std::vector<AbilitySpec> abilities;
    Flags flags{};
    std::vector<std::string> icons;
};

// Icons appear where their first ability stands. With begin-turn A, end-turn B and begin-turn C, A
// opens rally, B opens recover, and C joins the first icon, giving "rally:2" before "recover:1".
TEST(StatusIconFactory, IconsFollowTheAbilitiesInOrderOfFirstAppearance) {
    // The death case uses both routes to an icon. Lose health at end of turn and transform at
    // death are refused. "Phoenix" is refused for the death moment but earns a rebirth icon by
    // template, and "Rebirth" is accepted for death, giving "rebirth:1" and "bury:1". In the case
    // of special templates the second drain is dropped as a duplicate, trample lacks its flag, and
    // attack-again moves under bloodlust because its flag is set.
    const Case cases[] = {
        {.name = "two begin-turn abilities share one rally icon, then recover",
         .abilities = {{.time = E::BEGIN_TURN, .name = "A"},
                       {.time = E::END_TURN, .name = "B"},
                       {.time = E::BEGIN_TURN, .name = "C"}},
         .icons = {"rally:2", "recover:1"}},
        {.name = "each upkeep gets its own icon with its value",
         .abilities = {{.templateName = T::UPKEEP, .name = "Up1", .value = 3},
                       {.templateName = T::UPKEEP, .name = "Up2", .value = 12}},
         .icons = {"upkeep:1 #3 @Generic/Upkeep_Icon", "upkeep:1 #12 @Generic/Upkeep_Icon"}},
        {.name = "an upkeep of 0 shows no number and no effect",
         .abilities = {{.templateName = T::UPKEEP, .name = "Up", .value = 0}},
         .icons = {"upkeep:1"}},
        {.name = "an upkeep clone or one not attached shows nothing",
         .abilities = {{.templateName = T::UPKEEP, .name = "U1", .clone = true, .value = 2},
                       {.templateName = T::UPKEEP, .name = "U2", .attached = false, .value = 2}},
         .icons = {}},
        {.name = "a vast card without a vast ability gets the vast icon last",
         .abilities = {{.time = E::DRAW_CARDS}},
         .flags = {.specification = "Vast ally"},
         .icons = {"seek:1", "vast:0"}},
        {.name = "a vast ability counts as the vast icon: no second one",
         .abilities = {{.templateName = T::MORPH_ADD, .name = "Vast"}},
         .flags = {.specification = "vast"},
         .icons = {"vast:1"}},
        {.name = "an attached clone of a begin-turn ability shows nothing",
         .abilities = {{.time = E::BEGIN_TURN, .clone = true}},
         .icons = {}},
        {.name = "a rage ability with the rage flag goes under bloodlust, clone or not",
         .abilities = {{.templateName = T::RAGE, .time = E::AFTER_ATTACK, .clone = true}},
         .flags = {.rage = true},
         .icons = {"bloodlust:1"}},
        {.name = "without the flag a rage ability keeps its own trigger moment",
         .abilities = {{.templateName = T::RAGE, .time = E::AFTER_ATTACK}},
         .icons = {"strike:1"}},
        {.name = "played cards of the enemy curse, friendly ones channel",
         .abilities = {{.time = E::ALLY_PLAYED_ENEMY, .name = "A"},
                       {.time = E::CARD_PLAYED_FRIENDLY, .name = "B"},
                       {.time = E::SPELL_PLAYED_ENEMY, .name = "C"}},
         .icons = {"curse:2", "channel:1"}},
        {.name = "attack damage: suffer and burn strike, Fatal is fatal, others nothing",
         .abilities = {{.templateName = T::SUFFER, .time = E::ATTACK_DAMAGE, .name = "S"},
                       {.templateName = T::BURN, .time = E::ATTACK_DAMAGE, .name = "B"},
                       {.time = E::ATTACK_DAMAGE, .name = "Fatal"},
                       {.time = E::ATTACK_DAMAGE, .name = "Other"}},
         .icons = {"strike:2", "fatal:1"}},
        {.name = "the attachable part's time wins over the definition's",
         .abilities = {{.time = E::BEGIN_TURN, .attachablePart = true, .attachTime = E::KILL}},
         .icons = {"bloodlust:1"}},
        {.name = "end turn loses its icon for lose health; bury for rebirth only when so named",
         .abilities = {{.templateName = T::LOSE_HEALTH, .time = E::END_TURN},
                       {.templateName = T::TRANSFORM, .time = E::DEAD, .name = "T"},
                       {.templateName = T::REBIRTH, .time = E::DEAD, .name = "Phoenix"},
                       {.templateName = T::REBIRTH, .time = E::DEAD, .name = "Rebirth"}},
         .icons = {"rebirth:1", "bury:1"}},
        {.name = "a hidden name or an empty description shows nothing",
         .abilities = {{.time = E::BEGIN_TURN, .name = "*secret"},
                       {.time = E::BEGIN_TURN, .description = ""}},
         .icons = {}},
        {.name = "one icon per special template, flags decide",
         .abilities = {{.templateName = T::DRAIN, .name = "D1"},
                       {.templateName = T::DRAIN, .name = "D2"},
                       {.templateName = T::TRAMPLE, .name = "Tr"},
                       {.templateName = T::ATTACK_AGAIN, .name = "Again"}},
         .flags = {.attackAgain = true, .drain = true},
         .icons = {"drain:1", "bloodlust:1"}},
        {.name = "an ability with an attachable part never gets an icon of its own",
         .abilities = {{.templateName = T::DRAIN, .attachablePart = true}},
         .flags = {.drain = true},
         .icons = {}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases run through the same assertions.
        SCOPED_TRACE(c.name);
        // A new ally for each case, so that no flag or ability carries over.
        auto card = makeAlly();
        card->rage = c.flags.rage;
        card->attackAgain = c.flags.attackAgain;
        card->drain = c.flags.drain;
        card->specification = c.flags.specification;
        // Abilities are attached in the order of the row, because the order of the icons depends
        // on it.
        for (const AbilitySpec& spec : c.abilities)
            card->attachedAbilities.push_back(makeAbility(spec));
        const auto icons = StatusIconFactory::GetIconsForCard(card.get());
        std::vector<std::string> got;
        for (const StatusIcon& icon : icons) {
            got.push_back(describe(icon));
            // Covers the vast icon too, whose owner the factory sets by hand.
            EXPECT_EQ(icon.owner, card.get());
        }
        // Compares the whole list, so a missing, extra or misplaced icon fails the case.
        EXPECT_EQ(got, c.icons);
    }
}

// Both abilities share the rally icon. The list keeps them in order of attachment, while the
// icon's template is that of the last one added: HEAL first, then DAMAGE, leaves DAMAGE.
TEST(StatusIconFactory, TriggerMomentIconsKeepTheAbilitiesInOrderAndTheLastTemplate) {
    auto card = makeAlly();
    auto first = makeAbility({.templateName = T::HEAL, .time = E::BEGIN_TURN, .name = "A"});
    auto second = makeAbility({.templateName = T::DAMAGE, .time = E::BEGIN_TURN, .name = "B"});
    card->attachedAbilities = {first, second};
    const auto icons = StatusIconFactory::GetIconsForCard(card.get());
    // Stops the test here if the abilities did not share an icon, since the checks below read
    // element 0.
    ASSERT_EQ(icons.size(), 1u);
    // Shared pointers compare by address, so the icon must hold these same ability objects and not
    // copies of them.
    EXPECT_EQ(icons[0].abilities, (std::vector<std::shared_ptr<AbilityInstance>>{first, second}));
    EXPECT_EQ(icons[0].templateName, T::DAMAGE);
    EXPECT_EQ(icons[0].toString(), "StatusIcon " + card->ToString() + ", Time: Rally");
}

TEST(StatusIconFactory, ANullCardLogsAndGivesNothing) {
    // Has to exist before the call, so that it is there to receive the message.
    engine::LogCapture log;
    EXPECT_TRUE(StatusIconFactory::GetIconsForCard(nullptr).empty());
    EXPECT_TRUE(log.contains("StatusIconFactory"));
    EXPECT_TRUE(
        log.contains("Card is null when asking for icons at 'StatusIconFactory.GetIconsForCard'"));
    // A card that exists but has no definition also gives an empty list, this time without a log
    // entry. The begin-turn ability is there so that the result is not empty merely for want of
    // abilities.
    auto noDefinition = makeAlly();
    noDefinition->card = nullptr;
    noDefinition->attachedAbilities.push_back(makeAbility({.time = E::BEGIN_TURN}));
    // Drops the null card's message, so the size checked below counts only what the second call
    // logs.
    log.clear();
    EXPECT_TRUE(StatusIconFactory::GetIconsForCard(noDefinition.get()).empty());
    EXPECT_EQ(log.size(), 0u);
}

// Builds icons directly, without the factory's selection rules, to check words, sprite names,
// positions and text forms.
TEST(StatusIcon, WordsSpritesPositionsAndTextForms) {
    struct Row {
        E time;
        const char* word;
    };
    // The ten moments that can show an icon, and CREATE as one that has no word and so no sprite
    // name.
    const Row rows[] = {{E::BEGIN_TURN, "Rally"},         {E::END_TURN, "Recover"},
                        {E::AFTER_ATTACK, "Strike"},      {E::AFTER_DEFENSE, "Counter"},
                        {E::DRAW_CARDS, "Seek"},          {E::KILL, "Bloodlust"},
                        {E::DEAD, "Bury"},                {E::SPELL_PLAYED_FRIENDLY, "Channel"},
                        {E::SPELL_PLAYED_ENEMY, "Curse"}, {E::ATTACK_DAMAGE, "Fatal"},
                        {E::CREATE, ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        EXPECT_EQ(StatusIcon::executionTimeToString(r.time), r.word);
        // No owner is needed to build an icon or to ask for its sprite and position.
        StatusIcon icon = StatusIcon::forExecutionTime(r.time, nullptr);
        std::string lower = r.word;
        // The expected sprite name is the word in lower case. The cast to unsigned char is needed
        // because std::tolower is undefined for negative values other than EOF.
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(icon.getImageName(), lower);
        EXPECT_EQ(icon.getPosition(), StatusIconPosition::UP);
        EXPECT_FALSE(icon.isVast());
    }
    // An upkeep icon stands on the left, whereas the trigger moment icons above are all placed up.
    // Without an owner its text form names just the template.
    StatusIcon upkeep = StatusIcon::forAbility(makeAbility({.templateName = T::UPKEEP}), nullptr);
    EXPECT_EQ(upkeep.getPosition(), StatusIconPosition::LEFT);
    EXPECT_EQ(upkeep.toString(), "StatusIcon Template: upkeep");
    // The VAST template alone makes an icon vast. MORPH_ADD does not, as the ability built below
    // shows with the helper's default name.
    StatusIcon vast;
    vast.templateName = T::VAST;
    EXPECT_TRUE(vast.isVast());
    StatusIcon morph = StatusIcon::forAbility(makeAbility({.templateName = T::MORPH_ADD}), nullptr);
    EXPECT_FALSE(morph.isVast());
    EXPECT_EQ(morph.getImageName(), "morph_add");
    // The same template gives two sprite names, and only the large card's has the suffix.
    EXPECT_EQ(StatusIconFactory::getStatusIconImageName(T::TRAMPLE, true), "trample_large");
    EXPECT_EQ(StatusIconFactory::getStatusIconImageName(T::TRAMPLE, false), "trample");
}

// Of the two abilities passed in, the one that is not attached is filtered out. The template and
// the subtext "4" are taken as given, and the icon counts as based on a template, not on a trigger
// moment.
TEST(StatusIcon, ListConstructorKeepsOnlyAbilitiesShownInZoomDetails) {
    auto card = makeAlly();
    auto shown = makeAbility({.name = "Shown"});
    auto hidden = makeAbility({.name = "Hidden", .attached = false});
    StatusIcon icon = StatusIcon::forAbilities({shown, hidden}, T::SHIELD, card.get(), "4");
    EXPECT_EQ(icon.abilities, (std::vector<std::shared_ptr<AbilityInstance>>{shown}));
    EXPECT_EQ(icon.subtext, "4");
    EXPECT_FALSE(icon.basedOnExecutionTime());
    EXPECT_TRUE(icon.basedOnAbilityTemplate(T::SHIELD));
}

}  // namespace
}  // namespace qm
