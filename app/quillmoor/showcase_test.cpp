// The showcase screen driven by input scripts, in process and through the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_catalog.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "input_script.h"
#include "showcase.h"

namespace qm::showcase {
namespace {

using namespace engine;

// The dump line of an object, or "" when it is not shown.
std::string lineOf(const std::string& dump, const std::string& path) {
    // The space after the path keeps longer paths out: looking for a row named "Row 1" does not
    // stop at "Row 10", nor "Canvas/List" at its own children.
    std::size_t at = 0;
    while ((at = dump.find(path + " ", at)) != std::string::npos) {
        // Only a match at the start of a line is the object's own entry; the path may also occur
        // inside another line. On a last line without a newline the length overshoots, and substr
        // cuts it at the end of the dump.
        if (at == 0 || dump[at - 1] == '\n')
            return dump.substr(at, dump.find('\n', at) - at);
        // Moves past the rejected match; without this find would return the same place for ever.
        ++at;
    }
    return "";
}

// A fresh engine and screen for each run, so counts and values from one case do not reach the
// next. The engine must exist before build(), which works on the current engine's scene.
struct ShowcaseRun {
    Engine engine;
    ShowcaseRun() {
        engine.useManualClock();
        build();
    }
    // Events for frame f are fed before the step that plays frame f, with frames counted from 1.
    // Events later than the last frame are never fed, so a case needs at least as many frames as
    // its last event.
    std::string run(std::string_view scriptText, int frames) {
        const InputScript script = InputScript::parse(scriptText);
        // A mistake in a test's own script shows here, and not only as a control that failed to
        // react.
        EXPECT_EQ(script.errors, std::vector<std::string>{});
        UiDriver driver(engine, 1.0 / 60.0);
        for (int f = 1; f <= frames; ++f) {
            script.feed(f, driver);
            driver.step();
        }
        return TreeDump::dump(engine);
    }
};

TEST(Showcase, ScriptsDriveEveryControl) {
    struct Case {
        const char* name;
        const char* script;
        int frames;
        const char* path;
        const char* expected;  // part of that object's line
    };
    // Each case runs on for at least one frame after its last event. The drag ends at x 1200, well
    // past the slider's right end at 960 - 400 + 150 = 710, so the volume stops at 100. The typed
    // "x" is taken back by Backspace, which leaves the accented letter, two bytes in the expected
    // text. The quality case opens the drop-down first, because the item it aims at has a path
    // only while the list is open.
    const Case cases[] = {
        {.name = "two clicks count",
         .script = R"({"frame":2,"pointer":"move","target":"Canvas/Count"}
{"frame":3,"pointer":"down"}
{"frame":4,"pointer":"up"}
{"frame":5,"pointer":"down"}
{"frame":6,"pointer":"up"})",
         .frames = 7,
         .path = "Canvas/Count/Text",
         .expected = "text=\"Clicks: 2\""},
        {.name = "a tap turns the sound off",
         .script = R"({"frame":2,"touch":"down","finger":0,"target":"Canvas/Sound"}
{"frame":3,"touch":"up","finger":0})",
         .frames = 4,
         .path = "Canvas/Sound",
         .expected = "on=false"},
        {.name = "the volume follows a drag to the right end",
         .script = R"({"frame":2,"pointer":"move","target":"Canvas/Volume"}
{"frame":3,"pointer":"down"}
{"frame":4,"pointer":"move","x":1200,"y":640}
{"frame":5,"pointer":"up"})",
         .frames = 6,
         .path = "Canvas/VolumeLabel",
         .expected = "text=\"Volume: 100\""},
        {.name = "a name typed and submitted greets",
         .script = R"({"frame":2,"pointer":"move","target":"Canvas/Name"}
{"frame":3,"pointer":"down"}
{"frame":4,"pointer":"up"}
{"frame":5,"text":"Ad\u00e1x"}
{"frame":6,"key":"Backspace"}
{"frame":8,"key":"Return"})",
         .frames = 10,
         .path = "Canvas/Greeting",
         .expected = "text=\"Hello, Ad\xC3\xA1\""},
        {.name = "the wheel scrolls the list",
         .script = R"({"frame":2,"pointer":"move","target":"Canvas/List"}
{"frame":3,"wheel":-30})",
         .frames = 5,
         .path = "Canvas/List",
         .expected = "value=(0,0.95)"},
        {.name = "a quality is chosen from the list",
         .script = R"({"frame":2,"pointer":"move","target":"Canvas/Quality"}
{"frame":3,"pointer":"down"}
{"frame":4,"pointer":"up"}
{"frame":6,"pointer":"move","target":"Canvas/Quality/Dropdown List/Item 2: High"}
{"frame":7,"pointer":"down"}
{"frame":8,"pointer":"up"})",
         .frames = 10,
         .path = "Canvas/Quality",
         .expected = "value=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowcaseRun run;
        const std::string dump = run.run(c.script, c.frames);
        // A missing object gives an empty line, which holds no expected text, so it fails here
        // too.
        EXPECT_NE(lineOf(dump, c.path).find(c.expected), std::string::npos) << lineOf(dump, c.path);
    }
}

