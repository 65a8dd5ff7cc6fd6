/*
 * Calls runUiTool in-process with argument lists and checks the exit code, the messages and the
 * files it leaves in a temporary folder. The first two tests read the tree dumps for names, texts,
 * sprites and colours, and the first also decodes the PNGs. Two more cover failure: code 1 for a
 * card or folder that cannot be had, 2 for arguments that do not parse. The last runs no command:
 * it compares the names the views ask for with the built asset catalogue.
 */
#include "ui_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/asset_catalog.h"
#include "engine/assets/catalog_index.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "ui/card_view_templates.h"
#include "ui/tooltip_templates.h"

namespace qm::tools {
namespace {

struct TempDir : platform::TempFolder {
    TempDir() : TempFolder("qm-ui") {}
};

// Binary mode keeps PNG bytes unchanged for the decoder. A file that cannot be opened gives an
// empty string, so a check that a text is absent means something only once the file is known to
// exist.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// True when the picture has at least two colours.
bool hasTwoColours(const std::filesystem::path& png) {
    const auto image = platform::decodeImage(readFile(png));
    // Eight bytes are two RGBA pixels. With fewer there is nothing to compare, and a picture that
    // does not decode counts as blank too.
    if (!image || image->rgba.size() < 8)
        return false;
    // Starts at the second pixel and compares its four bytes with the first pixel's. The bound i +
    // 3 keeps the last comparison inside the buffer: with 8 bytes, i = 4 is read and i = 8 ends
    // the loop.
    for (std::size_t i = 4; i + 3 < image->rgba.size(); i += 4)
        if (!std::equal(image->rgba.begin(), image->rgba.begin() + 4, image->rgba.begin() + i))
            return true;
    return false;
}

TEST(QuillmoorUi, EveryKindOfCardInEverySizeGivesAPictureAndADump) {
    TempDir out;
    const char* cards[] = {"ally_risen_skeleton", "spell_thunderbolt", "champion_oren",
                           "equipment_poison_fangs", "relic_ember_lantern"};
    for (const char* card : cards) {
        SCOPED_TRACE(card);
        // One run writes all eight pairs for the card, two families by four sizes, so the loops
        // below only read.
        const auto r = runUiTool({"cards", "--card", card, "--out", out.path.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const char* family : {"book", "battle"})
            for (const char* size : {"small", "normal", "large", "simple"}) {
                const auto stem = out.path / (std::string(card) + "-" + family + "-" + size);
                SCOPED_TRACE(stem.string());
                // A missing picture ends the whole test here, while the content checks below are
                // expectations and let the other sizes report as well.
                ASSERT_TRUE(std::filesystem::exists(stem.string() + ".png"));
                EXPECT_TRUE(hasTwoColours(stem.string() + ".png"));
                const std::string dump = readFile(stem.string() + ".txt");
                // The art sheet's sprite "main", shown in white once loaded.
                EXPECT_NE(dump.find("/Image rect="), std::string::npos);
                EXPECT_NE(dump.find("sprite=main color=#FFFFFFFF"), std::string::npos)
                    << "the card's art has loaded:\n"
                    << dump;
                EXPECT_NE(dump.find("/Top/ManaCost"), std::string::npos);
            }
    }
    const std::string allyBook = readFile(out.path / "ally_risen_skeleton-book-small.txt");
    EXPECT_NE(allyBook.find("Risen Skeleton Core"), std::string::npos);
    // Needed before the next check, which would also pass if the dump had no title at all.
    // Together they require a title whose rect does not begin with 0.
    EXPECT_NE(allyBook.find("Title rect="), std::string::npos);
    EXPECT_EQ(allyBook.find("Title rect=(0"), std::string::npos);
    EXPECT_NE(allyBook.find("text=\"Risen Skeleton\""), std::string::npos) << allyBook;
    EXPECT_NE(allyBook.find("sprite=card_realm_shadow_small"), std::string::npos);
    EXPECT_NE(allyBook.find("sprite=rarity_stars_1_small"), std::string::npos);
    // The loop has already asserted that this card's files were made, so the missing stats box is
    // not just an empty read.
    const std::string spellBattle = readFile(out.path / "spell_thunderbolt-battle-normal.txt");
    EXPECT_EQ(spellBattle.find("/Attack"), std::string::npos) << "a spell has no stats box";
}

TEST(QuillmoorUi, BattleCardSettersShowInTheDump) {
    TempDir out;
    // The values are picked so that the setters leave distinct traces: strength 3 and mana 4 lie
    // above the printed 1, and health 12345 lies below its maximum of 20000 and is long enough to
    // be shortened to "12 K".
    const auto r =
        runUiTool({"battle-card", "--card", "ally_risen_skeleton", "--out", out.path.string(),
                   "--strength", "3", "--health", "12345", "--max-health", "20000", "--shield", "2",
                   "--mana", "4", "--layer", "150", "--highlight", "flat"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readFile(out.path / "ally_risen_skeleton-battle-small.txt");
    // Strength above the printed 1: greenTextColor (0, 0.988, 1).
    EXPECT_NE(dump.find("text=\"3\" color=#00FCFFFF"), std::string::npos) << dump;
    // Health below its maximum: belowValueRedColor (1, 0.49, 0).
    EXPECT_NE(dump.find("text=\"12 K\" color=#FF7E00FF"), std::string::npos) << dump;
    // Cost above the printed 1: redTextColor on the thick label.
    EXPECT_NE(dump.find("ManaCostThick rect="), std::string::npos) << dump;
    EXPECT_NE(dump.find("/ShieldIcon"), std::string::npos);
    EXPECT_NE(dump.find("order=148"), std::string::npos) << "the art canvas at the layer - 2";
    // The word given to --highlight shows up in the object's name, here the flat one for a minion.
    EXPECT_NE(dump.find("/HighlightOver/highlight_card_flat_over_minion"), std::string::npos)
        << dump;
}

TEST(QuillmoorUi, UnknownCardsAndBadArgumentsFail) {
    TempDir out;
    // The arguments are well formed, so an unknown card is a failed job (1). Leaving out --card,
    // as the next call does, is a usage error (2).
    EXPECT_EQ(runUiTool({"cards", "--card", "nope", "--out", out.path.string()}).exitCode, 1);
    EXPECT_EQ(runUiTool({"battle-card", "--out", out.path.string()}).exitCode, 2);
    EXPECT_EQ(
        runUiTool({"battle-card", "--card", "x", "--out", "o", "--highlight", "neon"}).exitCode, 2);
    EXPECT_EQ(runUiTool({"--help"}).exitCode, 0);
}

TEST(QuillmoorUi, AnOutputFolderThatCannotBeMadeIsNamedWithTheSystemsReason) {
    TempDir out;
    // A plain file stands where a parent folder is needed, so making "a file/shots" fails with the
    // system's "Not a directory".
    const auto file = out.path / "a file";
    std::ofstream(file) << "x";
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::string below = (file / "shots").string();
    // Both subcommands have to report the folder in the same words and print nothing on standard
    // output.
    for (const Case& c : {Case{"cards", {"cards", "--card", "ch1", "--out", below}},
                          Case{"battle-card", {"battle-card", "--card", "ch1", "--out", below}}}) {
        SCOPED_TRACE(c.name);
        const UiToolResult r = runUiTool(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("cannot make " + below + ": Not a directory"), std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The blocking file must keep its one byte and stay the sole entry of the folder.
    EXPECT_EQ(readFile(file), "x");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(out.path))
        ++entries;
    EXPECT_EQ(entries, 1u) << "nothing written beside the file";
}

TEST(QuillmoorUi, TheSampleSetHoldsEveryArtAndTemplateTheViewsName) {
    const auto index = engine::parseCatalogIndex(
        readFile(std::filesystem::path(QM_ASSETS_BUILT) / "catalog.json"), "catalog.json");
    // A set, because the checks below ask for membership and do not care about order or repeats.
    std::set<std::string> addresses;
    for (const auto& e : index.entries)
        addresses.insert(e.address);
    for (const auto& name : cardViewArtNames())
        EXPECT_TRUE(addresses.contains(name)) << name;
    for (const auto& name : cardDetailSpriteNames())
        EXPECT_TRUE(addresses.contains(name)) << name;
    // Template names listed by hand, beside the two lists the view code supplies above. A new
    // template that the views load by name belongs here too.
    for (const char* t : {"CardFactory", "CardBattle SMALL", "highlight_card_flat_under",
                          "rarity_vfx_5", "StatusIcon LARGE", "TooltipCoreUI", "HintKeyword",
                          "IconTextFactory", "ToolTipTitle"})
        EXPECT_TRUE(addresses.contains(t)) << t;
}

}  // namespace
}  // namespace qm::tools
