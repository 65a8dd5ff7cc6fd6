/*
 * Tests scripts from text to effect: reading steps, pulling in included files, and running the
 * steps against a small UI world. The reading tests call parseScript or readScriptFile and compare
 * the error text and the steps, with no engine involved. The runner tests share a fixture whose
 * options replace the PNG writer and the server connection with lists, so a run is judged by its
 * exit code, its printed lines and those lists. Most error texts are compared whole, so rewording
 * a message in the parser or runner means changing it here too. The last fixture runs the real
 * managers' operations instead of the fixture's own.
 */
#include "modes/script/script_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_test_world.h"
#include "modes/modes_test_fixture.h"
#include "platform/test_data_folder.h"
#include "render/free_type_fonts.h"
#include "render/label_ink.h"

namespace qm {
namespace {

// A bad script must give the exact message and no steps, even when earlier steps were good. In
// "unknown step" the wait at index 0 reads, the jump after it does not, and the result is "step 1:
// ..." with an empty list. Steps are counted from 0.
TEST(ScriptSteps, ReadStepsAndNameTheFirstBadOne) {
    struct Case {
        const char* name;
        const char* script;
        const char* error;  // empty: it reads
    };
    for (const Case c : {
             Case{.name = "every kind", .script = R"js([{"click":"Canvas/Play"},{"key":"Escape"},{"type":"hi"},
                  {"wait":0.5},{"until":"view MAIN"},{"until":"idle"},{"until":"turn 2"},{"op":"A.b","x":1},{"op":"A.b(1, \"t\")"},
                  {"push":{"message":"x"}},{"push":"raw"},{"shot":"menu"},{"rclick":"Canvas/Play"}])js", .error = ""},
             Case{.name = "pointer steps", .script = R"js([{"down":"hand 0"},{"move":"point 3 4"},{"up":"field a 2"},
                  {"tap":"button endTurn"},{"drag":["hand 1","field a 3"]}])js", .error = ""},
             Case{.name = "a drag of one place", .script = R"js([{"drag":["hand 1"]}])js", .error = "step 0: \"drag\" needs two places"},
             Case{.name = "a tap without a place", .script = R"js([{"tap":""}])js", .error = "step 0: \"tap\" needs a text"},
             Case{.name = "not a list", .script = R"js({"wait":1})js", .error = "the script is not a JSON list of steps"},
             Case{.name = "broken", .script = "[{", .error = "the script is not a JSON list of steps"},
             Case{.name = "unknown step", .script = R"js([{"wait":1},{"jump":2}])js", .error = "step 1: unknown step \"jump\""},
             Case{.name = "two keys", .script = R"js([{"wait":1,"key":"A"}])js", .error = "step 0: one key a step"},
             Case{.name = "negative wait", .script = R"js([{"wait":-1}])js", .error = "step 0: \"wait\" needs seconds, 0 or more"},
             Case{.name = "unknown key", .script = R"js([{"key":"Nope"}])js", .error = "step 0: unknown key Nope"},
             Case{.name = "bad until", .script = R"js([{"until":"view"}])js", .error = "step 0: \"until\" takes \"view T\", \"popup T\", \"turn N\" or \"idle\""},
             Case{.name = "until a turn that is no number", .script = R"js([{"until":"turn 2x"}])js", .error = "step 0: \"until\" takes \"view T\", \"popup T\", \"turn N\" or \"idle\""},
             Case{.name = "until a negative turn", .script = R"js([{"until":"turn -1"}])js", .error = "step 0: \"until\" takes \"view T\", \"popup T\", \"turn N\" or \"idle\""},
             Case{.name = "op without class", .script = R"js([{"op":"seek"}])js", .error = "step 0: \"op\" names Class.operation"},
             Case{.name = "op arguments twice", .script = R"js([{"op":"A.b(1)","x":2}])js", .error = "step 0: \"op\" takes its arguments either in parentheses or as members"},
             Case{.name = "op arguments not JSON", .script = R"js([{"op":"A.b(yes)"}])js", .error = "step 0: the arguments in parentheses are not JSON values"},
             Case{.name = "shot outside the folder", .script = R"js([{"shot":"../x"}])js", .error = "step 0: \"shot\" needs a plain file name"},
             Case{.name = "click without path", .script = R"js([{"click":""}])js", .error = "step 0: \"click\" needs a text"},
             Case{.name = "right click without path", .script = R"js([{"rclick":""}])js", .error = "step 0: \"rclick\" needs a text"},
             Case{.name = "push of a number", .script = R"js([{"push":3}])js", .error = "step 0: \"push\" needs a frame (an object or a text)"},
         }) {
        SCOPED_TRACE(c.name);
        const ScriptParse parsed = parseScript(c.script);
        EXPECT_EQ(parsed.error, c.error);
        // Checks both directions at once: with an error text the steps must be empty, without one
        // there must be some. A good script with no steps, "[]", would therefore not fit this
        // table.
        EXPECT_EQ(parsed.steps.empty(), *c.error != '\0');
    }
    // The two ways to give an operation its arguments end in different JSON: values in parentheses
    // become an array in their order, members beside "op" become an object by name. The step's
    // text keeps the operation's name without the parentheses.
    const auto parsed = parseScript(R"js([{"op":"SoloManager.goToSoloView(false)"},{"op":"A.b","x":1}])js");
    ASSERT_EQ(parsed.steps.size(), 2u);
    EXPECT_EQ(parsed.steps[0].text, "SoloManager.goToSoloView");
    EXPECT_EQ(parsed.steps[0].arguments, nlohmann::json::array({false}));
    EXPECT_EQ(parsed.steps[1].arguments, (nlohmann::json{{"x", 1}}));
}