TEST(Showcase, ButtonsAndTheClickComeFromTheAssetCatalogue) {
    Engine engine;
    engine.useManualClock();
    AudioSystem audio;  // the null backend
    // Installed before the screen is built and the click is played; the system is only pointed to,
    // so it stays a local of this test.
    AudioSystem::install(&audio);
    AssetCatalog catalog(CatalogOptions{.folder = QM_ASSETS_BUILT});
    build(&catalog);
    // The pointer goes down in frame 4, which leaves frames for the clip to arrive; an earlier
    // click would count in silence.
    const InputScript script = InputScript::parse(R"({"frame":3,"pointer":"move","target":"Canvas/Count"}
{"frame":4,"pointer":"down"}
{"frame":5,"pointer":"up"})");
    UiDriver driver(engine, 1.0 / 60.0);
    for (int f = 1; f <= 6; ++f) {
        script.feed(f, driver);
        driver.step();
    }
    const std::string dump = TreeDump::dump(engine);
    EXPECT_NE(lineOf(dump, kCount).find("sprite=button_primary"), std::string::npos) << lineOf(dump, kCount);
    // A row deep inside the scroll view shows that the whole canvas was searched, not just its
    // direct children.
    EXPECT_NE(lineOf(dump, "Canvas/List/Viewport/Content/Row 1").find("sprite=button_primary"),
              std::string::npos);
    // Stops the test here when nothing was played, since the next line reads through the pointer.
    ASSERT_NE(Recorder::current().last("sound played"), nullptr);
    EXPECT_EQ(Recorder::current().last("sound played")->payload, kClickSound);
    // One click, one sound.
    EXPECT_EQ(Recorder::current().count("sound played"), 1u);
    // Takes the pointer back before the local audio system goes out of scope.
    AudioSystem::install(nullptr);
}

TEST(Showcase, AClickPlaysTheHitAndBurstsSparkles) {
    Engine engine;
    engine.useManualClock();
    build();
    // Steps of 0.125 s are exact in binary, and four of them make the hit's 0.5 s without
    // rounding.
    UiDriver driver(engine, 0.125);
    driver.step();
    driver.click(kCount);
    // The click lands in the third frame of the click; the hit is 0.5 s long.
    const std::string justAfter = TreeDump::dump(engine);
    EXPECT_NE(lineOf(justAfter, kSparkles).find("particles=10"), std::string::npos)
        << lineOf(justAfter, kSparkles);
    // The hit has begun but its end event has not come, so nothing is counted yet.
    EXPECT_NE(lineOf(justAfter, kBadge).find("text=\"Hits: 0\""), std::string::npos);
    // Another 0.5 s covers both the rest of the hit and the whole life of the sparkles.
    driver.step(4);
    const std::string later = TreeDump::dump(engine);
    EXPECT_NE(lineOf(later, kBadge).find("text=\"Hits: 1\""), std::string::npos)
        << lineOf(later, kBadge);
    EXPECT_NE(lineOf(later, kSparkles).find("particles=0"), std::string::npos)
        << lineOf(later, kSparkles);
}

TEST(Showcase, TheProgressTweenFillsAndEmptiesEveryTwoSeconds) {
    Engine engine;
    engine.useManualClock();
    build();
    // Four steps of 0.25 s make 1 s, half of the 2 s fill, and with linear easing that is 50 per
    // cent.
    UiDriver driver(engine, 0.25);
    driver.step(4);  // started between frames, it steps from the first frame: 1 s by the fourth
    EXPECT_NE(lineOf(TreeDump::dump(engine), kProgress).find("text=\"Progress: 50\""),
              std::string::npos)
        << lineOf(TreeDump::dump(engine), kProgress);
    driver.step(8);  // up to full at 2 s, half-way back at 3 s
    EXPECT_NE(lineOf(TreeDump::dump(engine), kProgress).find("text=\"Progress: 50\""),
              std::string::npos)
        << "on its way back";
}

