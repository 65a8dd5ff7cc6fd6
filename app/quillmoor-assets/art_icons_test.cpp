/*
 * Checks the choice of card icons, the refusal of bad icon tables, the drawing of icons and the
 * errors for a missing or broken icon package. The tests write a small package into a temporary
 * folder, and those that need icons open it as an IconSet and build ArtIcons from it or render
 * with it. The failure tests damage the tables or the package first and then look for the telling
 * part of the message. The last test runs the real set file through buildAssetSet with the package
 * folder gone.
 */
#include "art_icons.h"

#include <gtest/gtest.h>

#include <fstream>

#include "asset_set.h"
#include "icon_set.h"
#include "platform/test_data_folder.h"

namespace qm::assets_tool {
namespace {

using nlohmann::json;

// A package in the Iconify form with a few square icons: a full square, a left half and a dot.
struct FakePackage : platform::TempFolder {
    FakePackage() : TempFolder("qm-icons") {
        // The same layout below the root as buildAssetSet expects, which joins its icon root and
        // the package name; a test can therefore pass `path` as the root.
        folder = path / "@iconify-json" / "game-icons";
        std::filesystem::create_directories(folder);
        json icons = {{"prefix", "game-icons"}, {"width", 512}, {"height", 512}};
        for (const char* name : {"skeleton", "lion", "death-skull", "crossed-swords", "uncertainty", "fire"})
            icons["icons"][name] = {{"body", "<path fill=\"currentColor\" d=\"M0 0h512v512H0z\"/>"}};
        // Covers x from 0 to 256 of 512, so exactly the left half is inked.
        icons["icons"]["half"] = {{"body", "<path fill=\"currentColor\" d=\"M0 0h256v512H0z\"/>"}};
        icons["aliases"]["skull"] = {{"parent", "death-skull"}};
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test opens the package.
        std::ofstream(folder / "icons.json") << icons.dump();
        std::ofstream(folder / "package.json") << R"({"name":"@iconify-json/game-icons","version":"1.2.4","license":"CC-BY-3.0"})";
    }
    std::filesystem::path folder;
};

// A valid base that the refusal test patches. It leaves out champions, status and currencies,
// which the constructor accepts as empty tables.
const json kTables = json::parse(R"({
    "package": "@iconify-json/game-icons", "standIn": "uncertainty",
    "realms": {"Shadow": {"icon": "death-skull", "light": [120, 100, 160], "dark": [10, 8, 20]},
               "Neutral": {"icon": "crossed-swords", "light": [170, 160, 150], "dark": [30, 28, 30]}},
    "cards": {"ally_nemean_lion": "lion"},
    "keywords": {"bones": "skeleton", "blaze": "fire"}
})");

// A failed open is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value; the caller then goes on with an empty set.
IconSet openFake(const FakePackage& p) {
    std::string error;
    auto set = IconSet::open(p.folder, "@iconify-json/game-icons", &error);
    EXPECT_TRUE(set) << error;
    return set ? std::move(*set) : IconSet{};
}

TEST(ArtIcons, ChoosesACardsIconByTableKeywordOrRealm) {
    FakePackage package;
    const IconSet icons = openFake(package);
    const ArtIcons art(kTables, icons);
    // Each case fits one step of cardIcon's search. "Many Blazes" is found only after the s is cut
    // ("blaze" gives fire), and "Grim Skull" gives the alias's own name, not that of its parent.
    const struct Case {
        const char* name;
        std::string image, card, realm, icon;
        bool logged;
    } cases[] = {
        {"the table wins over words", "ally_nemean_lion", "Nemean Skeleton", "Shadow", "lion", false},
        {"a keyword of the name", "ally_x", "Old Bones", "Shadow", "skeleton", false},
        {"a keyword in the plural", "ally_x", "Many Blazes", "Shadow", "fire", false},
        {"the last word of the name that names an icon", "ally_x", "Lion of the Crossed Skeleton", "Shadow", "skeleton", false},
        {"an alias of the package", "ally_x", "Grim Skull", "Shadow", "skull", false},
        {"a word of the image when the name has none", "ally_proud_lion", "Aurelio", "Shadow", "lion", false},
        {"nothing fits: the realm's default", "ally_zzyx", "Zzyx Vorth", "Shadow", "death-skull", true},
        {"nothing fits in an unknown realm: the neutral default", "ally_zzyx", "Zzyx Vorth", "Glass", "crossed-swords", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        EXPECT_EQ(art.cardIcon(c.image, c.card, c.realm, log), c.icon);
        // ASSERT, not EXPECT, because log[0] is read below and must exist.
        ASSERT_EQ(log.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(log[0].find("'" + c.image + "'"), std::string::npos) << log[0];
            EXPECT_NE(log[0].find("'" + c.icon + "'"), std::string::npos) << log[0];
        }
    }
}

TEST(ArtIcons, RefusesATableNamingAnIconThePackageLacks) {
    FakePackage package;
    const IconSet icons = openFake(package);
    const struct Case {
        const char* name;
        const char* patch;
        const char* error;
    } cases[] = {
        {"a card", R"({"cards": {"ally_a": "no-such-icon"}})", "'no-such-icon'"},
        {"a realm", R"({"realms": {"Neutral": {"icon": "nope", "light": [1, 2, 3], "dark": [1, 2, 3]}}})", "'nope'"},
        {"the stand-in", R"({"standIn": "gone"})", "'gone'"},
        {"no neutral realm", R"({"realms": {"Neutral": null}})", "\"Neutral\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json tables = kTables;
        // A merge patch replaces only the keys it names and removes those set to null, so each
        // case breaks one thing; "Neutral": null takes the realm out and leaves Shadow.
        tables.merge_patch(json::parse(c.patch));
        // A try block instead of EXPECT_THROW, so that the message can be checked too. An
        // exception of another type is not caught here and fails the test.
        try {
            ArtIcons art(tables, icons);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(IconSet, DrawsAnIconInItsInkOnAClearGround) {
    FakePackage package;
    const IconSet icons = openFake(package);
    EXPECT_EQ(icons.version(), "1.2.4");
    EXPECT_EQ(icons.licence(), "CC-BY-3.0");
    const auto half = icons.render("half", 32, {200, 40, 20, 255});
    ASSERT_TRUE(half);
    ASSERT_EQ(half->width(), 32);
    // At 32 pixels the icon's edge falls at x = 16 (256 of 512), so columns 4 and 28 lie well
    // inside the inked and the clear half, away from any smoothing at the edge.
    const Colour left = half->at(4, 16), right = half->at(28, 16);
    EXPECT_EQ(left.a, 255);
    EXPECT_EQ(left.r, 200);
    EXPECT_EQ(left.g, 40);
    EXPECT_EQ(left.b, 20);
    EXPECT_EQ(right.a, 0);
    EXPECT_FALSE(icons.render("no-such-icon", 32, {}));
}

TEST(IconSet, AMissingOrBrokenPackageNamesItselfAndTheSetupScript) {
    const struct Case {
        const char* name;
        const char* icons;  // nullptr: no icons.json
        const char* what;
    } cases[] = {
        {"not installed", nullptr, "is not installed"},
        {"icons.json cut short", R"({"icons": {"a": )", "is broken"},
        {"no icons", R"({"icons": {}})", "is broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePackage package;
        // package.json stays in place, so the cases differ only in icons.json: absent, not
        // parseable, or valid JSON without a single icon.
        std::filesystem::remove(package.folder / "icons.json");
        if (c.icons)
            std::ofstream(package.folder / "icons.json") << c.icons;
        std::string error;
        EXPECT_FALSE(IconSet::open(package.folder, "@iconify-json/game-icons", &error));
        EXPECT_NE(error.find("icon package '@iconify-json/game-icons' " + std::string(c.what)), std::string::npos) << error;
        EXPECT_NE(error.find("scripts/setup"), std::string::npos) << error;
        EXPECT_NE(error.find("npm"), std::string::npos) << error;
    }
}

// The asset build itself stops on a missing package: no set with holes.
TEST(AssetSet, FailsWithoutItsIconPackage) {
    FakePackage empty;
    std::filesystem::remove_all(empty.folder);
    std::string error;
    const std::filesystem::path repo = QM_SOURCE_DIR;
    // The package is opened before any content file is read, so the error is about the icons
    // whatever the content folder holds.
    EXPECT_FALSE(buildAssetSet(repo / "assets/sample_set.json", repo / "content", &error, {}, empty.path));
    EXPECT_NE(error.find("icon package '@iconify-json/game-icons' is not installed"), std::string::npos) << error;
    EXPECT_NE(error.find("run scripts/setup"), std::string::npos) << error;
}

}  // namespace
}  // namespace qm::assets_tool
