/*
 * Checks the catalogue reader and writer purely through text in memory, with no files or archives.
 * One table-driven test changes a single thing in an otherwise good document and looks at the
 * error of the one entry. Another feeds in documents that are unusable as a whole, and the last
 * goes from text to index to text and back. The table cases and the round trip build on the same
 * bundle record and on the entry helper, so a change to either shifts many expectations at once.
 */
#include "engine/assets/catalog_index.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace qm::engine {
namespace {

using nlohmann::json;

// The name must match the "bundle" value in entry below, or the cases meant to be accepted would
// fail with an unknown bundle.
const json kBundle = {{"name", "ui"}, {"file", "ui.zip"}, {"size", 100}};

// Overlays the given keys on a valid texture entry: entry({{"file", "../a.png"}}) changes only the
// file and keeps address, kind and bundle.
json entry(json extra) {
    json e = {{"address", "a"}, {"kind", "texture"}, {"bundle", "ui"}, {"file", "a.png"}};
    // entry({}) passes a null value, not an empty object, and update throws on anything that is
    // not an object.
    if (extra.is_object())
        e.update(extra);
    return e;
}

// Bundle faults are looked for in the entry's error too, which works because readEntry copies the
// message of a refused bundle. The expected text is only a part of the message, so the wording
// around it may change freely.
TEST(CatalogIndex, RefusesWhatLeavesItsBundleOrItsSizes) {
    const struct Case {
        const char* name;
        json bundle;
        json entry;
        std::string error;  // empty: accepted
    } cases[] = {
        {.name = "a plain entry", .bundle = kBundle, .entry = entry({}), .error = ""},
        {.name = "a nested file", .bundle = kBundle, .entry = entry({{"file", "x/y/a.png"}}), .error = ""},
        {.name = "a file climbing out", .bundle = kBundle, .entry = entry({{"file", "../a.png"}}), .error = "refused"},
        {.name = "a file climbing out inside", .bundle = kBundle, .entry = entry({{"file", "x/../../a.png"}}), .error = "refused"},
        {.name = "an absolute file", .bundle = kBundle, .entry = entry({{"file", "/etc/passwd"}}), .error = "refused"},
        {.name = "a backslash", .bundle = kBundle, .entry = entry({{"file", "x\\a.png"}}), .error = "refused"},
        {.name = "an unknown kind", .bundle = kBundle, .entry = entry({{"kind", "hologram"}}), .error = "unknown kind 'hologram' of file 'a.png'"},
        {.name = "an unknown bundle", .bundle = kBundle, .entry = entry({{"bundle", "zz"}}), .error = "unknown bundle 'zz'"},
        {.name = "a negative size", .bundle = {{"name", "ui"}, {"file", "ui.zip"}, {"size", -1}}, .entry = entry({}), .error = "size is out of range"},
        {.name = "an oversized size", .bundle = {{"name", "ui"}, {"file", "ui.zip"}, {"size", kMaxBundleBytes + 1}}, .entry = entry({}), .error = "size is out of range"},
        {.name = "a huge unsigned size", .bundle = {{"name", "ui"}, {"file", "ui.zip"}, {"size", 18446744073709551615ull}}, .entry = entry({}), .error = "size is out of range"},
        {.name = "a bundle file climbing out", .bundle = {{"name", "ui"}, {"file", "../ui.zip"}, {"size", 1}}, .entry = entry({}), .error = "refused"},
        {.name = "a sprite rect of no size", .bundle = kBundle,
         .entry = entry({{"kind", "spritesheet"}, {"sprites", {{{"name", "m"}, {"rect", {0, 0, 0, 4}}}}}}), .error = "no valid rect"},
        {.name = "a repeated sprite name", .bundle = kBundle,
         .entry = entry({{"kind", "spritesheet"}, {"sprites", {{{"name", "m"}, {"rect", {0, 0, 1, 1}}}, {{"name", "m"}, {"rect", {0, 0, 1, 1}}}}}}), .error = "repeats"},
        {.name = "a template needs no bundle", .bundle = kBundle, .entry = {{"address", "T"}, {"kind", "template"}}, .error = ""},
    };
    // Each document is dumped to text and parsed again, so numbers such as the huge unsigned size
    // get their type from the JSON parser, as they would from a real index.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto index = parseCatalogIndex(
            json{{"bundles", {c.bundle}}, {"entries", {c.entry}}}.dump(), "catalog.json");
        // A refused entry must still be listed. The check is an ASSERT because entries[0] is read
        // next; when it fails, the remaining cases do not run.
        ASSERT_EQ(index.entries.size(), 1u);
        if (c.error.empty()) {
            EXPECT_EQ(index.entries[0].error, "");
            EXPECT_TRUE(index.errors.empty());
        } else {
            EXPECT_NE(index.entries[0].error.find(c.error), std::string::npos)
                << index.entries[0].error;
            // Not an exact count: a refused bundle adds one line for itself and a second for the
            // entry that uses it.
            EXPECT_FALSE(index.errors.empty());
        }
    }
}

