/*
 * Checks that the memo gives the same answers as asking the side directly, including after the
 * champion changes while a memo lives. Each test builds a board, grants blood abilities, installs
 * an ascension service where needed, and then asks through AIBloodAbilityMemo::Has. The ascension
 * service is set globally through CardServices, so the helpers replace it for whatever is asked
 * afterwards.
 */
#include "battle/opponent/ai_blood_ability_memo.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "battle/opponent/ai_model_fixture.h"
#include "battle/rules/state/fighting_cards.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Below level `from` a champion may use no blood ability, from it on all it holds.
void gateAtLevel(int from) {
    struct Gate : AscensionService {
        int from;
        explicit Gate(int level) : from(level) {}
        std::optional<int> bloodAbilitiesAtLevel(int level) const override {
            return level >= from ? 9 : 0;
        }
    };
    CardServices::setAscension(std::make_shared<Gate>(from));
}

void noLevelRecords() {
    CardServices::setAscension(std::make_shared<AscensionService>());
}

fixture::ModelBoard lanes() {
    return fixture::ModelBoard(
        Json::parse(R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {}}}})"));
}

// The side is compared as std::string because comparing two const char* would compare addresses.
// Any name other than "b" means side a.
CardInstanceChampion& championOf(fixture::ModelBoard& m, const char* side) {
    return *(side == std::string("b") ? m.board.b : m.board.a)->champion();
}

struct AnswerCase {
    const char* label;
    std::function<void(fixture::ModelBoard&)> setup;
    const char* side;  // nullptr: no side
    const char* name;
    bool expected;
};

TEST(AIBloodAbilityMemo, AnswersAsTheSideDoesWithAndWithoutAMemo) {
    const auto grant = [](const char* side, const char* name) {
        return [=](fixture::ModelBoard& m) { m.grantBloodAbility(side, name); };
    };
    const AnswerCase cases[] = {
        {"the held ability", grant("a", "Decay"), "a", "Decay", true},
        {"a name it does not hold", grant("a", "Decay"), "a", "Harden", false},
        {"the other side's ability", grant("b", "Harden"), "b", "Decay", false},
        {"locked below its level",
         [](fixture::ModelBoard& m) {
             m.grantBloodAbility("a", "Decay");
             gateAtLevel(championOf(m, "a").level + 1);
         },
         "a", "Decay", false},
        {"unlocked at its level",
         [](fixture::ModelBoard& m) {
             m.grantBloodAbility("a", "Decay");
             gateAtLevel(championOf(m, "a").level);
         },
         "a", "Decay", true},
        {"no side", grant("a", "Decay"), nullptr, "Decay", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto m = lanes();
        c.setup(m);
        const GameUser* side =
            !c.side ? nullptr : c.side == std::string("b") ? m.board.b : m.board.a;
        // The direct question needs an object to call, so the row without a side is checked only
        // through the memo's static function, which answers false.
        if (side) {
            EXPECT_EQ(side->HasBloodAbility(c.name), c.expected);
        }
        EXPECT_EQ(AIBloodAbilityMemo::Has(side, c.name), c.expected);
        // Created only after the unmemoised question above, so each row covers both paths. It ends
        // with the iteration, before the board it read from.
        const AIBloodAbilityMemo memo;
        // Asked twice: the second answer comes from what the first read.
        EXPECT_EQ(AIBloodAbilityMemo::Has(side, c.name), c.expected);
        EXPECT_EQ(AIBloodAbilityMemo::Has(side, c.name), c.expected);
    }
}

// The first question stores the names of the old definition. Granting Harden swaps in a new one,
// so a memo keyed by side or champion alone would wrongly go on answering true for Decay.
TEST(AIBloodAbilityMemo, ChampionTakingAnotherDefinitionIsAnsweredAfresh) {
    auto m = lanes();
    m.grantBloodAbility("a", "Decay");
    const AIBloodAbilityMemo memo;
    EXPECT_TRUE(AIBloodAbilityMemo::Has(m.board.a, "Decay"));
    m.grantBloodAbility("a", "Harden");  // a copy of the definition with only this one
    EXPECT_FALSE(AIBloodAbilityMemo::Has(m.board.a, "Decay"));
    EXPECT_TRUE(AIBloodAbilityMemo::Has(m.board.a, "Harden"));
}

// With the gate one above the current level, the answer must go from false to true and back. The
// last question returns to a level already stored, which shows that entries for several levels of
// one definition live side by side.
TEST(AIBloodAbilityMemo, ChampionLevellingUpIsAnsweredAfresh) {
    auto m = lanes();
    m.grantBloodAbility("a", "Harden");
    CardInstanceChampion& champion = championOf(m, "a");
    const int level = champion.level;
    gateAtLevel(level + 1);
    const AIBloodAbilityMemo memo;
    EXPECT_FALSE(AIBloodAbilityMemo::Has(m.board.a, "Harden"));
    champion.level = level + 1;
    EXPECT_TRUE(AIBloodAbilityMemo::Has(m.board.a, "Harden"));
    champion.level = level;
    EXPECT_FALSE(AIBloodAbilityMemo::Has(m.board.a, "Harden"));
}

// The missing ascension record's report, counted over three questions.
std::size_t reportsOverThreeCalls(bool throughMemo) {
    auto m = lanes();
    m.grantBloodAbility("a", "Decay");
    noLevelRecords();
    std::optional<AIBloodAbilityMemo> memo;
    if (throughMemo)
        memo.emplace();
    // Capturing starts after the set-up, so only reports raised by the three questions are
    // counted.
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(throughMemo ? AIBloodAbilityMemo::Has(m.board.a, "Decay")
                                 : m.board.a->HasBloodAbility("Decay"));
    std::size_t reports = 0;
    for (const std::string& line : log.lines())
        reports += line.find("Assertion failed") != std::string::npos ? 1 : 0;
    return reports;
}

// Remembering the missing record would silence the second and third report, giving 1 instead of 3.
TEST(AIBloodAbilityMemo, LevelWithoutRecordIsReportedAtEveryCallAsBefore) {
    EXPECT_EQ(reportsOverThreeCalls(false), 3u);
    EXPECT_EQ(reportsOverThreeCalls(true), 3u);
}

// If the inner memo did not restore the outer one on leaving its block, the later questions would
// go to a destroyed memo or to none. The new grant makes the outer one read a definition it has
// not stored.
TEST(AIBloodAbilityMemo, InnerMemoGoneLeavesTheOuterAnswering) {
    auto m = lanes();
    m.grantBloodAbility("a", "Decay");
    const AIBloodAbilityMemo outer;
    {
        const AIBloodAbilityMemo inner;
        EXPECT_TRUE(AIBloodAbilityMemo::Has(m.board.a, "Decay"));
    }
    m.grantBloodAbility("a", "Harden");
    EXPECT_TRUE(AIBloodAbilityMemo::Has(m.board.a, "Harden"));
    EXPECT_FALSE(AIBloodAbilityMemo::Has(m.board.a, "Decay"));
}

}  // namespace
}  // namespace qm
