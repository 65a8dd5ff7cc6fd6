/*
 * Checks ability records from reading to battle copies, mostly with small JSON snippets or
 * hand-set fields and tables of cases. Texts come from a map in the fixture, which a lookup
 * installed in ContentText reads, so a test can change a text after it was first used and see
 * whether the cache holds. Slots are played by SlotFacts, whose flags stand for what a card on the
 * slot shows.
 */
#include "core/content/ability.h"

#include <gtest/gtest.h>

#include <map>

#include "core/content/content_text.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Replaces the global text lookup for the length of one test.
class AbilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ContentText::setLookup([this](std::string_view key, const std::vector<std::string>& args) {
            // The map's operator[] adds an empty entry for an unknown key, so a missing text reads
            // as empty instead of failing.
            std::string text = texts[std::string(key)];
            // Arguments are appended visibly: the text "t" with arguments 1 and 2 becomes "t|1|2".
            for (const auto& a : args)
                text += "|" + a;
            return text;
        });
    }
    void TearDown() override {
        // The lookup holds this fixture's pointer, so it has to go before the fixture is
        // destroyed. The keyword finder is global too and would leak into later tests.
        ContentText::setLookup(nullptr);
        ContentText::setKeywordFinder(nullptr);
    }
    // All abilities made here share the one key "key", and a later call replaces its text. An
    // ability must therefore have its description read before the next call if it is to keep the
    // earlier text.
    Ability withText(std::string text, std::string name = "a") {
        texts["key"] = std::move(text);
        Ability a;
        a.name = std::move(name);
        a.descriptionKey = "key";
        return a;
    }
    std::map<std::string, std::string> texts;
};

// Guards against values added, lost or moved: the last number is one less than the count, as with
// 98 entries and LOOKUP_DELETE at 97. The values in between catch shifts that leave the count
// unchanged.
TEST(AbilityEnums, TablesHoldEveryValueInOrder) {
    EXPECT_EQ(enumEntries<AbilityTemplateName>().size(), 98u);
    EXPECT_EQ(static_cast<int>(AbilityTemplateName::LOOKUP_DELETE), 97);
    EXPECT_EQ(static_cast<int>(AbilityTemplateName::TRANSFORM), 56);
    EXPECT_EQ(enumEntries<ExecutionTime>().size(), 57u);
    EXPECT_EQ(static_cast<int>(ExecutionTime::GOT_TRANSFORMED), 56);
    EXPECT_EQ(static_cast<int>(ExecutionTime::CONSUME), 40);
    EXPECT_EQ(enumEntries<TargetAreaType>().size(), 37u);
    EXPECT_EQ(static_cast<int>(TargetAreaType::SECONDARY_TARGET), 33);
    EXPECT_EQ(static_cast<int>(TargetAreaType::RANDOM_VOID), 36);
    EXPECT_EQ(enumEntries<AbilityProperty>().size(), 12u);
    EXPECT_EQ(static_cast<int>(AbilityProperty::LOOKUP), 11);
}

TEST_F(AbilityTest, ReadsWithDefaultsAndNamesOfEveryForm) {
    // Enum names are accepted with the type's prefix, in mixed case and in lower case, and all
    // reach the same values as the upper-case form.
    const auto a = fromJsonText<Ability>(
        R"({"executionTime":"ExecutionTime.Before_Attack","restoreTime":"end_turn",
        "attachable":{"time":"PLAY"},"target":{"objects":["SLOT"]}})");
    EXPECT_EQ(a.probability, 100);
    EXPECT_EQ(a.templateName, AbilityTemplateName::DAMAGE);
    EXPECT_EQ(a.dependsOn, AbilityCalculation::OWNER);
    EXPECT_EQ(a.executionTime, ExecutionTime::BEFORE_ATTACK);
    EXPECT_EQ(a.restoreTime, ExecutionTime::END_TURN);
    EXPECT_EQ(a.getMainTime(), ExecutionTime::PLAY);
    EXPECT_EQ(a.getMainTarget(), nullptr) << "an attachable part without a target";
    // The slot is found in the ability's own target although the main target above is null,
    // because the two queries look at different places.
    EXPECT_TRUE(a.targetsASlot());
    EXPECT_EQ(a.attachable->attachOn, AttachableSource::SOURCE);
}

