/*
 * Runs the record mapper on small record types whose fields(V&) templates name their members,
 * checking what is read from JSON text, written back, cloned, reported as an error and hashed. The
 * hash tests set RecordHash against a plain FNV-1a byte loop first, then set hashing under a
 * DefinitionScope against walking the same objects without one. Most cases sit in tables of a
 * name, an input or edit, and an expected result, and each starts from fresh values. The template
 * specialisations interrupt the anonymous namespace because they must be declared in qm itself,
 * and they must come before the first use that would instantiate the primary template, so the
 * order of blocks matters.
 */
#include "core/content/record_mapping.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <unordered_map>

#include "core/content/json_object_base.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

// The explicit 7 leaves a gap, so the values are 0, 1, 2, 7 and 8. A name's position in the entry
// table is therefore not its value: LATE sits at index 3 but has the value 7.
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
        // The inherited keys come from here, among them the idString that later tests read on
        // cards.
        JsonObjectBase::fields(v);
    }
};
QM_RECORD_DEFINE(TestCard)

class TestChampion : public TestCard {
    QM_RECORD(TestChampion)
  public:
    int mana = 0;  // takes the record's "mana"; the inherited one stays 0
    int health = 0;
    template <class V>
    void fields(V& v) {
        // The derived member is named before TestCard::fields names "mana" a second time for the
        // inherited one. Both are visited under the same key, and the tests expect the derived one
        // to win when reading, writing and hashing.
        v("mana", mana);
        v("health", health);
        TestCard::fields(v);
    }
};
QM_RECORD_DEFINE(TestChampion)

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
QM_RECORD_DEFINE(TestAlly)

}  // namespace

template <>
struct JsonFactory<TestCard> {
    // Only picks the concrete type: the object comes back with its defaults, and filling its
    // members is left to the mapper. The comparison is exact and case-sensitive, so "ALLY" gives a
    // TestAlly while "ally" gives null. A missing cardType and an unknown one give null too, which
    // the card tests expect to end as a null pointer and not as an error.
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
    // More lenient than a plain Phase member: a string that names no phase becomes NONE here,
    // whereas "SOON" in the phases list is an error. A value that is not a string still throws.
    void readJsonCustom(const Json& j) {
        if (!j.is_string())
            detail::throwWrongType("a string", j);
        phase = enumFromName<Phase>(j.get<std::string>()).value_or(Phase::NONE);
    }
    // A phase outside the enumeration would be written as an empty string, since enumName gives ""
    // for a value it does not know.
    void writeJsonCustom(Json& j) const { j = std::string(enumName(phase)); }
};

// Written as {"refId": id}; read through the "refId" property or the "id" field.
struct Ref {
    std::string id;
    template <class V>
    void fields(V& v) {
        v("id", id);
        // A second key for the same member. Both lambdas capture this, so they are valid only
        // while this Ref stays where it is.
        v.property(
            "refId", [this] { return id; }, [this](std::string s) { id = std::move(s); });
        // The key is accepted and its value dropped whatever its type; a test passes the number 5.
        v.ignored("card");
    }
    // Replaces the whole object, so a Ref read through "id" is still written with "refId" as its
    // one key.
    void writeJsonCustom(Json& j) const { j = Json{{"refId", id}}; }
};

// Not of the exact type Ref: written field by field.
struct CountedRef : Ref {
    // The inherited writeJsonCustom must not be picked up here, or count would be lost. The
    // expected output is {"count":2,"id":"c1"}, which also shows that the "refId" property is read
    // but not written in a field-by-field walk.
    int count = 0;
    template <class V>
    void fields(V& v) {
        v("count", count);
        Ref::fields(v);
    }
};

// Holds one member for each kind of value the mapper handles: numbers, an optional, enumerations,
// lists, polymorphic pointers, maps keyed by text and by enumeration, and types with custom
// readers or writers. The defaults of probability and level are not zero, so a test can tell an
// untouched member from one that was read as zero or cleared.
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
    // Case is ignored and a dotted prefix is dropped, even one of two parts such as "a.b.".
    for (const char* text :
         {"BEFORE_ATTACK", "before_attack", "Phase.Before_Attack", "a.b.BEFORE_attack"})
        EXPECT_EQ(enumFromName<Phase>(text), Phase::BEFORE_ATTACK) << text;
    // The name has to come last: text after it, even behind a dot, makes the lookup fail.
    EXPECT_EQ(enumFromName<Phase>("BEFORE_ATTACK.x"), std::nullopt);
}

struct Loader {
    // Declared inside the class, with Downloading following Idle as 1 and a gap from 2 to 4 before
    // Finished.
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
    // A number is checked against the declared values, not just cast: 1 is Downloading, but 2
    // falls in the gap and is refused.
    EXPECT_THROW(fromJsonText<Loader>(R"({"current":2})"), JsonMappingError);
    EXPECT_EQ(toJson(Loader{Loader::state::Finished})["current"], "Finished");
}

TEST(RecordMapping, AbsentKeysKeepDefaultsAndUnknownKeysAreSkipped) {
    Holder h =
        fromJsonText<Holder>(R"({"phase":"after_attack","stranger":{"x":[1,2]},"level":null})");
    EXPECT_EQ(h.probability, 100);
    EXPECT_EQ(h.phase, Phase::AFTER_ATTACK);
    // An explicit null clears the optional, although its default is 4. The next check shows the
    // other half of the rule: a key that is absent leaves that 4 in place.
    EXPECT_EQ(h.level, std::nullopt);
    EXPECT_EQ(fromJsonText<Holder>("{}").level, 4);
}

TEST(RecordMapping, DerivedFieldTakesTheKeyOfTheBaseField) {
    auto card =
        fromJsonText<std::shared_ptr<TestCard>>(R"({"cardType":"CHAMPION","mana":3,"health":30})");
    auto* champion = dynamic_cast<TestChampion*>(card.get());
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(champion->mana, 3);
    // The record has one "mana" but the object has two members of that name. The inherited one
    // must keep its 0, or the value would have been stored twice.
    EXPECT_EQ(champion->TestCard::mana, 0);
    EXPECT_EQ(champion->health, 30);

    champion->TestCard::mana = 9;  // not a key of its own: never written
    const Json written = toJson(card);
    // The shadowed 9 must not replace the champion's own 3. The pointer's static type is TestCard,
    // so finding "health" below shows that the writer follows the dynamic type.
    EXPECT_EQ(written["mana"], 3);
    EXPECT_EQ(written["cardType"], "CHAMPION");
    EXPECT_EQ(written.count("health"), 1u);
}

