#include "core/content/record_mapping.h"

#include <gtest/gtest.h>

#include "core/content/json_object_base.h"

namespace qm {
namespace {

QM_ENUM(Phase, NONE, BEFORE_ATTACK, AFTER_ATTACK, LATE = 7, LATER)

class TestCard : public JsonObjectBase {
    QM_RECORD(TestCard)
  public:
    std::string cardType;
    int mana = 0;
    float weight = 0;
    template <class V>
    void fields(V& v) {
        v("cardType", cardType);
        v("mana", mana);
        v("weight", weight);
        JsonObjectBase::fields(v);
    }
};

class TestChampion : public TestCard {
    QM_RECORD(TestChampion)
  public:
    int mana = 0;  // takes the record's "mana"; the inherited one stays 0
    int health = 0;
    template <class V>
    void fields(V& v) {
        v("mana", mana);
        v("health", health);
        TestCard::fields(v);
    }
};

class TestAlly : public TestCard {
    QM_RECORD(TestAlly)
  public:
    bool hero = false;
    template <class V>
    void fields(V& v) {
        v("hero", hero);
        TestCard::fields(v);
    }
};

}  // namespace

template <>
struct JsonFactory<TestCard> {
    static std::unique_ptr<TestCard> create(const Json& j) {
        const std::string* type = jsonString(j, "cardType");
        if (!type)
            return nullptr;
        if (*type == "CHAMPION")
            return std::make_unique<TestChampion>();
        if (*type == "ALLY")
            return std::make_unique<TestAlly>();
        return nullptr;
    }
};

namespace {

// Read from a string; written back as the same string.
struct Verdict {
    Phase phase = Phase::NONE;
    void readJsonCustom(const Json& j) {
        if (!j.is_string())
            detail::throwWrongType("a string", j);
        phase = enumFromName<Phase>(j.get<std::string>()).value_or(Phase::NONE);
    }
    void writeJsonCustom(Json& j) const { j = std::string(enumName(phase)); }
};

// Written as {"refId": id}; read through the "refId" property or the "id" field.
struct Ref {
    std::string id;
    template <class V>
    void fields(V& v) {
        v("id", id);
        v.property(
            "refId", [this] { return id; }, [this](std::string s) { id = std::move(s); });
        v.ignored("card");
    }
    void writeJsonCustom(Json& j) const { j = Json{{"refId", id}}; }
};

// Not of the exact type Ref: written field by field.
struct CountedRef : Ref {
    int count = 0;
    template <class V>
    void fields(V& v) {
        v("count", count);
        Ref::fields(v);
    }
};

struct Holder {
    int probability = 100;
    std::optional<int> level = 4;
    Phase phase = Phase::NONE;
    std::vector<Phase> phases;
    std::shared_ptr<TestCard> card;
    std::vector<std::shared_ptr<TestCard>> cards;
    std::map<std::string, int> costs;
    std::map<Phase, std::string> byPhase;
    std::shared_ptr<Verdict> verdict;
    std::vector<Ref> refs;
    CountedRef counted;
    long long big = 0;
    double ratio = 0;
    template <class V>
    void fields(V& v) {
        v("probability", probability);
        v("level", level);
        v("phase", phase);
        v("phases", phases);
        v("card", card);
        v("cards", cards);
        v("costs", costs);
        v("byPhase", byPhase);
        v("verdict", verdict);
        v("refs", refs);
        v("counted", counted);
        v("big", big);
        v("ratio", ratio);
    }
};

TEST(RecordMapping, EnumTablesFollowDeclarationAndExplicitValues) {
    const auto& entries = enumEntries<Phase>();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[2].name, "AFTER_ATTACK");
    EXPECT_EQ(static_cast<int>(Phase::LATER), 8);
    EXPECT_EQ(enumName(Phase::LATE), "LATE");
    EXPECT_EQ(enumName(static_cast<Phase>(42)), "");
    EXPECT_EQ(enumTypeName<Phase>(), "Phase");
    for (const char* text :
         {"BEFORE_ATTACK", "before_attack", "Phase.Before_Attack", "a.b.BEFORE_attack"})
        EXPECT_EQ(enumFromName<Phase>(text), Phase::BEFORE_ATTACK) << text;
    EXPECT_EQ(enumFromName<Phase>("BEFORE_ATTACK.x"), std::nullopt);
}

struct Loader {
    QM_NESTED_ENUM(state, Idle = 0, Downloading, Finished = 5)
    state current = state::Idle;
    template <class V>
    void fields(V& v) {
        v("current", current);
    }
};

TEST(RecordMapping, NestedEnumsMapByName) {
    EXPECT_EQ(static_cast<int>(Loader::state::Downloading), 1);
    EXPECT_EQ(fromJsonText<Loader>(R"({"current":"finished"})").current, Loader::state::Finished);
    EXPECT_EQ(fromJsonText<Loader>(R"({"current":1})").current, Loader::state::Downloading);
    EXPECT_THROW(fromJsonText<Loader>(R"({"current":2})"), JsonMappingError);
    EXPECT_EQ(toJson(Loader{Loader::state::Finished})["current"], "Finished");
}

TEST(RecordMapping, AbsentKeysKeepDefaultsAndUnknownKeysAreSkipped) {
    Holder h =
        fromJsonText<Holder>(R"({"phase":"after_attack","stranger":{"x":[1,2]},"level":null})");
    EXPECT_EQ(h.probability, 100);
    EXPECT_EQ(h.phase, Phase::AFTER_ATTACK);
    EXPECT_EQ(h.level, std::nullopt);
    EXPECT_EQ(fromJsonText<Holder>("{}").level, 4);
}

TEST(RecordMapping, DerivedFieldTakesTheKeyOfTheBaseField) {
    auto card =
        fromJsonText<std::shared_ptr<TestCard>>(R"({"cardType":"CHAMPION","mana":3,"health":30})");
    auto* champion = dynamic_cast<TestChampion*>(card.get());
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(champion->mana, 3);
    EXPECT_EQ(champion->TestCard::mana, 0);
    EXPECT_EQ(champion->health, 30);

    champion->TestCard::mana = 9;  // not a key of its own: never written
    const Json written = toJson(card);
    EXPECT_EQ(written["mana"], 3);
    EXPECT_EQ(written["cardType"], "CHAMPION");
    EXPECT_EQ(written.count("health"), 1u);
}

TEST(RecordMapping, CardTypedValuesAreBuiltByTheirExactCardType) {
    const Holder h = fromJsonText<Holder>(R"({
        "card": {"cardType":"ALLY","hero":true,"idString":"a1"},
        "cards": [{"cardType":"RELIC"},{"cardType":"ally"},{"name":"no type"},{"cardType":"CHAMPION"}, null]})");
    ASSERT_NE(dynamic_cast<TestAlly*>(h.card.get()), nullptr);
    EXPECT_TRUE(static_cast<TestAlly&>(*h.card).hero);
    EXPECT_EQ(h.card->idString, "a1");
    ASSERT_EQ(h.cards.size(), 5u);
    EXPECT_EQ(h.cards[0], nullptr);
    EXPECT_EQ(h.cards[1], nullptr);
    EXPECT_EQ(h.cards[2], nullptr);
    EXPECT_NE(dynamic_cast<TestChampion*>(h.cards[3].get()), nullptr);
    EXPECT_EQ(h.cards[4], nullptr);
}