// Covers a text with one star, with two, with nothing but a star, and with none, where both parts
// equal the whole text.
TEST_F(AbilityTest, DescriptionsSplitAtTheFirstTwoStars) {
    struct Case {
        const char* text;
        const char* base;
        const char* attached;
    };
    const Case cases[] = {
        {"Deal 2.*Attached: deal 2.", "Deal 2.", "Attached: deal 2."},
        {"one*two*three", "one", "two"},
        {"*", "", ""},
        {"plain", "plain", "plain"},
    };
    for (const auto& c : cases) {
        Ability a = withText(c.text);
        EXPECT_EQ(a.descriptionBase(), c.base) << c.text;
        EXPECT_EQ(a.descriptionAttached(), c.attached) << c.text;
    }
    // Hidden for two separate reasons: here the base part is empty, in the next line the name
    // begins with a star.
    EXPECT_FALSE(withText("*").showInDetailBox());
    EXPECT_FALSE(withText("Shown", "*hidden").showInDetailBox());
    EXPECT_TRUE(withText("Shown").showInDetailBox());

    Ability cached = withText("old");
    EXPECT_EQ(cached.descriptionBase(), "old");
    texts["key"] = "new";
    // The text has changed but the cached one is still returned, until the cache is cleared below.
    EXPECT_EQ(cached.descriptionBase(), "old");
    cached.clearCalculatedDescription();
    EXPECT_EQ(cached.descriptionBase(), "new");
    // Without a key the lookup is not called at all.
    EXPECT_EQ(Ability{}.description(), "");
}

TEST_F(AbilityTest, KeywordsAreHighlightedWithTheirStopOrAsWholeWords) {
    const std::string hi = "<color=#0096ff><b>";
    const std::string end = "</b></color>";
    // Both occurrences carry the dot, so both are coloured together with it.
    EXPECT_EQ(Ability::getColoredKeysText("Flight. Gains Flight.", {"Flight"}),
              hi + "Flight." + end + " Gains " + hi + "Flight." + end);
    // The dotted form was found, so the bare second occurrence is left alone.
    EXPECT_EQ(Ability::getColoredKeysText("Flight. Then Flight now", {"Flight"}),
              hi + "Flight." + end + " Then Flight now");
    EXPECT_EQ(Ability::getColoredKeysText("Flight: up", {"Flight"}), hi + "Flight:" + end + " up");
    // With no stop in the text the match needs word boundaries, which "Flightless" does not offer.
    EXPECT_EQ(Ability::getColoredKeysText("Flight and Flightless", {"Flight"}),
              hi + "Flight" + end + " and Flightless");
    // As a pattern, x+1 would also match "xx1", since the plus would mean one or more x; taken
    // literally it matches only inside the brackets.
    EXPECT_EQ(Ability::getColoredKeysText("Vast (x+1) xx1", {"x+1"}),
              "Vast (" + hi + "x+1" + end + ") xx1")
        << "a keyword is taken literally, not as a pattern";

    ContentText::setKeywordFinder(
        [](std::string_view) { return std::vector<std::string>{"Vast"}; });
    EXPECT_EQ(Ability::getColoredKeysText("Vast"), hi + "Vast" + end);
    EXPECT_EQ(Ability::ReplaceWholeWord("vast Vast", "VAST", "V", RegexOptions::IgnoreCase), "V V");
}

TEST_F(AbilityTest, TimesAndSummonRecalculation) {
    Ability a;
    a.executionTime = ExecutionTime::PLAY;
    a.restoreTime = ExecutionTime::END_TURN;
    a.removeTime = ExecutionTime::DEAD;
    EXPECT_TRUE(a.HasAnyTime(ExecutionTime::PLAY));
    // END_TURN is set as the restore time, but restorable is still false here.
    EXPECT_FALSE(a.HasAnyTime(ExecutionTime::END_TURN));
    a.restorable = a.removable = true;
    EXPECT_TRUE(a.HasAnyTime(ExecutionTime::END_TURN));
    EXPECT_TRUE(a.HasAnyTime(ExecutionTime::DEAD));

    struct Case {
        AbilityTemplateName name;
        bool filter;
        const char* ally;
        bool everyTime;
        bool expected;
    };
    // The first row shows that an empty ally alone is not enough without a filter. The REBIRTH
    // pair differs only in everyTime, and the TRANSFORM rows show that only an empty ally counts
    // there.
    const Case cases[] = {
        {AbilityTemplateName::SUMMON, false, "", false, false},
        {AbilityTemplateName::SUMMON, true, "", false, true},
        {AbilityTemplateName::REBIRTH, true, "Imp", true, true},
        {AbilityTemplateName::REBIRTH, true, "Imp", false, false},
        {AbilityTemplateName::TRANSFORM, true, "Imp", true, false},
        {AbilityTemplateName::TRANSFORM, true, "", false, true},
        {AbilityTemplateName::DAMAGE, true, "", true, false},
    };
    for (const auto& c : cases) {
        Ability s;
        s.templateName = c.name;
        if (c.filter)
            s.cardFilter = std::make_shared<CardFilterTarget>();
        s.summonAlly = c.ally;
        s.calculatedEveryTime = c.everyTime;
        EXPECT_EQ(s.needsToRecalculateSummonAlly(), c.expected)
            << enumName(c.name) << " " << c.ally;
    }
    Ability lookup;
    lookup.templateName = AbilityTemplateName::SUMMON;
    lookup.property = AbilityProperty::LOOKUP;
    // The LOOKUP property stands in for the card filter, which is null here.
    EXPECT_TRUE(lookup.needsToRecalculateSummonAlly());
}