TEST(RecordMapping, CardTypedValuesAreBuiltByTheirExactCardType) {
    // Elements that cannot be built keep their place in the list: five go in and five slots come
    // out. RELIC is an unknown type, "ally" has the wrong case, the third has no cardType and the
    // last is a JSON null, so only index 3 holds an object.
    const Holder h = fromJsonText<Holder>(R"({
        "card": {"cardType":"ALLY","hero":true,"idString":"a1"},
        "cards": [{"cardType":"RELIC"},{"cardType":"ally"},{"name":"no type"},{"cardType":"CHAMPION"}, null]})");
    ASSERT_NE(dynamic_cast<TestAlly*>(h.card.get()), nullptr);
    // The static_cast relies on the assertion above, which ends the test if the card is not a
    // TestAlly.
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
    // This element was read through "id" and comes back as "refId". The extra parentheses keep the
    // commas inside the braces from being taken as separators between macro arguments.
    EXPECT_EQ(j["refs"][1], (Json{{"refId", "r2"}}));
    EXPECT_EQ(j["counted"], (Json{{"count", 2}, {"id", "c1"}}));
}

TEST(RecordMapping, ErrorsCarryTheKeyPathAndKind) {
    // One malformed input with the key path and kind its error must report. Paths join object keys
    // and map keys with dots and put list positions in brackets, counted from zero.
    struct Case {
        const char* json;
        const char* path;
        JsonMappingError::Kind kind;
    };
    // The kind separates a wrong shape from an unknown name. A wrong type, a number that does not
    // fit, such as 2147483648 (one more than a 32-bit int holds), and broken text are Json; a
    // string that is no enumeration name is Argument. The truncated text in the last case has no
    // key to blame, so its path is empty.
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
        // A marker value. In the case ["NONE","SOON"] the first element is valid and the second
        // fails, so a reader that stored elements as it went would leave NONE here in place of
        // LATE.
        h.phases = {Phase::LATE};
        try {
            readJsonText(c.json, h);
            // Reached only when reading did not throw, which is a failure for each of these
            // inputs.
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
    // This number is 2^53 + 1, which a double cannot hold, so a reader that went through double
    // would give 9007199254740992.
    EXPECT_EQ(h.big, 9007199254740993LL);
    EXPECT_EQ(h.ratio, 1.0);
    // 1e300 is beyond the range of float. It must be clamped to the largest finite value and not
    // become infinity, which JSON has no number for.
    EXPECT_EQ(h.cards[0]->weight, std::numeric_limits<float>::max());
    // 7.0 is taken for an int because it has no fraction, while 3.5 is an error in the test above.
    EXPECT_EQ(h.cards[0]->mana, 7);

    TestAlly ally;
    ally.weight = 0.1f;
    // Widened to double, 0.1f would print as about 0.10000000149. The writer has to choose the
    // short text that still reads back as the same float.
    EXPECT_EQ(toJson(ally)["weight"].dump(), "0.1");
}

TEST(RecordMapping, CloneIsADeepCopyKeepingTheDynamicType) {
    Holder h = fromJsonText<Holder>(R"({"card":{"cardType":"CHAMPION","mana":2,"weight":0.3},
        "byPhase":{"LATER":"x"},"costs":{"Gold":5},"phases":["LATE"]})");
    const Holder copy = cloneRecord(h);
    ASSERT_NE(dynamic_cast<TestChampion*>(copy.card.get()), nullptr);
    // Copying the Holder would share the card between both. The type check above would pass even
    // then, so the addresses are compared as well.
    EXPECT_NE(copy.card.get(), h.card.get());
    EXPECT_EQ(static_cast<TestChampion&>(*copy.card).mana, 2);
    EXPECT_EQ(copy.card->weight, 0.3f);
    EXPECT_EQ(copy.byPhase.at(Phase::LATER), "x");
    // Comparing the written forms covers the members not checked one by one.
    EXPECT_EQ(toJson(copy), toJson(h));
}

TEST(RecordMapping, ListErrorsNameTheListAndTheRecord) {
    auto list = readRecordList<TestAlly>("Ally", R"([{"idString":"a"},{"idString":"b"}])");
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->idString, "b");
    // A JSON null gives a null list pointer and not an empty list, so a caller has to test the
    // pointer before using it.
    EXPECT_EQ(readRecordList<TestAlly>("Ally", "null"), nullptr);

    try {
        readRecordList<TestAlly>("Ally", R"([{"idString":"a"},{"idString":"b","hero":"yes"}])");
        ADD_FAILURE();
    } catch (const JsonMappingError& e) {
        // The whole message is pinned: the list's name as passed in, the position from zero (the
        // second record is index 1), the key, and what was expected and found.
        EXPECT_EQ(std::string(e.what()),
                  "list Ally, index 1, key hero: expected a boolean, found the string \"yes\"");
    }
    // A single object is not taken as a list of one.
    EXPECT_THROW(readRecordList<TestAlly>("Ally", R"({"idString":"a"})"), JsonMappingError);
}

// The default skip list is empty, so nothing is left out of the hash. The span does not own its
// keys, so the caller's array must live through the call.
std::uint64_t hashOf(const Holder& h, std::span<const std::string_view> skip = {}) {
    RecordHash hash(skip);
    hashRecord(h, hash);
    return hash.value();
}

// Gives each member of Holder a value other than its default, so that clearing or changing one is
// visible in the hash. Each call parses anew, which matters because a plain copy would share the
// cards behind its pointers and an edit in one case would leak into the others.
Holder sampleHolder() {
    return fromJsonText<Holder>(R"({"probability": 40, "level": 2, "phase": "LATE",
        "phases": ["BEFORE_ATTACK", "AFTER_ATTACK"],
        "card": {"cardType": "CHAMPION", "mana": 3, "health": 20, "idString": "c1"},
        "cards": [{"cardType": "ALLY", "hero": true, "idString": "a1"}],
        "costs": {"gold": 5, "gems": 1}, "byPhase": {"LATE": "x"}, "verdict": "AFTER_ATTACK",
        "refs": [{"id": "r1"}], "counted": {"count": 2, "id": "r2"}, "big": 7, "ratio": 0.5})");
}