TEST(RecordMapping, CustomReadersAndWritersApplyToTheirExactTypeOnly) {
    Holder h = fromJsonText<Holder>(
        R"({"verdict":"phase.late","refs":[{"refId":"r1"},{"id":"r2","card":5}],
        "counted":{"refId":"c1","count":2}})");
    ASSERT_TRUE(h.verdict);
    EXPECT_EQ(h.verdict->phase, Phase::LATE);
    ASSERT_EQ(h.refs.size(), 2u);
    EXPECT_EQ(h.refs[0].id, "r1");
    EXPECT_EQ(h.refs[1].id, "r2");
    EXPECT_EQ(h.counted.id, "c1");

    const Json j = toJson(h);
    EXPECT_EQ(j["verdict"], "LATE");
    EXPECT_EQ(j["refs"][1], (Json{{"refId", "r2"}}));
    EXPECT_EQ(j["counted"], (Json{{"count", 2}, {"id", "c1"}}));
}

TEST(RecordMapping, ErrorsCarryTheKeyPathAndKind) {
    struct Case {
        const char* json;
        const char* path;
        JsonMappingError::Kind kind;
    };
    const Case cases[] = {
        {R"({"probability":"many"})", "probability", JsonMappingError::Kind::Json},
        {R"({"probability":2147483648})", "probability", JsonMappingError::Kind::Json},
        {R"({"probability":3.5})", "probability", JsonMappingError::Kind::Json},
        {R"({"phases":["NONE","SOON"]})", "phases[1]", JsonMappingError::Kind::Argument},
        {R"({"cards":[{"cardType":"ALLY"},{"cardType":"CHAMPION","health":[]}]})",
         "cards[1].health", JsonMappingError::Kind::Json},
        {R"({"byPhase":{"NONE":"a","NEVER":"b"}})", "byPhase.NEVER",
         JsonMappingError::Kind::Argument},
        {R"({"costs":{"Gold":true}})", "costs.Gold", JsonMappingError::Kind::Json},
        {R"({"counted":{"refId":[]}})", "counted.refId", JsonMappingError::Kind::Json},
        {R"({"phase": )", "", JsonMappingError::Kind::Json},
    };
    for (const auto& c : cases) {
        Holder h;
        h.phases = {Phase::LATE};
        try {
            readJsonText(c.json, h);
            ADD_FAILURE() << c.json;
        } catch (const JsonMappingError& e) {
            EXPECT_EQ(e.path(), c.path) << c.json;
            EXPECT_EQ(e.kind(), c.kind) << c.json;
        }
        EXPECT_EQ(h.phases, std::vector<Phase>{Phase::LATE})
            << "a failed list is never half-stored";
    }
}