// Script files that include others: each case writes its files, then reads "main.json".
TEST(ScriptSteps, IncludesReadTheirFilesInPlace) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        const char* error;  // empty: it reads
        std::vector<const char*> texts;  // the steps' texts, in order
    };
    // An include is resolved against the folder of the file that holds it. In the nested case
    // parts/outer.json asks for inner.json and must get parts/inner.json; the inner.json beside
    // main.json is a decoy whose step text would show up as "wrong folder". Including one file
    // twice in a row is allowed, giving i, o, i, o; what is refused is a file that leads back to
    // itself, directly or through another. Errors inside a piece carry the whole chain of steps
    // and files.
    const std::vector<Case> cases{
        {.name = "a piece in place",
         .files = {{"main.json", R"js([{"shot":"a"},{"include":"piece.json"},{"shot":"d"}])js"},
                   {"piece.json", R"js([{"shot":"b"},{"key":"Escape"}])js"}},
         .error = "",
         .texts = {"a", "b", "Escape", "d"}},
        {.name = "twice, and nested relative to the including file's folder",
         .files = {{"main.json", R"js([{"include":"parts/outer.json"},{"include":"parts/outer.json"}])js"},
                   {"parts/outer.json", R"js([{"include":"inner.json"},{"shot":"o"}])js"},
                   {"parts/inner.json", R"js([{"shot":"i"}])js"},
                   {"inner.json", R"js([{"shot":"wrong folder"}])js"}},
         .error = "",
         .texts = {"i", "o", "i", "o"}},
        {.name = "an empty piece",
         .files = {{"main.json", R"js([{"include":"empty.json"},{"shot":"a"}])js"}, {"empty.json", "[]"}},
         .error = "",
         .texts = {"a"}},
        {.name = "a bad step inside",
         .files = {{"main.json", R"js([{"shot":"a"},{"include":"piece.json"}])js"},
                   {"piece.json", R"js([{"jump":1}])js"}},
         .error = "step 1: in piece.json: step 0: unknown step \"jump\"",
         .texts = {}},
        {.name = "a missing file",
         .files = {{"main.json", R"js([{"include":"gone.json"}])js"}},
         .error = "step 0: \"include\": cannot read gone.json",
         .texts = {}},
        {.name = "a file above the folder",
         .files = {{"main.json", R"js([{"include":"../main.json"}])js"}},
         .error = "step 0: \"include\" needs a file below the script's folder",
         .texts = {}},
        {.name = "an absolute path",
         .files = {{"main.json", R"js([{"include":"/etc/hostname"}])js"}},
         .error = "step 0: \"include\" needs a file below the script's folder",
         .texts = {}},
        {.name = "no name",
         .files = {{"main.json", R"js([{"include":3}])js"}},
         .error = "step 0: \"include\" needs a file name",
         .texts = {}},
        {.name = "itself",
         .files = {{"main.json", R"js([{"include":"./main.json"}])js"}},
         .error = "step 0: \"include\" of ./main.json: it includes itself",
         .texts = {}},
        {.name = "a loop through another file",
         .files = {{"main.json", R"js([{"include":"a.json"}])js"}, {"a.json", R"js([{"include":"main.json"}])js"}},
         .error = "step 0: in a.json: step 0: \"include\" of main.json: it includes itself",
         .texts = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder object per case, so the pieces written for one case do not serve as input for
        // the next, which matters for "a missing file".
        platform::TestDataFolder data;
        for (const auto& [name, text] : c.files) {
            const auto file = data.root() / name;
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of this statement, which puts the text on
            // disk before the file is read below.
            std::ofstream(file) << text;
        }
        const ScriptParse parsed = readScriptFile((data.root() / "main.json").string());
        EXPECT_EQ(parsed.error, c.error);
        std::vector<std::string> texts;
        for (const ScriptStep& step : parsed.steps)
            texts.push_back(step.text);
        // The expected texts are turned into std::string first, since comparing const char* would
        // compare addresses. For the failing cases the expected list is empty, so the "a" read
        // before a bad include must be dropped as well.
        EXPECT_EQ(texts, std::vector<std::string>(c.texts.begin(), c.texts.end()));
    }
    // A script given as text has no folder to look in, so an include is refused before any file is
    // sought.
    EXPECT_EQ(parseScript(R"js([{"include":"piece.json"}])js").error,
              "step 0: \"include\" needs a script file to start from");
}