TEST(RecordMapping, HashFollowsWhatTheWriterWrites) {
    // An edit applied to a fresh sample, and whether the hash must stay the same. It stays only
    // where the written JSON does not change.
    struct Case {
        const char* name;
        std::function<void(Holder&)> change;
        bool sameHash;
    };
    // The type in a static_cast decides which member is edited. Through TestChampion& it is
    // health, which is written, so the hash must change; through TestCard& it is the inherited
    // mana, which no key writes, so the hash must stay.
    const std::vector<Case> cases = {
        {.name = "an untouched copy", .change = [](Holder&) {}, .sameHash = true},
        {.name = "an integer", .change = [](Holder& h) { h.probability = 41; }, .sameHash = false},
        {.name = "an optional cleared",
         .change = [](Holder& h) { h.level.reset(); },
         .sameHash = false},
        {.name = "an enumeration",
         .change = [](Holder& h) { h.phase = Phase::LATER; },
         .sameHash = false},
        {.name = "list order",
         .change = [](Holder& h) { std::swap(h.phases[0], h.phases[1]); },
         .sameHash = false},
        {.name = "a derived field behind a base pointer",
         .change = [](Holder& h) { static_cast<TestChampion&>(*h.card).health = 21; },
         .sameHash = false},
        {.name = "the shadowed base member, which is not written",
         .change = [](Holder& h) { static_cast<TestCard&>(*h.card).mana = 9; },
         .sameHash = true},
        {.name = "a custom writer's value",
         .change = [](Holder& h) { h.verdict->phase = Phase::NONE; },
         .sameHash = false},
        {.name = "a map entry",
         .change = [](Holder& h) { h.costs["gold"] = 6; },
         .sameHash = false},
        {.name = "a null pointer", .change = [](Holder& h) { h.card.reset(); }, .sameHash = false},
        {.name = "a float", .change = [](Holder& h) { h.ratio = 0.25; }, .sameHash = false},
        {.name = "text moved between neighbours",
         .change =
             [](Holder& h) {
                 // The ids "r1" and "r2" become "r" and "1r2", the same characters in the same
                 // order. A hash over the joined texts alone could not tell the two apart.
                 h.refs[0].id = "r";
                 h.counted.id = "1r2";
             },
         .sameHash = false},
    };
    const std::uint64_t base = hashOf(sampleHolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Holder h = sampleHolder();
        c.change(h);
        EXPECT_EQ(hashOf(h) == base, c.sameHash);
        // The hash is the written form's: the value read back from its JSON hashes the same.
        EXPECT_EQ(hashOf(fromJson<Holder>(toJson(h))), hashOf(h));
    }
}

TEST(RecordMapping, HashLeavesOutSkippedKeysAtAnyDepth) {
    // The array is static, so the keys the hashes refer to outlive them. The two keys lie at
    // different depths: ratio is in the Holder itself, hero in a card inside a list.
    static constexpr std::array<std::string_view, 2> skip = {"ratio", "hero"};
    Holder h = sampleHolder();
    const std::uint64_t base = hashOf(h, skip);
    h.ratio = 3;
    static_cast<TestAlly&>(*h.cards[0]).hero = false;
    EXPECT_EQ(hashOf(h, skip), base);
    // The counter-check: a key not in the list must still reach the hash, or the equality above
    // would prove nothing.
    h.big = 8;
    EXPECT_NE(hashOf(h, skip), base);
    // Also inside a JSON tree (what custom writers and codecs give).
    RecordHash plain, skipping(skip);
    const Json tree = Json::parse(R"({"a": 1, "ratio": 2})");
    plain.json(tree);
    skipping.json(tree);
    // Skipping a key must equal never having had it. If the object's number of keys were hashed
    // with "ratio" still counted, {"a":1,"ratio":2} would differ from {"a":1} even with its value
    // left out.
    RecordHash without(skip);
    without.json(Json::parse(R"({"a": 1})"));
    EXPECT_NE(plain.value(), skipping.value());
    EXPECT_EQ(skipping.value(), without.value());
}

struct Tally {
    std::unordered_map<std::string, int> counts;
    template <class V>
    void fields(V& v) {
        v("counts", counts);
    }
};

TEST(RecordMapping, HashOfAnUnorderedMapIgnoresItsBucketOrder) {
    Tally small, large;
    // Many more buckets, together with the reverse order of insertion below, make it likely that
    // the two maps iterate in different orders while holding equal entries.
    large.counts.reserve(1024);
    for (const char* key : {"b", "a", "d", "c"})
        small.counts[key] = key[0];
    for (const char* key : {"c", "d", "a", "b"})
        large.counts[key] = key[0];
    RecordHash x, y;
    hashRecord(small, x);
    hashRecord(large, y);
    EXPECT_EQ(x.value(), y.value());
    // Ignoring the order must not mean ignoring the contents: one changed value has to give
    // another hash.
    large.counts["a"] = 0;
    RecordHash z;
    hashRecord(large, z);
    EXPECT_NE(z.value(), x.value());
}

// FNV-1a one byte at a time, as the hash is defined: the shortcuts must land on the same state.
std::uint64_t fnvByBytes(std::uint64_t state, std::string_view bytes) {
    // Each byte is taken as unsigned: a signed char of 0x80 or more would be sign-extended by the
    // xor and flip the upper bits of the state as well.
    for (const unsigned char c : bytes) {
        state ^= c;
        // Unsigned multiplication wraps modulo 2^64, which the hash depends on. The xor has to
        // come before it; the other order is plain FNV-1, a different hash.
        state *= 0x100000001b3ull;
    }
    return state;
}

