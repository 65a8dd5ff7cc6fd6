// The dialog pictures and card pictures drawn through the tool: the whole client against the
// local server for the dialogs, the card stage for the cards.
#include <gtest/gtest.h>

#include <cctype>

#include "dialogs_command.h"
#include "export_cards_command.h"
#include "platform/image_codec.h"
#include "engine/engine.h"
#include "platform/test_data_folder.h"
#include "render/label_ink.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::drawn;
using testing::lines;
using testing::readFile;

// The file of the line that starts with `head`, empty when there is none.
std::string fileOf(const std::string& out, const std::string& head) {
    // The match is anchored at the start of the line, so `head` must be the whole opening and the
    // rest is the path. "60 SIGN_UP: not available: ..." does not begin with "60 SIGN_UP 1: " and
    // so yields an empty string.
    for (const auto& line : lines(out))
        if (line.rfind(head, 0) == 0)
            return line.substr(head.size());
    return {};
}

TEST(DialogsCommand, OneFixturesStepsArePicturesOfTheScreen) {
    platform::TempFolder folder("qm-dialogs");
    // The optional is dereferenced unchecked, which holds only because the first argument is
    // "dialogs".
    const auto r = *runDialogsCommand({"dialogs", "--only", "sign_up", "--out",
                                       folder.path.string(), "--timeout", "120"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The index is the fixture's place in the full list, even under --only, so a fixture inserted
    // before this one changes the expected text.
    const std::string file = fileOf(r.out, "60 SIGN_UP 1: ");
    ASSERT_FALSE(file.empty()) << r.out;
    EXPECT_EQ(std::filesystem::path(file).parent_path(), folder.path);
    const auto image = platform::decodeImage(readFile(file));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);
    EXPECT_TRUE(drawn(*image)) << "the sign-up view shows";
    EXPECT_NE(r.out.find("dialogs: 1 pictures, 0 not available"), std::string::npos) << r.out;
}

TEST(DialogsCommand, TheZoomTheLegalNoticeAndThePacksScreenOpen) {
    const struct {
        const char* type;
        const char* head;
    } cases[] = {{"CARD_ZOOM", "13 CARD_ZOOM 1: "},
                 {"LEGAL_NOTICE", "31 LEGAL_NOTICE 1: "},
                 {"PACKS", "40 PACKS 1: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case gets a folder of its own, so a picture left by the case before cannot stand in
        // for a missing one.
        platform::TempFolder folder("qm-dialogs");
        const auto r = *runDialogsCommand(
            {"dialogs", "--only", c.type, "--out", folder.path.string(), "--timeout", "120"});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        const std::string file = fileOf(r.out, c.head);
        ASSERT_FALSE(file.empty()) << r.out;
        const auto image = platform::decodeImage(readFile(file));
        ASSERT_TRUE(image);
        EXPECT_TRUE(drawn(*image));
        EXPECT_NE(r.out.find("dialogs: 1 pictures, 0 not available"), std::string::npos) << r.out;
    }
}

TEST(DialogsCommand, TheWalkPicturesEveryFixtureThatOpensAtTheScreensSize) {
    platform::TempFolder folder("qm-dialogs");
    const auto r = *runDialogsCommand({"dialogs", "--out", folder.path.string(), "--timeout", "600"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // Starting at -1 lets a first index of 0 pass the order check.
    int last = -1, pictures = 0, unavailable = 0;
    for (const auto& line : lines(r.out)) {
        const auto space = line.find(' ');
        // Picture lines begin with their index, so the closing "dialogs: ..." line and check lines
        // are passed over. The empty test must come before line[0] is read, and the cast keeps a
        // negative char out of isdigit, where it would be undefined.
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) ||
            space == std::string::npos)
            continue;
        const int index = std::stoi(line.substr(0, space));
        // Equal indices are allowed because a fixture with several steps prints one line per step,
        // all with the same index.
        EXPECT_GE(index, last) << "in list order: " << line;
        last = index;
        if (line.find(": not available: ") != std::string::npos) {
            ++unavailable;
            continue;
        }
        // The first ": " ends the step's heading, so "60 SIGN_UP 1: /tmp/a.png" gives
        // "/tmp/a.png", and a later ": " inside a path stays in it.
        const std::string file = line.substr(line.find(": ") + 2);
        const auto image = platform::decodeImage(readFile(file));
        ASSERT_TRUE(image) << file;
        EXPECT_EQ(image->width, 1920) << file;
        EXPECT_EQ(image->height, 1080) << file;
        EXPECT_TRUE(drawn(*image)) << file;
        ++pictures;
    }
    // This pins the index of the list's last fixture, so one appended after YES_OR_NO must raise
    // the number.
    EXPECT_EQ(last, 66) << "the walk reaches YES_OR_NO";
    EXPECT_EQ(unavailable, 0) << "every screen of the list is built\n" << r.out;
    // The tool's closing line must agree with the counts taken here line by line, which catches a
    // picture counted but not listed, or the reverse.
    EXPECT_NE(r.out.find("dialogs: " + std::to_string(pictures) + " pictures, " +
                         std::to_string(unavailable) + " not available"),
              std::string::npos)
        << r.out;
}

// Every label of every dialog, and of the main menu it opens over, has its text in the tables,
// and every control gets the click aimed at its centre.
TEST(DialogsCommand, EveryDialogsTextsAreInTheTablesAndItsControlsWithinReach) {
    platform::TempFolder folder("qm-dialogs");
    const auto r = *runDialogsCommand({"dialogs", "--out", folder.path.string(), "--timeout", "600"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The faults are collected into one string so that a failure shows all of them at once, not
    // just the first.
    std::string problems;
    for (const auto& line : lines(r.out))
        if (line.starts_with("missing text: ") || line.starts_with("covered: "))
            problems += line + "\n";
    EXPECT_EQ(problems, "");
    // An absence of fault lines would also be seen if the checks had never run; the closing count
    // shows that they did.
    EXPECT_NE(r.out.find("dialogs: 0 missing texts, 0 covered controls"), std::string::npos)
        << r.out;
}

// Every caption of every dialog picture stands out from what is drawn under it.
TEST(DialogsCommand, EveryCaptionStandsOutFromWhatIsDrawnUnderIt) {
    platform::TempFolder folder("qm-dialogs");
    const auto r = *runDialogsCommand({"dialogs", "--out", folder.path.string(), "--timeout", "600"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string problems;
    // A caption whose contrast could not be measured counts as a problem too, so it cannot pass
    // unnoticed.
    for (const auto& line : lines(r.out))
        if (line.starts_with("low contrast: ") || line.starts_with("contrast not measured: "))
            problems += line + "\n";
    EXPECT_EQ(problems, "");
    EXPECT_NE(r.out.find("dialogs: 0 captions below 3:1"), std::string::npos) << r.out;
}

// Every label of every dialog, and of the main menu below, draws its ink inside its own
// rectangle and over no other label's ink.
TEST(DialogsCommand, EveryLabelsInkStaysInItsRectangleAndOffTheOthers) {
    platform::TempFolder folder("qm-dialogs");
    // The name "text" becomes the prefix of each fault line and part of the closing count, so the
    // two strings looked for below depend on it. The size is read from the engine while the walk
    // runs, since the test has no engine of its own.
    const ScreenCheck check{.name = "text", .run = [](engine::Engine& engine) {
        return render::checkScreenLabels(engine, engine.screen().width(),
                                                  engine.screen().height(), {"Menus/Toast/"});
    }};
    const auto r = *runDialogsCommand({"dialogs", "--out", folder.path.string(), "--timeout", "600"},
                                      check);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string faults;
    // The prefix is tested at the start of the line, so the walk's own "missing text: " lines are
    // not taken for faults of this check.
    for (const auto& line : lines(r.out))
        if (line.starts_with("text: "))
            faults += line + "\n";
    EXPECT_EQ(faults, "");
    EXPECT_NE(r.out.find("dialogs: 0 text faults"), std::string::npos) << r.out;
}

TEST(DialogsCommand, AViewTypeWithoutFixtureIsRefused) {
    platform::TempFolder folder("qm-dialogs");
    // A name that looks like a view type and one that plainly is not are refused alike, with the
    // exit code for bad arguments.
    for (const char* type : {"OPEN_PACK", "nonsense"}) {
        SCOPED_TRACE(type);
        const auto r = *runDialogsCommand({"dialogs", "--only", type, "--out", folder.path.string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("no fixture"), std::string::npos) << r.err;
    }
    // A different command word gives an empty optional, not an error result, so a caller can tell
    // "not mine" from "failed".
    EXPECT_FALSE(runDialogsCommand({"cards"}).has_value());
}

TEST(ExportCardsCommand, OneCardIsAPictureNamedAfterIt) {
    platform::TempFolder folder("qm-export");
    const auto r = *runExportCardsCommand(
        {"export-cards", "--card", "ally_risen_skeleton", "--ext", "jpg", "--out", folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The card is asked for by ID but the file carries its display name, so "ally_risen_skeleton"
    // is written as "Risen Skeleton.jpg".
    const auto file = folder.path / "Risen Skeleton.jpg";
    EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("exported cards to " + folder.path.string()), std::string::npos);
    const std::string bytes = readFile(file);
    ASSERT_GE(bytes.size(), 3u);
    // FF D8 is the marker that opens a JPEG stream, so this shows that --ext changes the encoding
    // and not only the file name.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8") << "JPG data";
    const auto image = platform::decodeImage(bytes);
    ASSERT_TRUE(image);
    EXPECT_TRUE(drawn(*image));

    // An ID that parses but matches no card gives 1, not the 2 of bad arguments.
    const auto unknown = *runExportCardsCommand(
        {"export-cards", "--card", "no_such_card", "--ext", "png", "--out", folder.path.string()});
    EXPECT_EQ(unknown.exitCode, 1);
}

}  // namespace
}  // namespace qm::tools
