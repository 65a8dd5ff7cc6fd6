// The mapping probe: the reply it decodes, the kinds its importers build, what its exporters
// write, and the field dump.
#include "devtools/tools/apitest.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "battle/rules/state/game_instance.h"
#include "core/content/lore.h"
#include "core/content/rarity.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// Each test gets a world of its own holding one probe. No frame has run yet, so the probe's start
// is still pending until a test steps the engine; tests that never step it see the output of the
// called method alone.
class ApiTestProbe : public ::testing::Test {
  protected:
    engine::testing::TestWorld world;
    // Its initialiser uses `world`, so `world` has to stay declared above it: members are built in
    // order of declaration.
    APITest* probe = world.engine.createObject("APITest")->addComponent<APITest>();

    // The capture lives just for the one call, so index 0 of the result is the first line that
    // this step wrote.
    std::vector<std::string> run(void (APITest::*step)()) {
        engine::LogCapture log;
        (probe->*step)();
        return log.lines();
    }
};

TEST_F(ApiTestProbe, FirstShownMapsTheStaminaTable) {
    engine::LogCapture log;
    world.engine.step(1.0 / 60);
    // The whole log is compared, so a line added to the start or a changed order fails here, not
    // just a wrong table.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"antes", "durante",
                                                     "std::map<std::string, int>",
                                                     R"({"stamina":3})", "despues"}));
}

// `objects` mixes two shapes on purpose: entry 0 is an inventory object, entry 1 an array whose
// own entry 1 is the card list. The first card carries a cardType, the second has just the key
// "hero", which matters once importers exist.
constexpr const char* REPLY = R"({"@class": "Reply", "status": "OK", "errorMessage": "",
    "objects": [{"@class": "com.game.UserInventory", "user": "u1", "packs": {"pk": 2}},
                [0, [{"cardType": "ALLY", "idString": "c1", "mana": 2},
                     {"hero": true, "idString": "c2"}]]]})";

TEST_F(ApiTestProbe, StartBackLogsTheReplyTheInventoryAndTheCards) {
    probe->json = REPLY;
    const auto lines = run(&APITest::StartBack);
    ASSERT_GE(lines.size(), 15u);
    // The decoded record is written with errorMessage before status, while the lines from index 1
    // on keep the order of the reply.
    EXPECT_EQ(lines[0], R"(Notification: {"errorMessage":"","status":"OK"})");
    EXPECT_EQ(lines[1], R"(@class: "Reply")");
    EXPECT_EQ(lines[2], R"(status: "OK")");
    EXPECT_EQ(lines[3], R"(errorMessage: "")");
    EXPECT_TRUE(lines[4].starts_with("objects: [{")) << lines[4];
    EXPECT_EQ(lines[5], "IsObject: true");
    // Positions follow the reply's own order of members.
    EXPECT_EQ(lines[6], R"(0: "Reply")");
    EXPECT_EQ(lines[7], R"(1: "OK")");
    EXPECT_EQ(lines[8], R"(2: "")");
    EXPECT_TRUE(lines[9].starts_with("3: [")) << lines[9];
    EXPECT_TRUE(lines[10].starts_with("UserInventory: {")) << lines[10];
    // Two members are searched for instead of comparing the whole line, so other members of the
    // written inventory do not matter here.
    EXPECT_NE(lines[10].find(R"("packs":{"pk":2})"), std::string::npos) << lines[10];
    EXPECT_NE(lines[10].find(R"("user":"u1")"), std::string::npos) << lines[10];
    EXPECT_EQ(lines[11], R"({"cardType":"ALLY","idString":"c1","mana":2})");
    EXPECT_NE(lines[12].find(R"("idString":"c1")"), std::string::npos) << lines[12];
    EXPECT_EQ(lines[14], "Card: null") << "no cardType and no importer: no card";
    // The last two lines pair an index with the entry of `objects` at that place, split by a tab:
    // 0 is the inventory, 1 the nested array that starts with 0.
    EXPECT_TRUE(lines[15].starts_with("0\t{")) << lines[15];
    EXPECT_TRUE(lines[16].starts_with("1\t[0,[")) << lines[16];
    EXPECT_EQ(lines.size(), 17u);

    run(&APITest::StartBack3);
    const auto again = run(&APITest::StartBack);
    ASSERT_EQ(again.size(), 17u);
    EXPECT_NE(again[14].find(R"("hero":true)"), std::string::npos)
        << "the card importer makes an ally of a card with \"hero\": " << again[14];
}