// Spells out eight bytes by shifting, so the result does not depend on the machine's byte order.
// For 256 the bytes are 0, 1 and then six zeros.
std::string littleEndian(std::uint64_t value) {
    std::string out(8, '\0');
    for (std::size_t i = 0; i < 8; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

TEST(RecordMapping, HashShortcutsGiveTheByteLoopsState) {
    // Pairs calls on a RecordHash with the bytes they stand for. A 64-bit number is eight bytes,
    // lowest first, a 32-bit one is four, and a text or key is its length as eight bytes followed
    // by its characters.
    struct Case {
        const char* name;
        std::function<void(RecordHash&)> feed;
        std::string bytes;  // what the definition hashes
    };
    // The numbers sit on the edges where the upper seven bytes stop being alike. They are all 0x00
    // up to 255 and all 0xff from -256 to -1; at 256 and at -257 the second byte differs, so a
    // shortcut for one low byte and a uniform rest no longer fits.
    const std::vector<Case> cases = {
        {.name = "zero", .feed = [](RecordHash& h) { h.bits(std::int64_t{0}); },
         .bytes = littleEndian(0)},
        {.name = "the largest one-byte number",
         .feed = [](RecordHash& h) { h.bits(std::uint64_t{255}); },
         .bytes = littleEndian(255)},
        {.name = "the smallest two-byte number",
         .feed = [](RecordHash& h) { h.bits(std::uint64_t{256}); },
         .bytes = littleEndian(256)},
        {.name = "minus one", .feed = [](RecordHash& h) { h.bits(std::int64_t{-1}); },
         .bytes = littleEndian(~std::uint64_t{0})},
        {.name = "the smallest negative one-byte number",
         .feed = [](RecordHash& h) { h.bits(std::int64_t{-256}); },
         .bytes = littleEndian(static_cast<std::uint64_t>(std::int64_t{-256}))},
        {.name = "just below it", .feed = [](RecordHash& h) { h.bits(std::int64_t{-257}); },
         .bytes = littleEndian(static_cast<std::uint64_t>(std::int64_t{-257}))},
        {.name = "a large number",
         .feed = [](RecordHash& h) { h.bits(std::uint64_t{0x0102030405060708ull}); },
         .bytes = littleEndian(0x0102030405060708ull)},
        {.name = "a 32-bit number", .feed = [](RecordHash& h) { h.bits(std::int32_t{7}); },
         .bytes = std::string("\x07\0\0\0", 4)},
        {.name = "a text", .feed = [](RecordHash& h) { h.text("mana"); },
         .bytes = littleEndian(4) + "mana"},
        {.name = "a text of several turns of the byte loop and a rest",
         .feed = [](RecordHash& h) { h.text("abilityDescription"); },
         .bytes = littleEndian(18) + "abilityDescription"},
        {.name = "a key longer than a turn of the byte loop",
         .feed = [](RecordHash& h) { h.key(detail::hashKey("attachedAbilities")); },
         .bytes = littleEndian(17) + "attachedAbilities"},
        {.name = "a number just over one byte, then a small one",
         .feed =
             [](RecordHash& h) {
                 // Two numbers in a row check that the state left by the first, which does not fit
                 // the one-byte form, is the right input for the second.
                 h.bits(std::int64_t{-300});
                 h.bits(std::uint64_t{9});
             },
         .bytes = littleEndian(static_cast<std::uint64_t>(std::int64_t{-300})) + littleEndian(9)},
        {.name = "a key, as its text",
         .feed = [](RecordHash& h) { h.key(detail::hashKey("currentLevel")); },
         .bytes = littleEndian(12) + "currentLevel"},
        {.name = "the empty key", .feed = [](RecordHash& h) { h.key(detail::hashKey("")); },
         .bytes = littleEndian(0)},
        {.name = "a key twice",
         .feed =
             [](RecordHash& h) {
                 // Using a key again must feed its bytes again; nothing may be dropped because the
                 // key was seen before.
                 h.key(detail::hashKey("id"));
                 h.key(detail::hashKey("id"));
             },
         .bytes = littleEndian(2) + "id" + littleEndian(2) + "id"},
    };
    // States whose low bytes cover every table entry's neighbourhood, and the usual start.
    const std::vector<std::uint64_t> starts = {RecordHash::START, 0, 1, 0xff, 0x100,
                                               0xffffffffffffffffull, 0x8000000000000080ull};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::uint64_t start : starts) {
            SCOPED_TRACE(start);
            // An empty skip list and a chosen starting state. A shortcut that was right only from
            // the usual start would fail here.
            RecordHash hash({}, start);
            c.feed(hash);
            EXPECT_EQ(hash.value(), fnvByBytes(start, c.bytes));
        }
    }
}

TEST(RecordMapping, OneFixedRunPerByteStringForEveryStartingState) {
    for (const std::string_view bytes :
         {std::string_view(""), std::string_view("x"), std::string_view("\0\0\0\0\0\0\0", 7),
          std::string_view("attachedAbilities")}) {
        SCOPED_TRACE(std::string(bytes));
        // Built once for the byte string and then applied to many states, so nothing of one start
        // may remain in it.
        const FnvRun run(bytes);
        // For a fixed byte string, the xor touches only the low byte of the state, and each next
        // low byte depends on the current one alone. The result is therefore the start times a
        // power of the prime plus an amount set by the start's low byte. Trying all 256 low bytes
        // with a few upper parts thus covers the ways a start can matter.
        for (std::uint64_t low = 0; low < 256; ++low)
            for (const std::uint64_t high : {0ull, 0x1234567800ull, 0xffffffffffffff00ull}) {
                // The upper parts end in a zero byte, so the or simply puts the low byte in:
                // 0x1234567800 with 0x7f gives 0x123456787f.
                const std::uint64_t start = high | low;
                ASSERT_EQ(run.apply(start), fnvByBytes(start, bytes)) << start;
            }
    }
}