TEST(CatalogIndex, ADocumentThatDoesNotParseGivesOneErrorNamingIt) {
    // The three texts are broken JSON, valid JSON of the wrong type, and no text at all.
    for (const char* text : {"{ nope", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        const auto index = parseCatalogIndex(text, "build/assets/catalog.json");
        EXPECT_TRUE(index.entries.empty());
        ASSERT_EQ(index.errors.size(), 1u);
        EXPECT_NE(index.errors[0].find("build/assets/catalog.json"), std::string::npos);
    }
}

// The numbers inside the rect and inside the border all differ, so swapped positions would show up
// in the comparisons at the end.
TEST(CatalogIndex, WritingAndReadingKeepsEverythingAndTheBytesAreStable) {
    const std::string text =
        json{{"bundles", {kBundle, {{"name", "far"}, {"file", "far.zip"}, {"size", 9}, {"url", "http://127.0.0.1:1/far.zip"}}}},
             {"entries",
              {entry({{"kind", "spritesheet"},
                      {"labels", {"battle", "menusAndBattle"}},
                      {"sprites", {{{"name", "main"}, {"rect", {1, 2, 3, 4}}, {"pivot", {0, 1}}, {"pixelsPerUnit", 50}, {"border", {1, 2, 3, 4}}}}}}),
               {{"address", "Main"}, {"kind", "scene"}, {"target", "MainScene"}}}}}
            .dump();
    const auto first = parseCatalogIndex(text, "a");
    // The input has to be free of errors, since the writer drops error messages and a refused
    // record would not come back whole.
    ASSERT_TRUE(first.errors.empty());
    const std::string written = writeCatalogIndex(first);
    const auto second = parseCatalogIndex(written, "b");
    ASSERT_TRUE(second.errors.empty());
    // Compares two outputs of the writer, not the output with the input: the input was dumped by
    // plain json, which sorts its keys and uses no indentation.
    EXPECT_EQ(writeCatalogIndex(second), written);
    ASSERT_EQ(second.entries.size(), 2u);
    const auto& sheet = second.entries[0];
    EXPECT_EQ(sheet.labels, (std::vector<std::string>{"battle", "menusAndBattle"}));
    ASSERT_EQ(sheet.sprites.size(), 1u);
    EXPECT_EQ(sheet.sprites[0].rect.width, 3.f);
    EXPECT_EQ(sheet.sprites[0].pivot, (Vector2{0.f, 1.f}));
    EXPECT_EQ(sheet.sprites[0].pixelsPerUnit, 50.f);
    EXPECT_EQ(sheet.sprites[0].border, (Border{1, 2, 3, 4}));
    // This target differs from the address "Main", so it has to appear in the written text to
    // survive.
    EXPECT_EQ(second.entries[1].target, "MainScene");
    EXPECT_TRUE(second.bundle("far")->remote());
}

}  // namespace
}  // namespace qm::engine