// Scripts that cannot be read end at once with why: never a block on a FIFO, never a walk of
// nesting deeper than the JSON reader takes.
TEST(ScriptSteps, RefusesWhatCannotBeReadWithoutWaiting) {
    platform::TestDataFolder data;
    // Also creates the data root on the way, which mkfifo below needs.
    std::filesystem::create_directories(data.root() / "folder.json");
    const auto fifo = data.root() / "fifo.json";
    // Nothing ever writes to this FIFO, so a reader that simply opened it would block and the test
    // would hang rather than fail. The reader has to look at the kind of file first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The brackets balance, so this is well-formed JSON and its depth is the one reason to refuse
    // it.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    std::ofstream(data.root() / "deep.json") << deep;
    const std::string tooDeep = "the script is not a JSON list of steps: ";
    struct Case {
        const char* name;
        std::string file{};  // read as a file, else `text` as a script
        std::string text{};
        std::string error{};  // its start
    };
    // After the common text a too-deep error goes on with the path to the deep place: "[0].x[0]"
    // is step 0, its member x, the first element in it. Arguments in parentheses sit inside a JSON
    // string, so the script itself is shallow and the refusal comes when the arguments are read,
    // with that step's own message.
    const Case cases[] = {
        {.name = "a FIFO as the script",
         .file = fifo.string(),
         .error = "cannot read " + fifo.string() + ": not a regular file"},
        {.name = "a folder as the script",
         .file = (data.root() / "folder.json").string(),
         .error = "cannot read " + (data.root() / "folder.json").string() + ": a folder, not a file"},
        {.name = "a FIFO included",
         .file = (data.root() / "main.json").string(),
         .text = R"js([{"include":"fifo.json"}])js",
         .error = "step 0: \"include\": cannot read fifo.json"},
        {.name = "a deep file included",
         .file = (data.root() / "main.json").string(),
         .text = R"js([{"shot":"a"},{"include":"deep.json"}])js",
         .error = "step 1: in deep.json: " + tooDeep + "[0][0]"},
        {.name = "5,000 levels of lists", .text = deep, .error = tooDeep + "[0][0][0]"},
        {.name = "deep arguments of a step",
         .text = R"js([{"op":"A.b","x":)js" + deep + "}]",
         .error = tooDeep + "[0].x[0]"},
        {.name = "deep arguments in parentheses",
         .text = R"js([{"op":"A.b()js" + deep + R"js()"}])js",
         .error = "step 0: the arguments in parentheses are not JSON values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptParse parsed;
        if (c.file.empty()) {
            parsed = parseScript(c.text);
        } else {
            // The cases that name the FIFO or the folder as the script leave the text empty, so
            // nothing is opened for writing here; opening the FIFO to write would block too. Both
            // include cases write the same main.json, the later one replacing the earlier.
            if (!c.text.empty())
                std::ofstream(c.file) << c.text;
            parsed = readScriptFile(c.file);
        }
        // Compares just the start, because the path in a too-deep error continues for as many
        // levels as the reader reports. The failure text is cut to 200 characters for the same
        // reason.
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << parsed.error.substr(0, 200);
        EXPECT_TRUE(parsed.steps.empty());
    }
}

// A canvas with one button, three small operations and options that note calls instead of acting.
// Tests change the options before calling run, which builds a new runner from them each time.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* play = engine::UiFactory::button("Play", world.canvas, "Play");
        play->rectTransform().setSizeDelta({200.f, 80.f});
        // The click leaves a toast in the recorder, where the runner finds it and prints "toast:
        // Played". That line is how the tests see that a click arrived.
        play->onClick.addListener([] { engine::Recorder::current().record("toast", "Played"); });
        ops.add("Test.answer", [](const nlohmann::json& a) { return a.dump(); });
        // Posts on the bus while the operation is still running, so its event line is printed
        // before the operation's own answer.
        ops.add("Test.post", [](const nlohmann::json&) {
            NotificationManager::post("SOMETHING_HAPPENED");
            return std::string("posted");
        });
        // The return type is spelled out because a lambda that just throws would be deduced as
        // void, which does not convert to an operation returning a string.
        ops.add("Test.refuse", [](const nlohmann::json&) -> std::string {
            throw std::invalid_argument("\"x\" needs a text");
        });
        // The fixture does not create this folder; a shot has to do that before it writes there.
        options.outDir = (data.root() / "shots").string();
        options.events = {"SOMETHING_HAPPENED"};
        // Keeps the cases that time out short. The value also appears in the expected messages, as
        // in "not within 1 s".
        options.untilSeconds = 1;
        // The empty string returned means success, so a shot goes on as if the picture had been
        // written.
        options.writePng = [this](engine::Engine&, const std::string& path) {
            pictures.push_back(path);
            return std::string();
        };
        options.sendControl = [this](const std::string& frame) {
            controls.push_back(frame);
            return true;
        };
    }
    // Runs the script; the lines printed and the error lines.
    int run(const std::string& script) {
        // A script that fails to read yields no steps, and running none gives 0. Without this
        // check a typing error in a test's script could pass as a good run.
        const ScriptParse parsed = parseScript(script);
        EXPECT_EQ(parsed.error, "");
        // Both streams are emptied first, so after a second run in one test they hold that run's
        // text alone.
        out.str("");
        err.str("");
        // The options are copied into the runner, but the operations are kept by reference, so ops
        // must live as long as the runner does.
        ScriptRunner runner(world.engine, out, err, options, ops);
        return runner.run(parsed.steps);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

    platform::TestDataFolder data;
    engine::testing::UiWorld world;
    ScriptOperations ops;
    ScriptRunOptions options;
    std::vector<std::string> pictures, controls;
    std::ostringstream out, err;
};