TEST(RecordMapping, ARunAfterAHeadIsTheRunOfBothByteStrings) {
    // A byte string cut in two. The first case is the cut a key has: eight bytes of length, here
    // 4, and then the name "mana".
    struct Case {
        const char* name;
        std::string_view head;
        std::string_view bytes;
    };
    const std::vector<Case> cases = {
        {.name = "a key's length, then its name",
         .head = std::string_view("\x04\0\0\0\0\0\0\0", 8), .bytes = "mana"},
        {.name = "nothing after the head", .head = "id", .bytes = ""},
        {.name = "an empty head", .head = "", .bytes = "health"},
        {.name = "both empty", .head = "", .bytes = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FnvRun head(c.head);
        // Extends the finished run of the head by more bytes. The result must equal a run over the
        // joined string, also when either part is empty.
        const FnvRun run(head, c.bytes);
        const std::string both = std::string(c.head) + std::string(c.bytes);
        for (std::uint64_t low = 0; low < 256; ++low)
            for (const std::uint64_t high : {0ull, 0xabcdef0000ull, 0xffffffffffffff00ull}) {
                const std::uint64_t start = high | low;
                ASSERT_EQ(run.apply(start), fnvByBytes(start, both)) << start;
            }
    }
}

TEST(RecordMapping, KeysAreOneEachAndSkippedOnlyWhereListed) {
    // Comparing addresses shows that equal names share one entry. The second name is put together
    // at run time, so the lookup has to go by its characters and not by the address of a literal.
    EXPECT_EQ(&detail::hashKey("health"), &detail::hashKey(std::string("heal") + "th"));
    EXPECT_NE(detail::hashKey("health").id, detail::hashKey("mana").id);
    static constexpr std::array<std::string_view, 1> skip = {"mana"};
    RecordHash skipping(skip), plain;
    // key() returns false for a skipped key and feeds nothing; the caller must then leave the
    // value out too. True means the key's bytes are in the hash and the value should follow.
    EXPECT_FALSE(skipping.key(detail::hashKey("mana")));
    EXPECT_TRUE(skipping.key(detail::hashKey("health")));
    EXPECT_FALSE(skipping.key(detail::hashKey("mana")));  // the second time, from its cache
    EXPECT_TRUE(plain.key(detail::hashKey("mana")));
    RecordHash onlyHealth;
    onlyHealth.text("health");
    // The two refused calls for "mana" must leave no trace, so the state equals that of the text
    // "health" alone, which has the same bytes as the key.
    EXPECT_EQ(skipping.value(), onlyHealth.value());
}

TEST(RecordMapping, HashIsTheSameOnEveryBuild) {
    // FNV-1a of a known input: a change of the byte order or the number encoding shows here.
    RecordHash empty;
    // With nothing fed, the value is the starting state itself.
    EXPECT_EQ(empty.value(), 0xcbf29ce484222325ull);
    RecordHash text;
    // bytes() adds no length in front, unlike text(), so this is one step of the byte loop.
    text.bytes("a");
    EXPECT_EQ(text.value(), 0xaf63dc4c8601ec8cull);
    RecordHash number;
    number.bits(std::int64_t{1});
    RecordHash sameBytes;
    // The length is given because a plain C string would end at the first zero byte and leave just
    // the 1.
    sameBytes.bytes(std::string_view("\x01\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(number.value(), sameBytes.value());
    // A number read from a frame and the same number built in code.
    RecordHash read, built;
    // A parser may keep a positive number as unsigned, while the other side is explicitly signed.
    // Both must feed the same bytes, or a record would hash differently depending on where it came
    // from.
    read.json(Json::parse(R"({"userId": 5})"));
    built.json(Json{{"userId", std::int64_t{5}}});
    EXPECT_EQ(read.value(), built.value());
}

// Definitions for the memo of a definition scope: a rule shared by cards, and cards shared by a
// board; a rule holds a key the hash skips, so the replay must skip it as the walk does.
struct SharedRule {
    std::string name;
    int power = 0;
    // The key that SKIP_NOTE lists: editing it must leave the hash as it was.
    std::string note;
    template <class V>
    void fields(V& v) {
        v("name", name);
        v("power", power);
        v("note", note);
    }
};

struct SharedCard {
    std::string id;
    std::vector<std::shared_ptr<SharedRule>> rules;
    // Named after the rules in fields(), so a replay of a card has to go on correctly with the
    // card's own bytes once its rules are done.
    long long big = 0;
    template <class V>
    void fields(V& v) {
        v("id", id);
        v("rules", rules);
        v("big", big);
    }
};

// A definition of definitions of definitions.
struct SharedDeck {
    std::string name;
    // The third level: a deck points to cards, which point to rules, and the same card may stand
    // in one deck twice or in several decks.
    std::vector<std::shared_ptr<SharedCard>> cards;
    template <class V>
    void fields(V& v) {
        v("name", name);
        v("cards", cards);
    }
};

// A definition of many fields: its kept steps are cut into stretches, which definitions holding
// the same values there share.
struct WideRule {
    // KEYS[i] names values[i], so both arrays share one size and one order.
    static constexpr std::array<std::string_view, 24> KEYS = {
        "w0",  "w1",  "w2",  "w3",  "w4",  "w5",  "w6",  "w7",  "w8",  "w9",  "w10", "w11",
        "w12", "w13", "w14", "w15", "w16", "w17", "w18", "w19", "w20", "w21", "w22", "w23"};
    std::string name;
    std::array<long long, KEYS.size()> values{};
    std::shared_ptr<SharedRule> rule;
    template <class V>
    void fields(V& v) {
        v("name", name);
        for (std::size_t i = 0; i < KEYS.size(); ++i) {
            v(KEYS[i], values[i]);
            // KEYS.size() / 2 is 12, so the rule is visited right after w12, with thirteen values
            // before it and eleven after it. That puts a nested definition in the middle of the
            // fields and not at an end.
            if (i == KEYS.size() / 2)
                v("rule", rule);
        }
    }
};

// The roots for the scope tests. The defaults let a case name just the lists it needs.
struct Board {
    std::vector<std::shared_ptr<SharedCard>> cards = {};
    std::vector<std::shared_ptr<SharedRule>> loose = {};
    std::vector<std::shared_ptr<SharedDeck>> decks = {};
    std::vector<std::shared_ptr<WideRule>> wide = {};
    template <class V>
    void fields(V& v) {
        // The order of these calls decides where a shared definition is met first, for example a
        // rule inside a card before the same rule on its own in loose.
        v("cards", cards);
        v("loose", loose);
        v("decks", decks);
        v("wide", wide);
    }
};

// Alike but for the value at `changed`: numbers of one byte, of more, and negative ones.
std::shared_ptr<WideRule> wideRule(std::size_t changed, long long value,
                                   std::shared_ptr<SharedRule> rule = nullptr) {
    auto made = std::make_shared<WideRule>();
    made->name = "wide";
    // Positions divisible by 5 get 1000 + i, of the rest those divisible by 7 get -2, and the
    // others get 1. So position 5 holds 1005, position 7 holds -2 and position 3 holds 1.
    for (std::size_t i = 0; i < made->values.size(); ++i)
        made->values[i] = i % 5 == 0 ? 1000 + static_cast<long long>(i) : i % 7 == 0 ? -2 : 1;
    // Overrides one slot of the pattern. The index is not checked, so it must be below 24.
    made->values[changed] = value;
    made->rule = std::move(rule);
    return made;
}

}  // namespace

// These four specialisations have empty bodies, so share() changes nothing in the object. They
// have to stand before walked() and once(), whose hashRecord calls reach these types.
template <>
struct SharedInCopies<SharedRule> {
    static void share(const SharedRule&) {}
};
template <>
struct SharedInCopies<SharedCard> {
    static void share(const SharedCard&) {}
};
template <>
struct SharedInCopies<SharedDeck> {
    static void share(const SharedDeck&) {}
};
template <>
struct SharedInCopies<WideRule> {
    static void share(const WideRule&) {}
};

namespace {

// Has static storage, so the list outlives each hash built on it.
constexpr std::array<std::string_view, 1> SKIP_NOTE = {"note"};

// The reference result: without a scope, a definition is hashed in full each time it is met.
std::uint64_t walked(const Board& board, std::uint64_t start) {
    RecordHash hash(SKIP_NOTE, start);
    hashRecord(board, hash);
    return hash.value();
}

std::uint64_t once(const Board& board, std::uint64_t start) {
    RecordHash hash(SKIP_NOTE, start);
    // The scope needs a name, because an unnamed temporary would end on this line. Being declared
    // after the hash it is destroyed before it, and the return value is taken while it is still
    // open.
    const RecordHash::DefinitionScope scope(hash);
    hashRecord(board, hash);
    return hash.value();
}

TEST(RecordMapping, ADefinitionScopeGivesTheWalksHash) {
    // The numbers are chosen by size: 3 fits one byte, 300 and 257 do not, 1 << 40 needs six bytes
    // and -3 is negative. Together with the long texts they make definitions of quite different
    // byte strings.
    const auto strike = std::make_shared<SharedRule>(SharedRule{"Strike", 3, "a"});
    const auto mend = std::make_shared<SharedRule>(SharedRule{"Mend", 300, "b"});
    const auto imp = std::make_shared<SharedCard>(SharedCard{"imp", {strike, mend}, 1ll << 40});
    const auto ogre = std::make_shared<SharedCard>(SharedCard{"ogre", {mend}, -3});
    const auto empty = std::make_shared<SharedCard>();
    const auto twice = std::make_shared<SharedCard>(SharedCard{"twins", {strike, strike}, 2});
    const auto deck = std::make_shared<SharedDeck>(SharedDeck{"first", {imp, ogre, imp}});
    const auto other = std::make_shared<SharedDeck>(SharedDeck{"second", {twice, imp}});
    const auto longRule = std::make_shared<SharedRule>(
        SharedRule{"Strikes twice at the start of every second turn", 257, "long note"});
    const auto wordy = std::make_shared<SharedCard>(
        SharedCard{"a card whose id runs on past several turns", {longRule, strike}, 256});
    // Changes one slot each at the first, a middle and the last position, so these definitions
    // have the same values in their other slots.
    const auto atStart = wideRule(0, 7), inMiddle = wideRule(11, 300), atEnd = wideRule(23, -1);
    const auto withMend = wideRule(2, 9, mend), withStrike = wideRule(20, 9, strike);
    struct Case {
        const char* name;
        Board board;
    };
    // The cases vary how often a definition recurs, in which surroundings it is first met, and how
    // deeply it is nested. The copy of imp is equal but lies at another address, while its rule
    // pointers still lead to the same two rules.
    const std::vector<Case> cases = {
        {.name = "one card three times", .board = {.cards = {imp, imp, imp}}},
        {.name = "two cards in turn", .board = {.cards = {imp, ogre, imp, ogre}}},
        {.name = "a rule first inside a card, then inside another and alone",
         .board = {.cards = {imp, ogre}, .loose = {mend, mend}}},
        {.name = "a rule first alone, then inside cards",
         .board = {.cards = {ogre, imp, ogre}, .loose = {mend}}},
        {.name = "an empty card and a null one",
         .board = {.cards = {empty, nullptr, empty, imp}}},
        {.name = "an equal card at another address",
         .board = {.cards = {imp, std::make_shared<SharedCard>(*imp), imp}}},
        {.name = "a card holding one rule twice", .board = {.cards = {twice, twice}}},
        {.name = "cards first inside a deck, then alone",
         .board = {.cards = {ogre, imp}, .decks = {deck, deck}}},
        {.name = "a deck holding cards met before, and a rule first met in a deck",
         .board = {.cards = {ogre}, .loose = {strike}, .decks = {deck}}},
        {.name = "two decks sharing a card", .board = {.decks = {deck, other, deck, other}}},
        {.name = "long texts", .board = {.cards = {wordy, wordy}, .loose = {longRule, longRule}}},
        {.name = "wide definitions alike but for a field at the start, the middle or the end",
         .board = {.wide = {atStart, inMiddle, atEnd, atStart, inMiddle, atEnd,
                            wideRule(4, 4)}}},
        {.name = "wide definitions holding rules met alone",
         .board = {.loose = {mend}, .wide = {withMend, withStrike, withMend, withStrike}}},
    };
    // Every low byte before a definition, several times over: the steps a thread's scopes feed
    // again often become one run, which must give the walk's state from every start as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t start = 0; start < 1024; ++start) {
            const std::uint64_t state = start * 0x9e3779b97f4a7c15ull + start;
            // Both calls begin from the same state, and the assertion stops at the first one where
            // they disagree.
            ASSERT_EQ(once(c.board, state), walked(c.board, state)) << state;
        }
    }
}

TEST(RecordMapping, ADefinitionScopeForgetsWhatItWalkedWhenItEnds) {
    const auto rule = std::make_shared<SharedRule>(SharedRule{"Strike", 3, ""});
    const auto card = std::make_shared<SharedCard>(SharedCard{"imp", {rule}, 0});
    const Board board{.cards = {card, card}, .loose = {rule}};
    RecordHash hash;
    std::uint64_t before = 0;
    {
        const RecordHash::DefinitionScope scope(hash);
        hashRecord(board, hash);
        {
            // A nested scope keeps the outer memo: it does not end it either.
            const RecordHash::DefinitionScope nested(hash);
            // Goes on from the same hash, so the bytes of three walks of the board pile up in one
            // state: before, inside and after the nested scope.
            hashRecord(board, hash);
        }
        hashRecord(board, hash);
        before = hash.value();
    }
    RecordHash plain;
    // Three walks, to match the three calls made under the scopes.
    for (int i = 0; i < 3; ++i)
        hashRecord(board, plain);
    EXPECT_EQ(before, plain.value());

    // The object keeps its address and only its content changes, so a memo that lived on and went
    // by address would replay the old power of 3.
    rule->power = 4;
    // Both hashes go on from equal states, so the comparison below depends on the fourth walk
    // alone.
    const RecordHash::DefinitionScope next(hash);
    hashRecord(board, hash);
    hashRecord(board, plain);
    EXPECT_EQ(hash.value(), plain.value());
}

TEST(RecordMapping, ScopesOpenAtOnceKeepTheirMemosApart) {
    // A scope takes the blocks of the thread's last one: two open at once, in turn and nested,
    // must each remember only what their own hash walked.
    const auto rule = std::make_shared<SharedRule>(SharedRule{"Strike", 3, ""});
    const auto card = std::make_shared<SharedCard>(SharedCard{"imp", {rule}, 0});
    const Board cards{.cards = {card, card}};
    const Board rules{.loose = {rule, rule}};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        RecordHash first, second, plainFirst, plainSecond;
        {
            const RecordHash::DefinitionScope a(first);
            hashRecord(cards, first);
            // Opened while the first scope is still active. From here the two hashes are fed in
            // turn and in opposite orders: the first meets the rule inside a card, the second
            // meets it on its own.
            const RecordHash::DefinitionScope b(second);
            hashRecord(rules, second);
            hashRecord(cards, second);
            hashRecord(rules, first);
        }
        // Each plain hash must repeat the order its counterpart was fed in, since the hash depends
        // on order.
        hashRecord(cards, plainFirst);
        hashRecord(rules, plainFirst);
        hashRecord(rules, plainSecond);
        hashRecord(cards, plainSecond);
        EXPECT_EQ(first.value(), plainFirst.value());
        EXPECT_EQ(second.value(), plainSecond.value());
        rule->power += 100;  // the next round's scopes must not replay this one's steps
    }
}