// The expected rectangle can be worked out by hand. Left: 960 + 400 - 200 + 4 = 1164. Width: 400
// less 4 on both sides, 392. Bottom of row 2: 790 less padding 4, row 50, gap 4 and row 50, which
// is 682.
TEST(Showcase, TheListHasTwentyRowsInLayout) {
    ShowcaseRun run;
    // An empty script has no events and no errors; the run only steps the frames.
    const std::string dump = run.run("", 2);
    for (int i = 1; i <= 20; ++i)
        EXPECT_NE(lineOf(dump, "Canvas/List/Viewport/Content/Row " + std::to_string(i)), "") << i;
    // The list's top is at 540 + 250; rows are 50 high, 4 apart, below 4 of padding.
    EXPECT_NE(lineOf(dump, "Canvas/List/Viewport/Content/Row 2").find("rect=(1164,682,392,50)"),
              std::string::npos)
        << lineOf(dump, "Canvas/List/Viewport/Content/Row 2");
}

TEST(InputScript, BadLinesAreReportedAndSkipped) {
    struct Case {
        const char* name;
        const char* line;
        const char* error;  // empty: read
    };
    const Case cases[] = {
        {.name = "a pointer move",
         .line = R"({"frame":1,"pointer":"move","x":1,"y":2})",
         .error = ""},
        {.name = "a comment", .line = "# nothing", .error = ""},
        {.name = "broken JSON", .line = "{\"frame\":", .error = "line 1: not valid JSON"},
        {.name = "no frame",
         .line = R"({"text":"a"})",
         .error = "line 1: \"frame\" must be a whole number from 1"},
        {.name = "frame zero",
         .line = R"({"frame":0,"text":"a"})",
         .error = "line 1: \"frame\" must be a whole number from 1"},
        {.name = "an unknown key",
         .line = R"({"frame":1,"key":"Hyper"})",
         .error = "line 1: unknown \"key\""},
        {.name = "a NaN-free position",
         .line = R"({"frame":1,"pointer":"move","x":"a","y":2})",
         .error = "line 1: \"x\" and \"y\" must be numbers"},
        {.name = "a touch without a place",
         .line = R"({"frame":1,"touch":"down"})",
         .error = "line 1: a touch down or move needs \"x\" and \"y\" or a \"target\""},
        {.name = "nothing to do",
         .line = R"({"frame":1})",
         .error = "line 1: no pointer, touch, key, text or wheel"},
        {.name = "a bad button",
         .line = R"({"frame":1,"pointer":"down","button":7})",
         .error = "line 1: \"button\" must be 0, 1 or 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript s = InputScript::parse(c.line);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(s.errors.empty());
        } else {
            // The count must hold before the first error is read, or the next line would index an
            // empty list.
            ASSERT_EQ(s.errors.size(), 1u);
            EXPECT_EQ(s.errors[0], c.error);
            // A rejected line leaves no half-read event behind.
            EXPECT_TRUE(s.events.empty());
        }
    }
}

// Goes through the real executable, so option parsing, the script file and the printed dump are
// covered together. The broken second line must be reported while the lines around it still make
// the click.
TEST(QuillmoorProgram, RunsTheShowcaseHeadlessAndDumpsItsTree) {
    const auto script = std::filesystem::temp_directory_path() / "quillmoor_showcase_input.jsonl";
    {
        // The block closes the stream, which puts the whole script on disk before the program
        // opens it.
        std::ofstream out(script);
        out << R"({"frame":2,"pointer":"move","target":"Canvas/Count"})"
               "\n"
            << "not json\n"
            << R"({"frame":3,"pointer":"down"})"
               "\n"
            << R"({"frame":4,"pointer":"up"})"
               "\n";
    }
    // The error stream is joined to the output because popen reads only the latter. Five frames
    // leave one after the release in frame 4.
    const std::string command = std::string(QM_QUILLMOOR_EXE) +
                                " --showcase --headless --frames 5 --dt 0.02 --input " + script.string() +
                                " --dump 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer;
    // Reads until the program closes its end. Waiting for it first could hang both sides once the
    // pipe is full.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    // Zero means a normal exit with code 0, so a bad script line does not make the run a failure.
    EXPECT_EQ(pclose(pipe), 0);
    std::filesystem::remove(script);
    EXPECT_NE(output.find("Canvas/Count/Text rect="), std::string::npos) << output;
    EXPECT_NE(output.find("text=\"Clicks: 1\""), std::string::npos) << output;
    EXPECT_NE(output.find("line 2: not valid JSON"), std::string::npos) << output;
}

}  // namespace
}  // namespace qm::showcase