TEST_F(ScriptRunnerTest, StepsRunInOrderAndPrintWhatHappened) {
    const double start = world.engine.time();
    EXPECT_EQ(run(R"js([{"click":"Canvas/Play"},{"op":"Test.answer(1, \"a\")"},{"op":"Test.post"},
                     {"wait":0.5},{"until":"idle"}])js"),
              0);
    // The wait and the until print nothing of their own. The event comes before "posted" because
    // it was posted during the operation.
    EXPECT_EQ(lines(), (std::vector<std::string>{"toast: Played", R"js(op Test.answer: [1,"a"])js",
                                                 "event: SOMETHING_HAPPENED", "op Test.post: posted"}));
    EXPECT_EQ(err.str(), "");
    // Measured on the engine's clock, not the wall clock: at the default dt of 1/60 s, half a
    // second is about 30 frames.
    EXPECT_GE(world.engine.time() - start, 0.5);
}

// Records the button of every click it gets.
struct ClickButtons : engine::Component, engine::PointerClickHandler {
    std::vector<engine::InputButton> buttons;
    void onPointerClick(engine::PointerEventData& e) override { buttons.push_back(e.button); }
};

TEST_F(ScriptRunnerTest, ARightClickReachesTheObjectWithTheRightButton) {
    auto* zoom = engine::UiFactory::image("Zoom", world.canvas, engine::Color::white(), {100.f, 100.f});
    // Moved aside from the fixture's Play button, so that the clicks land on this image and not on
    // the button.
    zoom->rectTransform().setAnchoredPosition({400.f, 0.f});
    auto* clicks = zoom->gameObject().addComponent<ClickButtons>();
    EXPECT_EQ(run(R"js([{"rclick":"Canvas/Zoom"},{"click":"Canvas/Zoom"}])js"), 0);
    // One click of each kind, in script order, shows that rclick arrives as Right and that the
    // click after it is Left again.
    EXPECT_EQ(clicks->buttons, (std::vector{engine::InputButton::Right, engine::InputButton::Left}));
    EXPECT_EQ(run(R"js([{"rclick":"Canvas/Nope"}])js"), 2);
    EXPECT_EQ(err.str(), "rclick: no object at Canvas/Nope\n");
}