struct Change {
    const char* name;
    // Edits objects through pointers the test still holds. The board points to the same objects,
    // so it sees the edit although it is passed as const.
    std::function<void()> change;
};

// Makes each change in turn and checks that a scope then gives what walking the board gives
// from many states before it; the walk's hash from state 0 after each change.
std::vector<std::uint64_t> scopesAfterEachChange(const Board& board,
                                                 const std::vector<Change>& changes,
                                                 std::uint64_t mix) {
    std::vector<std::uint64_t> hashes;
    // Changes add up: each one is applied to what the earlier ones left behind, so their order in
    // the list matters.
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.change();
        for (std::uint64_t start = 0; start < 300; ++start) {
            // The callers pass an odd mix. Multiplying by an odd number permutes the low byte, so
            // the first 256 starts reach each low byte once, while the product also varies the
            // upper bits.
            const std::uint64_t state = start * mix;
            const std::uint64_t memoised = once(board, state), plain = walked(board, state);
            // An ASSERT macro cannot be used here because it returns without a value. The break
            // ends this loop alone, so later changes are still made and the result keeps one hash
            // per change.
            EXPECT_EQ(memoised, plain) << state;
            if (memoised != plain)
                break;
        }
        hashes.push_back(walked(board, 0));
    }
    return hashes;
}

