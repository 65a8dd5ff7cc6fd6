// The helpers picture, the language choice played through, and the ratio answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/text/utf8.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "render/free_type_fonts.h"
#include "render/label_ink.h"
#include "ui/localization/language_select.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

// Binary mode keeps the PNG bytes as they are. A file that can't be opened gives an empty string,
// with no error of its own, so a missing picture or dump first shows in the expectations made on
// the content.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An empty optional means that runWidgetCommand does not know the word. That is recorded as a
// failure here and a default result goes back, so the caller can read its fields without a check.
UiToolResult run(std::vector<std::string> args) {
    auto r = runWidgetCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

TEST(HelpersCommands, ThePictureShowsEveryHelper) {
    platform::TempFolder out("qm-helpers");
    const auto r = run({"helpers", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto image = platform::decodeImage(readFile(out.path / "helpers.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    const std::string dump = readFile(out.path / "helpers.txt");
    // The second tile is the selected one and is drawn 1.12 times larger about its centre: 180x130
    // becomes 201.6x145.6, and with the centre at (820,580) the corner lands on 820-100.8=719.2
    // and 580-72.8=507.2. The literal of Français is cut before "ais" because a hex escape runs on
    // over hex digits and would swallow the "a".
    for (const char* expected :
         {"Helpers/GradientText", "Helpers/GradientImage", "Helpers/ArtTile0/Frame/Art",
          "Helpers/ArtTile1 rect=(719.2,507.2,201.6,145.6) layer=\"Default\" order=100",
          "Helpers/ArtTile2", "Helpers/Grid/Cell4", "sprite=gold_big", "sprite=emeralds_big",
          "sprite=shards_big", "sprite=craftingessence_big", "Item 3: Fran\xC3\xA7" "ais",
          "text=\"English\""})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    // An unselected tile keeps its plain 180x130 rect, so this looks for that rect together with
    // the order of a selected one.
    EXPECT_EQ(dump.find("ArtTile0 rect=(530,515,180,130) layer=\"Default\" order=100"),
              std::string::npos)
        << "only the second tile is selected";
}

TEST(HelpersCommands, TheLanguageChoicePlaysThroughThePopup) {
    // The strings in has may stand anywhere in the output, in whatever order. Where the order
    // matters, the lines are joined into one string, as with answer, sent and reset in the
    // confirmed case.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> has;
        std::vector<std::string> hasNot;
    };
    // The picks below depend on these positions: 3 is Français, 4 is Korean, and 9 lies beyond the
    // last entry, 6. A new language shifts them.
    const std::string options =
        "options: 0=Deutsch 1=English 2=Espa\xC3\xB1ol 3=Fran\xC3\xA7" "ais "
        "4=\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 5=Portugu\xC3\xAAs "
        "6=P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\n";
    const Case cases[] = {
        {.name = "opened with Korean: selected, no popup",
         .args = {"languages", "--current", "Korean"},
         .has = {options, "list: 4 \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4\n", "popups: 0\n"},
         .hasNot = {"popup title"}},
        {.name = "a cancelled pick keeps the list on it and stores nothing",
         .args = {"languages", "--pick", "3", "--cancel"},
         .has = {"popup title confirm_change_language_title: Change language\n",
                 "popup body confirm_change_language_body: Restart the game in Fran\xC3\xA7" "ais?\n",
                 "popup yes button_restart: Restart\n", "popup no button_cancel: Cancel\n",
                 "answer: cancel\n", "list: 3 Fran\xC3\xA7" "ais\n", "stored: Language=(none)\n"},
         .hasNot = {"reset:", "sent:"}},
        {.name = "a confirmed pick stores it, sends the device and resets hard",
         .args = {"languages", "--pick", "3", "--confirm"},
         .has = {"answer: confirm\nsent: client device\nreset: hard\n",
                 "stored: Language=French\n"},
         .hasNot = {}},
        {.name = "an index outside the list",
         .args = {"languages", "--pick", "9", "--confirm"},
         .has = {"pick: 9 is outside the list: ignored\n", "stored: Language=(none)\n"},
         .hasNot = {"popup title", "answer:"}},
    };
    // The cases run one after another in the same process, so a language or hook left behind by
    // one run would show up in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = run(c.args);
        // A failed ASSERT leaves the whole test, so the cases after it are not played.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const auto& s : c.has)
            EXPECT_NE(r.out.find(s), std::string::npos) << s << "\n" << r.out;
        for (const auto& s : c.hasNot)
            EXPECT_EQ(r.out.find(s), std::string::npos) << s << "\n" << r.out;
    }
}

// The helpers picture's open language list: each language's own name inks only its own line,
// glyph by glyph (labels measured as drawn), and every glyph is a face's own, not the box.
TEST(HelpersCommands, EveryLanguageOfTheListDrawsItsOwnNameWithRealGlyphs) {
    const auto& fonts = render::FreeTypeFonts::system();
    // Declared before the engine, so it is destroyed after it and outlives the labels.
    DrawnFontMetrics metrics;
    engine::Engine engine;
    engine.useManualClock();
    engine::Screen::setSize(1280, 720);
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1280.f, 720.f});
    engine::Dropdown* list = engine::UiFactory::dropdown("LanguageList", canvas, {});
    engine::UiFactory::place(list->gameObject(), {0.f, 200.f}, {300.f, 40.f});
    // Nothing else here gives the list its entries: the dropdown is made bare, and the steps after
    // this line give the component time to fill it before show() opens it.
    list->gameObject().addComponent<LanguageSelect>();
    for (int i = 0; i < 5; ++i)
        engine.step(0.05);
    list->show();
    for (int i = 0; i < 5; ++i)
        engine.step(0.05);
    // Collected after the list is open and has had its frames; the labels of the entries would be
    // missing from an earlier collection.
    std::vector<engine::Text*> labels;
    for (engine::Text* t : canvas->getComponentsInChildren<engine::Text>())
        labels.push_back(t);
    for (const LanguageData& entry : LanguageSelect::languageList()) {
        const std::string& name = entry.languagesName;
        SCOPED_TRACE(name);
        // The walk goes by code points, not bytes: the ç of Français is the two bytes C3 A7,
        // decoded as U+00E7 with length 2. The header has no increment, so the decoded length is
        // what moves it on.
        for (std::size_t at = 0; at < name.size();) {
            const auto d = engine::utf8::decode(name, at);
            // Glyph index 0 is the font's missing-glyph box, so a nonzero index means that the
            // resolved face has the character.
            EXPECT_NE(fonts.resolve(d.codePoint, false, false).index, 0u)
                << "U+" << std::hex << static_cast<unsigned>(d.codePoint);
            at += d.length;
        }
        engine::Text* label = nullptr;
        // The name may stand in more than one label. Inactive ones are passed over, and among
        // active ones the last found is kept.
        for (engine::Text* t : labels)
            if (t->text() == name && t->gameObject().activeInHierarchy())
                label = t;
        ASSERT_NE(label, nullptr) << "the open list shows the name";
        // The size given here must match the screen size set above. One line, with ink on it,
        // means that the name neither wrapped nor came out blank.
        const render::LabelInk ink = render::checkLabelInk(engine, *label, 1280, 720);
        EXPECT_EQ(ink.lines, 1);
        EXPECT_EQ(ink.linesWithInk, 1);
        for (const std::string& problem : ink.problems)
            ADD_FAILURE() << problem;
    }
}

TEST(HelpersCommands, RatioAnswersAndBadArguments) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    };
    // 16:9 is about 1.7778, so 1775x1000 falls just short of it and still counts, while 1.70 does
    // not. The zero height is turned down by the option's range of 1 to 100000, before a ratio is
    // computed. The usage errors share exit code 2 and leave the normal output empty.
    const Case cases[] = {
        {.name = "1.775 counts", .args = {"ratio", "1775", "1000"}, .exitCode = 0,
         .out = "aspect: 1.7750\n16:9 or wider: yes\nresolution: 16_9\n"},
        {.name = "1.70 does not", .args = {"ratio", "1700", "1000"}, .exitCode = 0,
         .out = "aspect: 1.7000\n16:9 or wider: no\nresolution: 4_3\n"},
        {.name = "2.1 is wider", .args = {"ratio", "2100", "1000"}, .exitCode = 0,
         .out = "aspect: 2.1000\n16:9 or wider: yes\nresolution: 16_9\n"},
        {.name = "a zero height", .args = {"ratio", "1000", "0"}, .exitCode = 2, .out = ""},
        {.name = "one number", .args = {"ratio", "1000"}, .exitCode = 2, .out = ""},
        {.name = "an unknown language", .args = {"languages", "--current", "Klingon"},
         .exitCode = 2, .out = ""},
        {.name = "an answer without a pick", .args = {"languages", "--confirm"}, .exitCode = 2,
         .out = ""},
        {.name = "both answers", .args = {"languages", "--pick", "1", "--confirm", "--cancel"},
         .exitCode = 2, .out = ""},
        {.name = "helpers without a folder", .args = {"helpers"}, .exitCode = 2, .out = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // Compared whole, unlike the language cases, so an extra line fails too.
        EXPECT_EQ(r.out, c.out);
    }
}

}  // namespace
}  // namespace qm::tools
