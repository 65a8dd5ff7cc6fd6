/*
 * Checks the recording of quest events and the exact text of the report built from them. Cards
 * come from the sample content but are given ids chosen by the test, which are then recorded for a
 * player and compared with the body. Bodies are compared as strings, since parsing alone would not
 * notice a changed blank or a missing trailing comma.
 */
#include "battle/flow/battle_quest_events.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/testing/sample_battle.h"
#include "core/content/json_cards_manager.h"
#include "core/user/user.h"

namespace qm {
namespace {

class QuestEventsTest : public ::testing::Test {
  protected:
    void SetUp() override { sample::installContent(); }

    // Separates the definition from the recorded id: the definition has to exist in the installed
    // content, while idString may hold anything, such as quotes or backslashes.
    CardInstancePtr card(const std::string& definitionId, const std::string& idString) {
        auto definition = JsonCardsManager::getCard(definitionId);
        auto instance = CardInstance::BuildCardInstance("c" + idString, *definition, false);
        instance->card->idString = idString;
        return instance;
    }
    BasicUser user(std::int64_t id) {
        BasicUser u;
        u.id = id;
        return u;
    }
    BattleQuestEvents events;
};

TEST_F(QuestEventsTest, BodyKeepsTheServersLayoutAndEscapesEachId) {
    struct Case {
        std::vector<std::string> allies, spells;
        std::string body;
    };
    // The last case covers escaping: a quote and a backslash inside an id each gain a backslash in
    // the body, while the comma after the id stays plain.
    const std::vector<Case> cases = {
        {{}, {}, R"({"allies":"", "spells":""})"},
        {{"a1", "a2"}, {"s1"}, R"({"allies":"a1,a2,", "spells":"s1,"})"},
        {{R"(q"uote)"}, {R"(back\slash)"}, R"({"allies":"q\"uote,", "spells":"back\\slash,"})"},
    };
    const BasicUser player = user(7);
    // All cases share one events object and one user, so each case depends on the previous report
    // having emptied the lists.
    for (const auto& c : cases) {
        // The card instance is a temporary that dies at the end of the statement. That is enough,
        // because recording copies the id string.
        for (const auto& id : c.allies)
            events.summonAlly(&player, card("ally_imp", id).get(), BattleType::SOLO);
        for (const auto& id : c.spells)
            events.playSpell(&player, card("spell_bolt", id).get(), BattleType::SOLO);
        const std::string body = events.generateBodyWithForCardEvent(7);
        EXPECT_EQ(body, c.body);
        const auto parsed = nlohmann::json::parse(body);
        // The body is joined by hand, so parsing it proves that it is valid JSON with just the two
        // members.
        EXPECT_EQ(parsed.size(), 2u) << body;
        // The lists are emptied by the report.
        EXPECT_EQ(events.generateBodyWithForCardEvent(7), R"({"allies":"", "spells":""})");
    }
}

TEST_F(QuestEventsTest, MachineUsersRecordNothingAndReportAnEmptyObject) {
    const BasicUser machine = user(-3);
    events.summonAlly(&machine, card("ally_imp", "a1").get(), BattleType::SOLO);
    events.playSpell(nullptr, card("spell_bolt", "s1").get(), BattleType::SOLO);
    // Checked before the report is requested, and it shows that neither the negative id nor the
    // null player created an entry.
    EXPECT_TRUE(events.users.empty());
    EXPECT_EQ(events.generateBodyWithForCardEvent(-3), "{}");
}

TEST_F(QuestEventsTest, EachUserKeepsItsOwnEventsInRecordingOrder) {
    const BasicUser first = user(1), second = user(2);
    events.summonAlly(&first, card("ally_imp", "x").get(), BattleType::SOLO);
    events.summonAlly(&second, card("ally_imp", "y").get(), BattleType::SOLO);
    // A second event for the first user, after one for the other, shows that lists are kept apart
    // and in order: "x,z," for user 1 and "y," for user 2.
    events.summonAlly(&first, card("ally_ogre", "z").get(), BattleType::SOLO);
    EXPECT_EQ(events.getUser(1).userId, 1);
    EXPECT_EQ(events.generateBodyWithForCardEvent(1), R"({"allies":"x,z,", "spells":""})");
    EXPECT_EQ(events.generateBodyWithForCardEvent(2), R"({"allies":"y,", "spells":""})");
}

}  // namespace
}  // namespace qm