// Writes down every event a script gives, and every frame between them, instead of feeding the
// engine.
struct RecordingInput final : ScriptInput {
    // The test's beforeFrame adds "frame" to this same list, so the list shows how input and
    // frames interleave. Points are noted for moves and buttons, not for keys or text.
    std::vector<std::string> events;
    std::vector<engine::Vector2> points;
    void moveMouse(engine::Vector2 screen) override {
        events.push_back("move");
        points.push_back(screen);
    }
    void button(int button, bool down, engine::Vector2 screen, bool finger) override {
        events.push_back(std::string(down ? "down " : "up ") + std::to_string(button) +
                         (finger ? " finger" : ""));
        points.push_back(screen);
    }
    void key(engine::KeyCode key, bool down) override {
        events.push_back(std::string(down ? "press " : "release ") +
                         std::string(engine::keyCodeName(key)));
    }
    void text(std::string_view text) override { events.push_back("text " + std::string(text)); }
};

TEST_F(ScriptRunnerTest, InputGoesThroughTheGivenInputWithAFrameBetweenEvents) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> events;
    };
    // A click gives the engine a frame after the move, the press and the release. A tap differs:
    // its move and press share one frame, then it moves again before letting go. In both the
    // release is followed by a frame, so the input is handled before the next step begins.
    const std::vector<Case> cases{
        {.name = "a click: move, press, release",
         .script = R"js([{"click":"Canvas/Play"}])js",
         .events = {"move", "frame", "down 0", "frame", "up 0", "frame"}},
        {.name = "a right click with the right button",
         .script = R"js([{"rclick":"Canvas/Play"}])js",
         .events = {"move", "frame", "down 1", "frame", "up 1", "frame"}},
        {.name = "a tap holds the left button as finger 0",
         .script = R"js([{"tap":"Canvas/Play"}])js",
         .events = {"move", "down 0 finger", "frame", "move", "frame", "up 0 finger", "frame"}},
        {.name = "a key pressed, then released",
         .script = R"js([{"key":"Escape"}])js",
         .events = {"press Escape", "frame", "release Escape", "frame"}},
        {.name = "typed text in one event",
         .script = R"js([{"type":"héllo"}])js",
         .events = {"text héllo", "frame"}},
    };
    // Worked out by the UI driver, independently of the runner, and dereferenced below, hence the
    // assert.
    const auto centre = engine::UiDriver(world.engine).centreOf("Canvas/Play");
    ASSERT_TRUE(centre.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = std::make_shared<RecordingInput>();
        options.input = input;
        // The lambda holds its own share of the input, so it stays valid in the runner's copy of
        // the options.
        options.beforeFrame = [input] {
            input->events.push_back("frame");
            return true;
        };
        // The recorder keeps its events across runs, so the check at the end starts from the count
        // before this one.
        const std::size_t recorded = engine::Recorder::current().events().size();
        EXPECT_EQ(run(c.script), 0) << err.str();
        EXPECT_EQ(input->events, c.events);
        // For the key and typing cases there are no points and this loop does nothing.
        for (const engine::Vector2 point : input->points) {
            EXPECT_FLOAT_EQ(point.x, centre->x);
            EXPECT_FLOAT_EQ(point.y, centre->y);
        }
        // Nothing reached the engine's own input: the button was never clicked.
        const auto& events = engine::Recorder::current().events();
        for (std::size_t i = recorded; i < events.size(); ++i)
            EXPECT_NE(events[i].payload, "Played");
    }
}