TEST(RecordMapping, KeptFormsFollowWhatTheirDefinitionsHoldNow) {
    // The same objects changed in place between scopes, and changed back: each scope must give
    // what walking them gives at that moment, from any state before them.
    const auto rule = std::make_shared<SharedRule>(SharedRule{"Strike", 3, "a"});
    const auto card = std::make_shared<SharedCard>(SharedCard{"imp", {rule}, 5});
    const Board board{.cards = {card, card}, .loose = {rule}};
    const std::vector<Change> changes = {
        {.name = "as made", .change = [] {}},
        {.name = "a rule's number", .change = [&] { rule->power = 300; }},
        {.name = "back as before", .change = [&] { rule->power = 3; }},
        {.name = "only a skipped key", .change = [&] { rule->note = "changed"; }},
        {.name = "a card's text", .change = [&] { card->id = "ogre"; }},
        {.name = "a rule more", .change = [&] { card->rules.push_back(rule); }},
        {.name = "a card's large number", .change = [&] { card->big = -(1ll << 50); }},
    };
    const auto hashes = scopesAfterEachChange(board, changes, 0xff51afd7ed558ccdull);
    // Each hash is compared with the one just before it, not with the first. They must be equal
    // exactly where the edit touched nothing but the note, and different after every other change.
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_EQ(hashes[i] == hashes[i - 1], std::string(changes[i].name) == "only a skipped key")
            << changes[i].name;
}

TEST(RecordMapping, KeptFormsOfDefinitionsInsideOthersFollowTheInnermostChange) {
    // A rule inside a card inside a deck changed in place between scopes: the deck's and the
    // card's kept forms hold the rule's as one step, which must be the rule as it is now.
    const auto rule = std::make_shared<SharedRule>(SharedRule{"Strike", 3, ""});
    const auto card = std::make_shared<SharedCard>(SharedCard{"imp", {rule}, 5});
    const auto deck = std::make_shared<SharedDeck>(SharedDeck{"deck", {card, card}});
    const Board board{.cards = {card}, .decks = {deck, deck}};
    // The last edit of the rule restores its power of 3, but the name is "Mend" by then, so the
    // state is a new one and not the first one again.
    const std::vector<Change> changes = {
        {.name = "as made", .change = [] {}},
        {.name = "the innermost rule's number", .change = [&] { rule->power = 999; }},
        {.name = "the innermost rule's text", .change = [&] { rule->name = "Mend"; }},
        {.name = "the card's number", .change = [&] { card->big = 1ll << 33; }},
        {.name = "the rule's number back", .change = [&] { rule->power = 3; }},
        {.name = "the deck's cards", .change = [&] { deck->cards.pop_back(); }},
    };
    const auto hashes = scopesAfterEachChange(board, changes, 0xc4ceb9fe1a85ec53ull);
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NE(hashes[i], hashes[i - 1]) << changes[i].name;  // each change reaches the hash
}