TEST_F(ApiTestProbe, StartBackStopsAfterTheMembersOrOnABadReply) {
    // Ten lines are the notification, four named members, the IsObject line and positions 0 to 3.
    // That count is the same for a reply with three members and for one with a single member, as
    // absent ones are still logged. A null `last` marks a reply that fails to map: one error line,
    // of which just the prefix is compared.
    const struct {
        const char* reply;
        std::size_t lines;
        const char* last;
    } cases[] = {
        {R"({"status": "ERROR", "errorMessage": "no", "objects": {"a": 1}})", 10, "3: (none)"},
        {R"({"status": "OK"})", 10, "3: (none)"},
        {"not json", 1, nullptr},
        {R"({"status": "NOT_A_STATUS"})", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        probe->json = c.reply;
        const auto lines = run(&APITest::StartBack);
        ASSERT_EQ(lines.size(), c.lines);
        if (c.last)
            EXPECT_EQ(lines.back(), c.last);
        else
            EXPECT_TRUE(lines.back().starts_with("APITest: ")) << lines.back();
    }
}

TEST_F(ApiTestProbe, StartBack2BuildsTheKindByTheKeys) {
    const Json sample = Json::parse(R"({"testRef": {"a": 0, "c": 2}})");
    // This read has to come before StartBack2, which registers the importer. Without it the key
    // "c" is not enough to get a subClass2.
    const auto plain = walk::read<Theclass, APITest::Kinds>(probe->rules(), sample);
    ASSERT_TRUE(plain.testRef);
    EXPECT_EQ(typeid(*plain.testRef), typeid(BaseTest)) << "no importer yet: the declared type";

    const auto lines = run(&APITest::StartBack2);
    EXPECT_EQ(lines, (std::vector<std::string>{R"(Theclass: {"testRef":{"a":0,"c":2}})",
                                               "testRef: subClass2"}));
    // The importer registered by the run above is still in the probe's rules, so a direct read
    // uses it too: the key "b" now leads to subClass1, and `a` is filled through the base's
    // fields.
    const auto withB = walk::read<Theclass, APITest::Kinds>(
        probe->rules(), Json::parse(R"({"testRef": {"a": 1, "b": 5}})"));
    const auto* one = dynamic_cast<subClass1*>(withB.testRef.get());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->b, 5);
    EXPECT_EQ(one->a, 1);
}