// With the default dt a frame lasts about 0.017 s, so the 0.01 s wait is over after one. The
// second frame belongs to the 5 s wait, and the third call answers false, which is why the error
// names step 1.
TEST_F(ScriptRunnerTest, AScreenThatGoesEndsTheScriptWithOne) {
    int frames = 0;
    options.beforeFrame = [&frames] { return ++frames < 3; };
    EXPECT_EQ(run(R"js([{"wait":0.01},{"wait":5},{"shot":"never"}])js"), 1);
    EXPECT_EQ(err.str(), "step 1: the screen was closed\n");
    EXPECT_EQ(frames, 3) << "no frame is asked for once the screen has gone";
    EXPECT_TRUE(pictures.empty());
}

TEST_F(ScriptRunnerTest, AShotWritesTheDumpAndThePicture) {
    EXPECT_EQ(run(R"js([{"shot":"menu"}])js"), 0);
    // A dump that was not written reads as an empty text, so the search below fails in that case
    // too.
    std::ifstream dump(options.outDir + "/menu.txt");
    std::stringstream text;
    text << dump.rdbuf();
    EXPECT_NE(text.str().find("Canvas/Play"), std::string::npos) << text.str();
    EXPECT_EQ(pictures, std::vector<std::string>{options.outDir + "/menu.png"});
}

// The shot runs the renderer's label check on its screen: one "text: " line a fault.
TEST_F(ScriptRunnerTest, AShotListsTheLabelsWhoseInkStrays) {
    struct Case {
        const char* name;
        const char* text;
        engine::HorizontalWrapMode overflow;
        const char* fault;  // none: the dump has no "text: " line
    };
    const Case cases[] = {
        {.name = "a label inside its box", .text = "Fits", .overflow = engine::HorizontalWrapMode::Overflow,
         .fault = nullptr},
        {.name = "a line run on past the box", .text = "Words that run on well past the right edge",
         .overflow = engine::HorizontalWrapMode::Overflow, .fault = "outside its rectangle"},
        {.name = "the same words wrapped", .text = "Words that run on well past the right edge",
         .overflow = engine::HorizontalWrapMode::Wrap, .fault = nullptr},
    };
    // Uses the renderer's own check at the size of the engine's screen, so the faults are real
    // ones and not made up for the test.
    options.checkLabels = [](engine::Engine& e) {
        return render::checkScreenLabels(e, e.screen().width(), e.screen().height());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Text* label = engine::UiFactory::text("Caption", world.canvas, c.text, 24, {260.f, 120.f});
        // A real font is needed because the check is about where the ink of the letters falls.
        label->setFont(&render::FreeTypeFonts::system());
        label->setHorizontalOverflow(c.overflow);
        // The box is 260 wide. The long text has 42 characters at size 24, so it would fit on one
        // line only if they averaged about 6 units; wrapped, it has the box's height of 120 to
        // use.
        engine::UiFactory::place(label->gameObject(), {0.f, 300.f}, {260.f, 120.f});
        EXPECT_EQ(run(R"js([{"shot":"labels"}])js"), 0);
        // All the cases use the same shot name, so this relies on a shot replacing the old dump.
        // Were it appended to, the wrapped case would still find the fault of the case before it.
        std::ifstream dump(options.outDir + "/labels.txt");
        std::vector<std::string> faults;
        for (std::string line; std::getline(dump, line);)
            if (line.rfind("text: ", 0) == 0)
                faults.push_back(line);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
            EXPECT_NE(faults[0].find("Canvas/Caption"), std::string::npos) << faults[0];
        }
        // Switched off rather than left showing: the next case puts another Caption at the same
        // place, and two overlapping labels would be a fault of their own.
        label->gameObject().setActive(false);
    }
}