TEST(RecordMapping, StretchesSharedByDefinitionsFollowEachOnesChange) {
    // Wide definitions share most of their stretches; each changed in place between scopes, at
    // either end, in the middle or inside the rule it holds, must reach the hash, and the
    // unchanged ones sharing its old stretches must still give their walk's hash.
    const auto rule = std::make_shared<SharedRule>(SharedRule{"Strike", 3, ""});
    // The first gets 1 in place of the pattern's 1000 at position 0. Position 23 already holds 1,
    // so the second keeps the plain pattern and differs from the third only in holding the rule.
    const auto first = wideRule(0, 1, rule), second = wideRule(23, 1, rule);
    const auto third = wideRule(12, 1);
    // Each definition stands here twice, so every scope meets it again after its first walk.
    const Board board{.wide = {first, second, third, first, second, third}};
    const std::vector<Change> changes = {
        {.name = "as made", .change = [] {}},
        {.name = "a first value", .change = [&] { first->values[0] = 500; }},
        {.name = "a middle value", .change = [&] { second->values[12] = -300; }},
        {.name = "a last value", .change = [&] { third->values[23] = 2; }},
        {.name = "the rule held by two", .change = [&] { rule->power = 40; }},
        {.name = "a name", .change = [&] { third->name = "narrow"; }},
        {.name = "the first value back", .change = [&] { first->values[0] = 1; }},
    };
    const auto hashes = scopesAfterEachChange(board, changes, 0x9e3779b97f4a7c15ull);
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NE(hashes[i], hashes[i - 1]) << changes[i].name;
}

TEST(RecordMapping, ManyDistinctDefinitionsStayRightPastTheKeptFormsLimit) {
    // More distinct definitions than a thread keeps forms for, over several scopes: the forms
    // are dropped between scopes and made again.
    std::vector<std::shared_ptr<SharedRule>> rules;
    // Both the name and the number depend on i, so no two rules have the same content.
    for (int i = 0; i < 6000; ++i)
        rules.push_back(std::make_shared<SharedRule>(SharedRule{"r" + std::to_string(i), i, ""}));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Board board;
        // Takes every second rule, beginning at the round's number: rounds 0 and 2 use the even
        // ones and round 1 the odd ones. A later round thus meets both rules that the earlier ones
        // hashed and rules they did not.
        for (std::size_t i = static_cast<std::size_t>(round); i < rules.size(); i += 2)
            board.loose.push_back(rules[i]);
        // Repeats the board's first rule after thousands of others, so each scope has one
        // definition to meet a second time.
        board.loose.push_back(rules[static_cast<std::size_t>(round)]);
        EXPECT_EQ(once(board, RecordHash::START + static_cast<std::uint64_t>(round)),
                  walked(board, RecordHash::START + static_cast<std::uint64_t>(round)));
    }
}

TEST(RecordMapping, SkipListsLeaveOutTheirOwnKeysOnly) {
    // A list skips its keys whatever their order or repeats, and each of many lists skips
    // exactly its own.
    const auto hashWith = [](std::span<const std::string_view> skip) {
        RecordHash hash(skip);
        for (const char* name : {"health", "mana", "level", "k7", "k70"})
            if (hash.key(detail::hashKey(name)))
                hash.bits(std::int64_t{1});
        return hash.value();
    };
    // Builds the expected state without any skip list. text() gives the same bytes as key(), so
    // only the kept names are spelled out.
    const auto hashOfKeys = [](std::initializer_list<std::string_view> kept) {
        RecordHash hash;
        for (const std::string_view name : kept) {
            hash.text(name);
            hash.bits(std::int64_t{1});
        }
        return hash.value();
    };
    static constexpr std::array<std::string_view, 2> manaLevel = {"mana", "level"};
    static constexpr std::array<std::string_view, 3> levelManaMana = {"level", "mana", "mana"};
    EXPECT_EQ(hashWith(manaLevel), hashOfKeys({"health", "k7", "k70"}));
    EXPECT_EQ(hashWith(levelManaMana), hashWith(manaLevel));
    // A key first named after the lists were made is skipped by the lists naming it.
    static constexpr std::array<std::string_view, 1> late = {"namedOnlyNow"};
    RecordHash skipping(late);
    EXPECT_FALSE(skipping.key(detail::hashKey("namedOnlyNow")));
    // The refused key must leave the hash in the state of a fresh one.
    EXPECT_EQ(skipping.value(), RecordHash().value());
    // A custom writer's direct path counts and leaves out keys as json() does for its tree.
    RecordHash direct(manaLevel), tree(manaLevel);
    const auto& health = detail::hashKey("health");
    const auto& mana = detail::hashKey("mana");
    // Announces both keys before any of them is fed, including the skipped "mana". Leaving that
    // one out of the count is the hash's task and not the caller's.
    direct.jsonObject({&health, &mana});
    // The value may follow only when jsonKey returns true; for "mana" it is false, so "none" never
    // reaches the hash.
    if (direct.jsonKey(health))
        direct.jsonText("full");
    if (direct.jsonKey(mana))
        direct.jsonText("none");
    tree.json(Json{{"health", "full"}, {"mana", "none"}});
    EXPECT_EQ(direct.value(), tree.value());
    std::vector<std::string> names;
    // All names are stored before a view is taken of any of them. Growing the vector later would
    // move the strings and leave the views pointing at freed memory.
    for (int i = 0; i < 100; ++i)
        names.push_back("k" + std::to_string(i));
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // Of these hundred lists only those for "k7" and "k70" name a key that hashWith feeds. One
        // name is the beginning of the other, so a match on a prefix would show up here.
        const std::array<std::string_view, 1> one = {names[static_cast<std::size_t>(i)]};
        if (i == 7)
            EXPECT_EQ(hashWith(one), hashOfKeys({"health", "mana", "level", "k70"}));
        else if (i == 70)
            EXPECT_EQ(hashWith(one), hashOfKeys({"health", "mana", "level", "k7"}));
        else
            EXPECT_EQ(hashWith(one), hashOfKeys({"health", "mana", "level", "k7", "k70"}));
    }
}

}  // namespace
}  // namespace qm
