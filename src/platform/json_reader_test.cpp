/*
 * Checks the depth limit from both sides, the key path and message of a refusal, and that accepted
 * text parses as the library alone would parse it. The nested texts are generated from
 * jsonDepthLimit, so most expectations follow the constant if it changes.
 */
#include "platform/json_reader.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qm::platform {
namespace {

// nested(2, "[", "]") gives "[[1]]"; the number in the middle adds no level, so `levels` is
// exactly the container count.
std::string nested(std::size_t levels, const std::string& open, const std::string& close) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i)
        text += open;
    text += "1";
    for (std::size_t i = 0; i < levels; ++i)
        text += close;
    return text;
}

std::string repeat(const std::string& part, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

TEST(JsonReader, RefusesNestingPastTheLimitWithItsKeyPath) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: reads
    };
    const std::string limit = std::to_string(jsonDepthLimit);
    const Case cases[] = {
        {"lists at the limit read", nested(jsonDepthLimit, "[", "]"), ""},
        {"objects at the limit read", nested(jsonDepthLimit, "{\"a\":", "}"), ""},
        {"one list more is refused at its element",
         nested(jsonDepthLimit + 1, "[", "]"),
         repeat("[0]", jsonDepthLimit) +
             ": nested too deep (more than " + limit + " levels)"},
        {"a deep key path names keys and indices",
         "[5, {\"x\": 1, \"abilities\": " + nested(jsonDepthLimit, "[", "]") + "}]",
         // the list, the object, then 126 lists inside "abilities" reach the limit
         "[1].abilities" + repeat("[0]", jsonDepthLimit - 2) +
             ": nested too deep (more than " + limit + " levels)"},
        {"100,000 levels are refused, not walked", std::string(100000, '['), "[0]"},
        {"broken text names the parser's reason", "{\"a\": [1,}", "broken JSON: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto doc = readJsonOrDiscarded(c.text, &why);
        if (c.error.empty()) {
            EXPECT_FALSE(doc.is_discarded()) << why;
            EXPECT_TRUE(why.empty());
        } else {
            EXPECT_TRUE(doc.is_discarded());
            // Compares only the start of the message, so a row may give a short prefix such as
            // "[0]" where the rest is long or worded by the library.
            EXPECT_EQ(why.substr(0, c.error.size()), c.error);
            // The same text has to fail in the throwing readers too, for both the sorted and the
            // ordered tree.
            EXPECT_THROW(readJson(c.text), JsonReadError);
            EXPECT_THROW(readOrderedJson(c.text), JsonReadError);
        }
    }
}

TEST(JsonReader, ReadsWhatTheLibraryReadsAndKeepsTheOrderWhenAsked) {
    const std::string text = R"({"z": [1, 2.5, "x", null, true], "a": {"b": {}}})";
    EXPECT_EQ(readJson(text), nlohmann::json::parse(text));
    const auto ordered = readOrderedJson(text);
    // The plain json type sorts its keys and would put "a" first; "z" in front shows that the
    // order of the text was kept.
    EXPECT_EQ(ordered.begin().key(), "z");
    EXPECT_EQ(ordered.dump(), nlohmann::ordered_json::parse(text).dump());
}

TEST(JsonReader, ErrorKeepsTheSegmentsForCallersThatSplitThem) {
    try {
        // The outer list and the object take two levels, so the 127th list inside "a" is the one
        // refused. The path then holds "[0]", "a" and 126 times "[0]".
        readJson(R"([{"a": )" + nested(jsonDepthLimit, "[", "]") + "}]");
        FAIL() << "read";
    } catch (const JsonReadError& e) {
        // Fatal, because the lines below index the first two segments.
        ASSERT_GE(e.segments().size(), 2u);
        EXPECT_EQ(e.segments()[0], "[0]");
        EXPECT_EQ(e.segments()[1], "a");
        EXPECT_EQ(e.path().substr(0, 9), "[0].a[0][");
        // Starting at segment 1 drops the leading "[0]", and no dot is left in front of "a".
        EXPECT_EQ(joinJsonPath(e.segments(), 1).substr(0, 5), "a[0][");
        EXPECT_EQ(e.problem().substr(0, 15), "nested too deep");
    }
}

}  // namespace
}  // namespace qm::platform