// The pushed frame is wrapped whole under "frame": an object stays an object and a text stays a
// string, not parsed. Comparing parsed JSON keeps the order of the members out of it.
TEST_F(ScriptRunnerTest, APushTravelsAsTheServersControlFrame) {
    EXPECT_EQ(run(R"js([{"push":{"message":"friendNotification","type":"ONLINE"}},{"push":"text"}])js"), 0);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(controls[0]),
              (nlohmann::json{{"message", "testPush"},
                              {"frame", {{"message", "friendNotification"}, {"type", "ONLINE"}}}}));
    EXPECT_EQ(nlohmann::json::parse(controls[1]), (nlohmann::json{{"message", "testPush"}, {"frame", "text"}}));
}

TEST_F(ScriptRunnerTest, StepsThatCannotRunEndTheScript) {
    struct Case {
        const char* name;
        const char* script;
        int code;
        const char* error;
    };
    // Code 2 is for a step that can never work, code 1 for one that waited in vain. NOWHERE is no
    // view at all and fails at once, while MAIN is a known view that does not appear and runs into
    // the limit. Both scripts read without error, so the view's name is checked when the step
    // runs. Without a battle even turn 0 does not hold.
    for (const Case c : {
             Case{.name = "a path that finds nothing", .script = R"js([{"click":"Canvas/Nope"},{"op":"Test.post"}])js",
                  .code = 2, .error = "click: no object at Canvas/Nope\n"},
             Case{.name = "an unknown operation", .script = R"js([{"op":"Test.nothing"}])js", .code = 2,
                  .error = "op Test.nothing: unknown operation\n"},
             Case{.name = "arguments it cannot use", .script = R"js([{"op":"Test.refuse"}])js", .code = 2,
                  .error = "op Test.refuse: bad arguments: \"x\" needs a text\n"},
             Case{.name = "an unknown view", .script = R"js([{"until":"view NOWHERE"}])js", .code = 2,
                  .error = "until: no view NOWHERE\n"},
             Case{.name = "a view that never shows", .script = R"js([{"until":"view MAIN"},{"op":"Test.post"}])js",
                  .code = 1, .error = "until view MAIN: not within 1 s\n"},
             Case{.name = "a turn without a battle", .script = R"js([{"until":"turn 0"},{"op":"Test.post"}])js",
                  .code = 1, .error = "until turn 0: not within 1 s\n"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.script), c.code);
        EXPECT_EQ(err.str(), c.error);
        EXPECT_TRUE(lines().empty()) << "the steps after it do not run";
    }
    // With no function given the runner falls back to the session's connector, and this fixture
    // has no session.
    options.sendControl = nullptr;
    EXPECT_EQ(run(R"js([{"push":"text"}])js"), 2) << "no session, no connection";
    EXPECT_EQ(err.str(), "push: no connection to the server\n");
}

TEST_F(ScriptRunnerTest, AnUnreadableFileEndsWithTwo) {
    const std::string file = (data.root() / "script.json").string();
    std::filesystem::create_directories(data.root());
    std::ofstream(file) << R"js([{"wait":1},{"jump":1}])js";
    // Calls runScriptFile directly and not the fixture's run, so err is not emptied in between and
    // the test does it by hand. A file that reads but holds a bad step is named after "script";
    // one that cannot be read gives "script: cannot read" with the reason.
    EXPECT_EQ(runScriptFile(world.engine, file, out, err, options), 2);
    EXPECT_EQ(err.str(), "script " + file + ": step 1: unknown step \"jump\"\n");
    err.str("");
    EXPECT_EQ(runScriptFile(world.engine, file + ".missing", out, err, options), 2);
    EXPECT_EQ(err.str(), "script: cannot read " + file + ".missing: No such file or directory\n");
    err.str("");
    const std::string fifo = file + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(runScriptFile(world.engine, fifo, out, err, options), 2);
    EXPECT_EQ(err.str(), "script: cannot read " + fifo + ": not a regular file\n");
}