TEST(RecordMapping, NumbersAreCheckedAndNarrowed) {
    Holder h = fromJsonText<Holder>(R"({"probability":"42","big":9007199254740993,"ratio":1,
        "cards":[{"cardType":"ALLY","weight":1e300,"mana":7.0}]})");
    EXPECT_EQ(h.probability, 42);
    EXPECT_EQ(h.big, 9007199254740993LL);
    EXPECT_EQ(h.ratio, 1.0);
    EXPECT_EQ(h.cards[0]->weight, std::numeric_limits<float>::max());
    EXPECT_EQ(h.cards[0]->mana, 7);

    TestAlly ally;
    ally.weight = 0.1f;
    EXPECT_EQ(toJson(ally)["weight"].dump(), "0.1");
}

TEST(RecordMapping, CloneIsADeepCopyKeepingTheDynamicType) {
    Holder h = fromJsonText<Holder>(R"({"card":{"cardType":"CHAMPION","mana":2,"weight":0.3},
        "byPhase":{"LATER":"x"},"costs":{"Gold":5},"phases":["LATE"]})");
    const Holder copy = cloneRecord(h);
    ASSERT_NE(dynamic_cast<TestChampion*>(copy.card.get()), nullptr);
    EXPECT_NE(copy.card.get(), h.card.get());
    EXPECT_EQ(static_cast<TestChampion&>(*copy.card).mana, 2);
    EXPECT_EQ(copy.card->weight, 0.3f);
    EXPECT_EQ(copy.byPhase.at(Phase::LATER), "x");
    EXPECT_EQ(toJson(copy), toJson(h));
}

TEST(RecordMapping, ListErrorsNameTheListAndTheRecord) {
    auto list = readRecordList<TestAlly>("Ally", R"([{"idString":"a"},{"idString":"b"}])");
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->idString, "b");
    EXPECT_EQ(readRecordList<TestAlly>("Ally", "null"), nullptr);

    try {
        readRecordList<TestAlly>("Ally", R"([{"idString":"a"},{"idString":"b","hero":"yes"}])");
        ADD_FAILURE();
    } catch (const JsonMappingError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "list Ally, index 1, key hero: expected a boolean, found the string \"yes\"");
    }
    EXPECT_THROW(readRecordList<TestAlly>("Ally", R"({"idString":"a"})"), JsonMappingError);
}

}  // namespace
}  // namespace qm
