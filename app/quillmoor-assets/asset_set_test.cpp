/*
 * Tests that build the repository's real sample set and check the result in memory, on disk or
 * against the content records it must follow. Most tests start from sampleSet, then look entries
 * up in the catalogue index and follow an entry's bundle and file names to its bytes with fileOf.
 * The icon sheet test goes as far as comparing decoded pixels, while the last test feeds small
 * broken lists to buildAssetSet and expects a telling error. Builds here use the default icon
 * folder, so the icon package has to be installed for them to succeed.
 */
#include "asset_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "core/text/text_icons_parser.h"
#include "core/text/text_test_fixture.h"
#include "engine/log_capture.h"
#include "platform/image_codec.h"
#include "platform/sound_codec.h"
#include "platform/test_data_folder.h"

namespace qm::assets_tool {
namespace {

// Set by the build, so the tests find the lists and content whatever folder they are run from.
const std::filesystem::path kRepo = QM_SOURCE_DIR;

struct TempDir : platform::TempFolder {
    TempDir() : TempFolder("qm-set") {}
};

// Binary mode keeps the bytes unchanged for comparison. A file that can't be opened reads as an
// empty string, with no error of its own.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds the whole set afresh on each call. A failed build is reported with EXPECT, since ASSERT
// can't be used in a function that returns a value; the caller then goes on with an empty set, so
// its own checks fail as well.
BuiltSet sampleSet() {
    std::string error;
    auto set = buildAssetSet(kRepo / "assets/sample_set.json", kRepo / "content", &error);
    EXPECT_TRUE(set) << error;
    return set ? std::move(*set) : BuiltSet{};
}

// Finds an entry's packed bytes through its bundle name, then its file name in that bundle. Null
// means that either is absent. The pointer leads into the set, so the set must outlive it.
const platform::ZipEntry* fileOf(const BuiltSet& set, const engine::CatalogEntry& e) {
    auto it = set.files.find(e.bundle);
    if (it == set.files.end())
        return nullptr;
    for (const auto& f : it->second)
        if (f.name == e.file)
            return &f;
    return nullptr;
}

TEST(AssetSet, EveryBuildMakesTheSameBytes) {
    TempDir a, b;
    std::string error;
    auto first = sampleSet();
    // A second full build, not a copy of the first, so a difference between two runs in one
    // process would show. It is written one level deeper, under a different name, so that a folder
    // path leaking into the output would show too.
    auto second = sampleSet();
    ASSERT_TRUE(writeAssetSet(first, a.path, &error)) << error;
    ASSERT_TRUE(writeAssetSet(second, b.path / "elsewhere", &error)) << error;
    std::set<std::string> names;
    // Paths are kept relative to the root, with subfolders, so that the same name can be looked up
    // under both output folders.
    for (const auto& f : std::filesystem::recursive_directory_iterator(a.path))
        if (f.is_regular_file())
            names.insert(std::filesystem::relative(f.path(), a.path).string());
    EXPECT_TRUE(names.contains("catalog.json"));
    EXPECT_TRUE(names.contains("ui.zip"));
    EXPECT_TRUE(names.contains("ATTRIBUTION.txt")) << "the icons' licence ships with the set";
    const std::string attribution = readAll(a.path / "ATTRIBUTION.txt");
    EXPECT_NE(attribution.find("CC-BY-3.0"), std::string::npos) << attribution;
    EXPECT_NE(attribution.find("@iconify-json/game-icons"), std::string::npos) << attribution;
    EXPECT_TRUE(names.contains("remote/extra.zip")) << "remote bundles sit under remote/";
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        // A file missing from the second folder reads as empty, so it shows up here as a
        // difference from any file that has content.
        EXPECT_EQ(readAll(a.path / n), readAll(b.path / "elsewhere" / n));
    }
}

TEST(AssetSet, FollowsTheContentAndUsesOnlyMemoryTagLabels) {
    const BuiltSet set = sampleSet();
    std::set<std::string> addresses;
    for (const auto& e : set.index.entries) {
        SCOPED_TRACE(e.address);
        // Taken before the skip below, so that scenes and templates, which have no file to look
        // up, still count in the address check after the loop.
        addresses.insert(e.address);
        for (const auto& l : e.labels)
            EXPECT_TRUE(isKnownLabel(l)) << l;
        // Scenes and object templates name builders of the program, not files.
        if (e.kind == engine::AssetKind::Scene || e.kind == engine::AssetKind::Template)
            continue;
        const auto* file = fileOf(set, e);
        ASSERT_NE(file, nullptr);
        // Videos and texts need only have a file; sounds must decode, and whatever kind is left is
        // taken to be an image.
        if (e.kind == engine::AssetKind::AudioClip) {
            EXPECT_TRUE(platform::decodeSound(file->data));
        } else if (e.kind != engine::AssetKind::Video && e.kind != engine::AssetKind::Text) {
            auto image = platform::decodeImage(file->data);
            ASSERT_TRUE(image);
            for (const auto& s : e.sprites) {
                // A sprite may end exactly on the sheet's edge: in an image 256 wide, x 192 with
                // width 64 gives 256 and passes, while x 193 fails.
                EXPECT_LE(s.rect.x + s.rect.width, image->width) << s.name;
                EXPECT_LE(s.rect.y + s.rect.height, image->height) << s.name;
            }
        }
    }
    // One frame per rarity, one icon per resource, one art sheet per card image.
    for (const char* a : {"card_frame_common", "card_frame_legend_rare", "card_frame_soul_rarity",
                          "resource_gold", "resource_craftingessence", "ally_risen_skeleton",
                          "audio_click", "video_logo", "Main", "LoadMain", "Splash",
                          // the champion screens' spelling of the portraits
                          "champ_portrait_vessa", "champ_portrait_Vessa", "vessa_large",
                          // a skin's card sheet, deck row sheet, large sheet and portrait
                          "vessa_frost", "vessa_Frost", "vessa_Frost_large",
                          "vessa_Frost_ui_collection_champ_portrait"})
        EXPECT_TRUE(addresses.contains(a)) << a;
    const auto sheet = std::find_if(set.index.entries.begin(), set.index.entries.end(),
                                    [](const auto& e) { return e.address == "ally_risen_skeleton"; });
    ASSERT_NE(sheet, set.index.entries.end());
    EXPECT_EQ(sheet->kind, engine::AssetKind::SpriteSheet);
    // Must stop the test when empty, because the next line reads the first sprite.
    ASSERT_FALSE(sheet->sprites.empty());
    EXPECT_EQ(sheet->sprites[0].name, "main");
}

// Addresses that content records make up from their own fields: each glory path's background
// (a template, with the art it shows) and each elixir's use effect ("<imagePath>_use_a_vfx").
TEST(AssetSet, EveryAddressAContentRecordNamesIsListed) {
    const BuiltSet set = sampleSet();
    // Gives the kind of the first entry with this address, or nothing when no entry has it.
    const auto kindOf = [&set](const std::string& address) -> std::optional<engine::AssetKind> {
        for (const auto& e : set.index.entries)
            if (e.address == address)
                return e.kind;
        return std::nullopt;
    };
    // A missing or malformed file makes the parse throw, which GoogleTest reports as a failure of
    // the test.
    const auto list = [](const char* file) {
        return nlohmann::json::parse(readAll(kRepo / "content" / file));
    };
    struct Case {
        std::string address;
        engine::AssetKind kind;
    };
    std::vector<Case> cases;
    for (const auto& path : list("GloryPath.json")) {
        const std::string background = path.value("background", "");
        ASSERT_FALSE(background.empty()) << path.value("idString", "");
        cases.push_back({background, engine::AssetKind::Template});
        // Each path asks for two entries: a background "x" needs the template "x" and the sprite
        // "x_art".
        cases.push_back({background + "_art", engine::AssetKind::Sprite});
    }
    // Other consumables are passed over. An elixir with imagePath "y" needs the template
    // "y_use_a_vfx".
    for (const auto& elixir : list("Consumable.json"))
        if (elixir.value("itemType", "") == "ElixirXP")
            cases.push_back({elixir.value("imagePath", "") + "_use_a_vfx", engine::AssetKind::Template});
    // Guards against passing on empty lists, where the loop below would check nothing. Two glory
    // paths and one elixir are enough: 2 * 2 + 1 = 5.
    ASSERT_GE(cases.size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // An absent address gives an empty optional, which equals no kind, so it fails here like a
        // wrong kind does.
        EXPECT_EQ(kindOf(c.address), c.kind);
    }
}

// Content added beside the sample content (the champions run's nine more champions) gets its
// art as the sample content does; a folder without a list adds nothing to it.
TEST(AssetSet, FurtherContentFoldersGetTheirArtToo) {
    // Goes in as a further folder beside the sample content; the assets folder passed after it
    // stands for one without lists.
    const auto fixtures = kRepo / "tests/server/fixtures/champion_book_content";
    std::string error;
    const auto set = buildAssetSet(kRepo / "assets/sample_set.json", kRepo / "content", &error,
                                   {fixtures, kRepo / "assets"});
    ASSERT_TRUE(set) << error;
    std::set<std::string> addresses;
    for (const auto& e : set->index.entries)
        addresses.insert(e.address);
    for (const char* a : {// the card views' art sheet and the champion screens' portraits
                          "champion_fixture_aldric", "champ_portrait_Aldric",
                          "champ_portrait_aldric", "aldric_large", "champion_fixture_isolde",
                          // the sample content's stay
                          "champ_portrait_vessa", "ally_risen_skeleton"})
        EXPECT_TRUE(addresses.contains(a)) << a;
    const BuiltSet plain = sampleSet();
    EXPECT_LT(plain.index.entries.size(), set->index.entries.size());
    // The fixtures' champions are in no table and their names are no keywords: each gets its
    // realm's default icon, told once in the build's log; the sample content's cards all fit.
    EXPECT_TRUE(plain.log.empty()) << plain.log.front();
    // Counts log lines naming the image in single quotes. The quotes keep a name from matching
    // inside a longer one.
    const auto told = [&](const std::string& image) {
        return std::count_if(set->log.begin(), set->log.end(),
                             [&](const std::string& line) { return line.find("'" + image + "'") != std::string::npos; });
    };
    EXPECT_EQ(told("champion_fixture_aldric"), 1);
    EXPECT_NE(std::find(set->log.begin(), set->log.end(),
                        "card art: no icon for 'champion_fixture_aldric' (Aldric), drawn with the Order realm's 'checked-shield'"),
              set->log.end());
}

// Matches kind as well as address, which kindOf-style lookups by address alone can't do. The
// result points into the set, and is null when nothing matches.
const engine::CatalogEntry* entryOf(const BuiltSet& set, const std::string& address, engine::AssetKind kind) {
    for (const auto& e : set.index.entries)
        if (e.address == address && e.kind == kind)
            return &e;
    return nullptr;
}

class TextIconSheet : public qm::testing::TextFixture {};

// Every sprite the icon words of the texts turn into has its cell in the sheet, and each cell
// shows something; a copied cell shows the sprite it copies pixel for pixel.
TEST_F(TextIconSheet, HoldsEveryIconTheTextsCanName) {
    {
        // The capture lasts only for this block, around the loading of the texts, because a row
        // that fails to load is looked for in the log.
        engine::LogCapture log;
        loadEnglish();
        EXPECT_FALSE(log.contains("Can't load key translation")) << "every row of the table is in";
    }
    const DictionaryIcons* icons = TextIconsParser::getIcons();
    ASSERT_NE(icons, nullptr);
    const BuiltSet set = sampleSet();
    const engine::CatalogEntry* sheet = entryOf(set, "text_icons", engine::AssetKind::SpriteSheet);
    ASSERT_NE(sheet, nullptr);
    const auto* file = fileOf(set, *sheet);
    ASSERT_NE(file, nullptr);
    const auto image = platform::decodeImage(file->data);
    ASSERT_TRUE(image);
    const auto cellOf = [&](const std::string& name) -> const engine::SpriteRect* {
        for (const auto& s : sheet->sprites)
            if (s.name == name)
                return &s;
        return nullptr;
    };
    // Reads four RGBA bytes from rows stored one after another. With width 64, x 3 and y 2 the
    // offset is (2 * 64 + 3) * 4 = 524. The row is widened before multiplying so that it can't
    // overflow an int. Bounds are not checked, so callers must stay inside the image.
    const auto pixel = [](const platform::DecodedImage& im, int x, int y) {
        const auto* p = im.rgba.data() + (static_cast<std::size_t>(y) * im.width + x) * 4;
        return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    // Several icon words may share one sprite; the set has each name checked once.
    std::set<std::string> names;
    for (const auto& entry : icons->entries())
        names.insert(entry.icon.nameIcon);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::SpriteRect* cell = cellOf(name);
        ASSERT_NE(cell, nullptr);
        const int x0 = static_cast<int>(cell->rect.x), y0 = static_cast<int>(cell->rect.y);
        const int w = static_cast<int>(cell->rect.width), h = static_cast<int>(cell->rect.height);
        // These stop the test rather than let it go on, since the loop below reads pixels without
        // a bounds check.
        ASSERT_LE(x0 + w, image->width);
        ASSERT_LE(y0 + h, image->height);
        // Counts only fully opaque pixels; soft edges with a lower alpha add nothing.
        int opaque = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                opaque += pixel(*image, x, y)[3] == 255;
        // For a 64 by 64 cell the limit is 4096 / 8 = 512, so at least 513 opaque pixels are
        // needed.
        EXPECT_GT(opaque, w * h / 8) << "an icon fills a good part of its cell";
    }
    // Each pair is a cell's name in the sheet and the address of the separate sprite it must
    // match. The two may be spelled alike, as with Order, or differ, as with Gold and gold_medium.
    for (const auto& [name, copied] : {std::pair{"Order", "Order"}, std::pair{"Gold", "gold_medium"},
                                       std::pair{"Asc_2", "ascensionAtlas_2"}}) {
        SCOPED_TRACE(name);
        const engine::SpriteRect* cell = cellOf(name);
        // Asking for the Sprite kind keeps the lookup to a picture of its own, whatever else
        // shares the address.
        const engine::CatalogEntry* own = entryOf(set, copied, engine::AssetKind::Sprite);
        ASSERT_TRUE(cell && own);
        const auto ownImage = platform::decodeImage(fileOf(set, *own)->data);
        ASSERT_TRUE(ownImage);
        // A scaled copy would fail here, before pixels are compared one to one.
        ASSERT_EQ(ownImage->width, static_cast<int>(cell->rect.width));
        int differing = 0;
        // Walks the sprite from its own origin and shifts each position by the cell's corner:
        // pixel (0, 0) is compared with the sheet's (cell x, cell y). Alpha is compared along with
        // colour.
        for (int y = 0; y < ownImage->height; ++y)
            for (int x = 0; x < ownImage->width; ++x)
                differing += pixel(*ownImage, x, y) !=
                             pixel(*image, x + static_cast<int>(cell->rect.x), y + static_cast<int>(cell->rect.y));
        EXPECT_EQ(differing, 0);
    }
}

TEST(AssetSet, RefusesWhatItCannotMake) {
    TempDir dir;
    const struct Case {
        const char* name;
        std::string set;
        // A fragment that the build's message must contain, so wording around it can change
        // without breaking the case.
        std::string error;
    } cases[] = {
        {.name = "a label that is no memory tag",
         .set = R"({"bundles":[{"name":"ui"}],"items":[{"address":"a","text":"x","bundle":"ui","labels":["menus"]}]})",
         .error = "unknown label 'menus'"},
        {.name = "an unknown bundle",
         .set = R"({"bundles":[],"items":[{"address":"a","text":"x","bundle":"ui"}]})",
         .error = "unknown bundle 'ui'"},
        {.name = "an address listed twice",
         .set = R"({"bundles":[{"name":"ui"}],"items":[{"address":"a","text":"x","bundle":"ui"},{"address":"a","text":"y","bundle":"ui"}]})",
         .error = "listed twice"},
        {.name = "an unknown drawing",
         .set = R"({"bundles":[{"name":"ui"}],"items":[{"address":"a","draw":"cloud","bundle":"ui"}]})",
         .error = "unknown drawing 'cloud'"},
        {.name = "not JSON", .set = "{", .error = "is not a JSON object"},
        {.name = "an icon sheet copying what is not drawn before it",
         .set = R"({"bundles":[{"name":"ui"}],"items":[{"generate":"textIcons","address":"t","bundle":"ui","icons":[{"name":"Gold","copy":"gold_medium"}]}]})",
         .error = "copies 'gold_medium', which the set has not drawn before it"},
        {.name = "an icon sheet with an unknown shape",
         .set = R"({"bundles":[{"name":"ui"}],"items":[{"generate":"textIcons","address":"t","bundle":"ui","icons":[{"name":"Gold","shape":"cloud"}]}]})",
         .error = "unknown icon shape 'cloud'"},
        {.name = "an icon sheet naming an icon twice",
         .set = R"({"bundles":[{"name":"ui"}],"items":[{"generate":"textIcons","address":"t","bundle":"ui","icons":[{"name":"Gold","shape":"gem"},{"name":"Gold","shape":"drop"}]}]})",
         .error = "without a name of its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each with the icon package named, so that the fault it shows is its own.
        auto doc = nlohmann::json::parse(c.set, nullptr, false);
        // Text that doesn't parse comes back as a discarded value instead of an exception. It
        // can't take the icon set, so that case is written to the file as it stands.
        if (!doc.is_discarded())
            doc["iconSet"] = nlohmann::json::parse(R"({"package": "@iconify-json/game-icons", "standIn": "uncertainty",
                "realms": {"Neutral": {"icon": "crossed-swords", "light": [170, 160, 150], "dark": [30, 28, 30]}}})");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the build reads it. Each case overwrites the file of the one before.
        std::ofstream(dir.path / "set.json") << (doc.is_discarded() ? c.set : doc.dump());
        std::string error;
        EXPECT_FALSE(buildAssetSet(dir.path / "set.json", kRepo / "content", &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qm::assets_tool