TEST_F(ScriptRunnerTest, AFileRunsTheStepsItIncludes) {
    std::filesystem::create_directories(data.root());
    const std::string file = (data.root() / "script.json").string();
    // runScriptFile takes no operations, so the fixture's Test operations cannot be used in these
    // files; a click and a shot show that the steps ran.
    std::ofstream(file) << R"js([{"include":"piece.json"},{"shot":"after"}])js";
    std::ofstream(data.root() / "piece.json") << R"js([{"click":"Canvas/Play"}])js";
    EXPECT_EQ(runScriptFile(world.engine, file, out, err, options), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"toast: Played"});
    EXPECT_EQ(pictures, std::vector<std::string>{options.outDir + "/after.png"});
    // Replaces the piece while main stays the same. The second run must read it afresh and report
    // the place through both files.
    std::ofstream(data.root() / "piece.json") << R"js([{"until":"view"}])js";
    EXPECT_EQ(runScriptFile(world.engine, file, out, err, options), 2);
    EXPECT_EQ(err.str(), "script " + file + ": step 0: in piece.json: step 0: \"until\" takes \"view T\", \"popup T\", \"turn N\" or \"idle\"\n");
}

// The managers' operations through the runner.
class ModeOperationsTest : public testing::ModesTest {
  protected:
    int run(const std::string& script) {
        out.str("");
        err.str("");
        // Default options and the default operations: no bus events are listed, so no event lines
        // appear, and input goes straight into the engine.
        ScriptRunner runner(world.engine, out, err, {});
        return runner.run(parseScript(script).steps);
    }
    engine::testing::UiWorld world;
    std::ostringstream out, err;
};

// Both argument forms must reach the operation: false in parentheses opens the activation view,
// forceStart as a member opens the champion selector. The open line is printed ahead of the
// answer, as the view is asked for during the call. A single value in parentheses is still checked
// under its name, so the 3 is refused as "forceStart".
TEST_F(ModeOperationsTest, TheSoloRoutingAndItsAnswersPrint) {
    EXPECT_EQ(run(R"js([{"op":"SoloManager.hasStartedSession"},{"op":"SoloManager.goToSoloView(false)"},
                     {"op":"SoloManager.goToSoloView","forceStart":true},{"op":"SoloManager.getCountWins"}])js"),
              0);
    EXPECT_EQ(out.str(),
              "op SoloManager.hasStartedSession: false\n"
              "open: ARENA_SOLO_ACTIVATE\nop SoloManager.goToSoloView: done\n"
              "open: CHAMPION_SELECTOR\nop SoloManager.goToSoloView: done\n"
              "op SoloManager.getCountWins: 0\n");
    EXPECT_EQ(run(R"js([{"op":"SoloManager.goToSoloView(3)"}])js"), 2);
    EXPECT_EQ(err.str(), "op SoloManager.goToSoloView: bad arguments: \"forceStart\" needs true or false\n");
}

// Without a session one query still has an answer, -1, while the other refuses and ends the run
// with 2. The line of the first stays printed, since answers are written as the steps go.
TEST_F(ModeOperationsTest, TheSeekManagerNeedsASession) {
    EXPECT_EQ(run(R"js([{"op":"SeekManager.secondsWaitTime"},{"op":"SeekManager.isSeekingGame"}])js"), 2);
    EXPECT_EQ(out.str(), "op SeekManager.secondsWaitTime: -1\n");
    EXPECT_EQ(err.str(), "op SeekManager.isSeekingGame: bad arguments: no session: no seek manager\n");
}

}  // namespace
}  // namespace qm