TEST_F(ApiTestProbe, StartBack3ImportersChooseTheKindsByTheirKeys) {
    const auto lines = run(&APITest::StartBack3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("turn":"CHALLENGER")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("battleType":"MISSION")"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "end test");

    // Which keys are present decides, at both levels: "blocker" gives an ally instance and "hero"
    // an Ally, "championXp" a champion instance and "heroCard" a Champion. The last case has none
    // of these and ends as a spell, although its cardType says ALLY.
    const struct {
        const char* json;
        // A type_info cannot be copied, so the table holds references; the objects behind them
        // live until the program ends.
        const std::type_info& kind;
        const std::type_info& cardKind;
    } cases[] = {
        {R"({"blocker": true, "card": {"hero": true}})", typeid(CardInstanceAlly), typeid(Ally)},
        {R"({"championXp": 3, "card": {"heroCard": {"id": "a2"}}})", typeid(CardInstanceChampion),
         typeid(Champion)},
        {R"({"card": {"cardType": "ALLY"}})", typeid(CardInstanceSpell), typeid(Spell)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto card = walk::read<std::shared_ptr<CardInstance>, APITest::Kinds>(
            probe->rules(), Json::parse(c.json));
        // typeid of a dereferenced null pointer throws, so both pointers are asserted before their
        // kinds are compared.
        ASSERT_TRUE(card);
        EXPECT_EQ(typeid(*card), c.kind);
        ASSERT_TRUE(card->card);
        EXPECT_EQ(typeid(*card->card), c.cardKind);
    }
}

TEST_F(ApiTestProbe, StartBack3ExportersWriteReferencesGraphsAndNames) {
    auto champion = std::make_shared<Champion>();
    champion->heroCard = std::make_shared<CardReference>("a2");
    champion->cardType = CardType::CHAMPION;
    // Held as a Card, so the heroCard expected below appears just when the writer goes by the
    // run-time kind.
    const std::shared_ptr<Card> card = champion;
    EXPECT_EQ(toJson(card)["heroCard"], Json::object()) << "the game writes an empty reference";

    run(&APITest::StartBack3);
    const Json written = walk::write<std::shared_ptr<Card>, APITest::Kinds>(probe->rules(), card);
    // One reference id fills all four members.
    EXPECT_EQ(written["heroCard"],
              Json::parse(R"({"id":"a2","refId":"a2","type":"a2","className":"a2"})"));
    EXPECT_EQ(written["cardType"], "CHAMPION");

    PropertyGraph graph;
    graph.controlPoints = {{1, 10}, {5, 50}};
    EXPECT_EQ(walk::write(probe->rules(), graph),
              Json::parse(R"({"controlPoints":[{"x":1,"y":10},{"x":5,"y":50}]})"));
    // A lore reference has a shorter form than a card reference: refId alone.
    EXPECT_EQ(walk::write(probe->rules(), std::vector<LoreReference>{LoreReference("l1")}),
              Json::parse(R"([{"refId":"l1"}])"));
    EXPECT_EQ(toJson(card)["heroCard"], Json::object()) << "the game's own writing is unchanged";
}

TEST_F(ApiTestProbe, LogDataDumpsFieldsByLevelWithTheRunTimeKind) {
    probe->json = "{}";
    // Without an object, level 0 falls back to the probe, whose one field is json. The second line
    // break closes the record.
    EXPECT_EQ(probe->LogData(nullptr, 0), "[json]: {}\n\n");
    EXPECT_EQ(probe->LogData(static_cast<const BaseTest*>(nullptr), 1), "");

    Theclass holder;
    auto two = std::make_shared<subClass2>();
    two->c = 2;
    holder.testRef = two;
    // The nested record is dumped at level 1, hence one tab, and its field name testRef is not
    // printed. Own fields come before the base's, as subClass2 lists them. Of the three final line
    // breaks one ends the value, one the inner record and one the outer.
    EXPECT_EQ(probe->LogData(&holder, 0), "\t[c]: 2\n\t[a]: 0\n\n\n");
    EXPECT_EQ(probe->LogData(static_cast<const BaseTest*>(two.get()), 2),
              "\t\t[c]: 2\n\t\t[a]: 0\n\n");

    Champion champion;
    champion.mana = 4;
    champion.heroCard = std::make_shared<CardReference>("a2");
    const std::string dump = probe->LogData(static_cast<const Card*>(&champion), 0);
    EXPECT_TRUE(dump.starts_with("\t[id]: a2\n")) << "the reference one level deeper: " << dump;
    // The 4 was set on the champion and the 0 belongs to its Card base: two members of one name,
    // both dumped.
    EXPECT_NE(dump.find("[mana]: 4\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("[mana]: 0\n"), std::string::npos) << "the card's own mana too: " << dump;
    // cardType was not set here, so ALLY is its default, printed by name.
    EXPECT_NE(dump.find("[cardType]: ALLY\n"), std::string::npos) << dump;
}

}  // namespace
}  // namespace qm