TEST_F(AbilityTest, TargetValidityHonoursVeilStealthAndSides) {
    auto a = fromJsonText<Ability>(R"({"target":{"objects":["ALLY"],"affiliation":"ENEMY"}})");
    SlotFacts enemy;
    // An ally card that is fighting, since stealth and veil matter only for fighting cards.
    enemy.card = enemy.ally = enemy.fighting = true;
    EXPECT_TRUE(a.isTargetValid(enemy, false, false));
    EXPECT_FALSE(a.isTargetValid(enemy, false, true)) << "own slot for an enemy target";
    enemy.stealth = true;
    EXPECT_FALSE(a.isTargetValid(enemy, false, false));
    // Only the second argument differs from the line above, so the automatic flag alone lifts the
    // stealth rule.
    EXPECT_TRUE(a.isTargetValid(enemy, true, false)) << "auto targets see stealthy cards";
    enemy.stealth = false;
    enemy.veiled = true;
    EXPECT_FALSE(a.isTargetValid(enemy, false, false));

    // The attach part's target wins when it has one.
    auto attached = fromJsonText<Ability>(R"({"target":{"objects":["ALLY"]},
        "attachable":{"target":{"objects":["SLOT"],"affiliation":"FRIENDLY"}}})");
    // The slot holds no card, so the ability's own ALLY target could not accept it; the pass comes
    // from the attachable part's SLOT target. The next line fails on the side, as FRIENDLY needs
    // the player's own slot.
    EXPECT_TRUE(attached.isTargetValid(SlotFacts{}, false, true));
    EXPECT_FALSE(attached.isTargetValid(SlotFacts{}, false, false));
    // An attachable part without a target leaves the ability's own target in charge.
    auto fallback = fromJsonText<Ability>(R"({"target":{"objects":["SLOT"]},"attachable":{}})");
    EXPECT_TRUE(fallback.isTargetValid(SlotFacts{}, false, true));
    // No target at all means that no slot is valid.
    EXPECT_FALSE(Ability{}.isTargetValid(SlotFacts{}, false, true));
}

TEST_F(AbilityTest, BattleCopiesAreNewObjectsWithEqualFields) {
    auto list = fromJsonText<AbilityList>(R"([
        {"name":"a","templateName":"HEAL","costFrom":1.5,"target":{"objects":["ALLY"],
            "conditions":[{"specification":["Flight"],"condition":"CONTAINS"}]}},
        {"name":"b","cardFilter":{"manaFrom":2,"objects":["ALLY"]},"lookupFilter":{"source":"CARD_ID"}},
        {"name":"c","attachable":{"time":"PLAY","attachOn":"TARGET"}}])");
    (*list[0]).descriptionKey = "key";
    // The text is set and read before copying so that the first ability has a filled cache to
    // carry over.
    texts["key"] = "x*y";
    (void)list[0]->descriptionBase();

    const AbilityList copy = Ability::cloneAbilitiesForBattle(list, "Imp");
    ASSERT_EQ(copy.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy[i], list[i]);
        // Comparing the JSON covers every listed field, while the pointers above prove that the
        // objects are separate.
        EXPECT_EQ(toJson(*copy[i]), toJson(*list[i]));
    }
    EXPECT_NE(copy[0]->target, list[0]->target);
    // Were the copy to compute its text now, it would get "changed" for both parts.
    texts["key"] = "changed";
    EXPECT_EQ(copy[0]->descriptionAttached(), "y")
        << "the computed descriptions travel with the copy";
    // A write through the copy's filter must not reach the source, which shows that nested records
    // are copied too.
    copy[1]->cardFilter->manaFrom = 9;
    EXPECT_EQ(list[1]->cardFilter->manaFrom, 2);
}

TEST_F(AbilityTest, FailedCopyGivesAnEmptyListAndAnErrorLine) {
    engine::LogCapture log;
    AbilityList list{std::make_shared<Ability>()};
    // The value lies outside the enum's 57 entries, so the copy cannot turn it back into a name
    // and fails.
    list[0]->executionTime =
        static_cast<ExecutionTime>(500);  // written as a number no name matches
    // The exception stays inside the call; the caller sees only the empty list and the log line
    // with the card's name.
    EXPECT_TRUE(Ability::cloneAbilitiesForBattle(list, "Imp").empty());
    EXPECT_TRUE(log.contains("ERROR Ability - Failed to load abilities on card Imp"));
}

}  // namespace
}  // namespace qm
