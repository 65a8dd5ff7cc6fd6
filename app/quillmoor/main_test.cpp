// The main program's modes and flags, run as a child process.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. The quit test copies it so that its child gets the
// same environment as the test.
extern char** environ;

namespace {

// The code stays -1 when the pipe cannot be opened, and is -1 again when the shell ends by a
// signal. No test expects -1, so both cases show up as a failed comparison.
struct ProgramRun {
    int code = -1;
    std::string output;  // standard output, and error unless left out
};

// Without `withErrors` standard error goes to `errors` instead of the output.
ProgramRun run(const std::string& arguments, const std::string& environment = "", bool withErrors = true,
               const std::filesystem::path& errors = "/dev/null") {
    // The shell splits this line, so arguments and paths must hold no spaces or shell characters.
    // The environment goes in front of the program as it stands: it may be an assignment such as
    // QM_RENDERER=software, or a whole env command such as kNoDisplay.
    const std::string command = environment + " " + std::string(QM_QUILLMOOR_EXE) + " " + arguments +
                                (withErrors ? " 2>&1" : " 2>" + errors.string());
    ProgramRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    // The output is drained to its end before pclose waits: a child that prints more than the pipe
    // holds would otherwise block and never exit.
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        r.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that does not exist reads as an empty string, not as an error, so a test that compares
// two files must first check that one of them has content.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string treeOf(const std::string& output) {
    // The dump starts at its first line, the canvas.
    const auto at = output.find("Canvas rect=");
    // Without a dump this is empty, and two missing dumps would compare equal; callers that
    // compare trees check for an empty one first.
    return at == std::string::npos ? "" : output.substr(at);
}

// One per test and process: ctest runs the tests side by side.
struct TempDir {
    // The name joins the process id and the running test's name. There is no current test outside
    // a test body, so this may only be made inside one, and two in the same test would share a
    // folder that the first to go deletes.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("qm_main_test_" + std::to_string(getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Unsetting the variables makes displaySet() false even when the tests run on a desktop. Goes in
// as run()'s environment; an assignment placed before it still reaches the program, since env
// passes on what it does not unset.
const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST(QuillmoorProgram, HeadlessRunsWriteTheSameBytesTwice) {
    TempDir dir;
    const auto a = dir.path / "a.png", b = dir.path / "b.png";
    // A headless run uses the manual clock, so 60 frames at the default 1/60 s are one second of
    // game time however long they really take. That is what makes equal bytes possible.
    ASSERT_EQ(run("--showcase --headless --frames 60 --png " + a.string()).code, 0);
    ASSERT_EQ(run("--showcase --headless --frames 60 --png " + b.string()).code, 0);
    const std::string first = read(a);
    // Keeps two empty or unreadable files from passing as equal below.
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, read(b));
    // A later frame differs (the progress bar moves).
    const auto c = dir.path / "c.png";
    ASSERT_EQ(run("--showcase --headless --frames 90 --png " + c.string()).code, 0);
    EXPECT_NE(first, read(c));
}

TEST(QuillmoorProgram, ScreenSizesOutsideTheRangeOrNotWxHAreRefusedWithTheUsage) {
    // These reach different refusals in parseScreen: "10" has no x, "10x" and "x10" have an empty
    // side, "axb" has no digits, 0, 9000 and 8193 are out of range, and "10x10x10" is split at its
    // first x, leaving "10x10", longer than four characters.
    for (const char* bad : {"0x10", "10", "9000x10", "10x8193", "axb", "10x", "x10", "10x10x10", "-5x10"}) {
        SCOPED_TRACE(bad);
        const ProgramRun r = run(std::string("--showcase --headless --screen ") + bad);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find("usage: quillmoor"), std::string::npos) << r.output;
    }
    // Both limits are themselves allowed: 8192 is the largest side and 1 the smallest.
    const ProgramRun r = run("--showcase --headless --frames 1 --screen 8192x1 --dump");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Canvas rect=(0,0,8192,1)"), std::string::npos) << r.output;
}

TEST(QuillmoorProgram, APngPathThatCannotBeWrittenExitsOneNamingIt) {
    TempDir dir;
    // Only the temporary folder itself is created, so the parent folder of this path does not
    // exist and the write after the last frame fails.
    const auto bad = dir.path / "missing" / "x.png";
    const ProgramRun r = run("--showcase --headless --frames 1 --png " + bad.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find(bad.string()), std::string::npos) << r.output;
}

TEST(QuillmoorProgram, WithoutADisplayTheWindowIsAnErrorAndNoModeRunsHeadless) {
    // An explicit --window skips the displaySet() check in main and tries to open the window with
    // no fallback, so the failure ends the run with 1.
    const ProgramRun window = run("--showcase --window --frames 1", kNoDisplay);
    EXPECT_EQ(window.code, 1);
    EXPECT_NE(window.output.find("quillmoor: --window: no display"), std::string::npos) << window.output;
    // With no mode given, main goes headless and --frames replaces the fallback's 60, hence "2
    // frames" in the message.
    const ProgramRun fallback = run("--showcase --frames 2 --dump", kNoDisplay);
    EXPECT_EQ(fallback.code, 0) << fallback.output;
    EXPECT_NE(fallback.output.find("quillmoor: no display: running 2 frames headless"), std::string::npos)
        << fallback.output;
    EXPECT_NE(fallback.output.find("Canvas/Count/Text"), std::string::npos);
}

TEST(QuillmoorProgram, AScriptClicksShootsAndEndsWithItsCode) {
    TempDir dir;
    const auto script = dir.path / "steps.json";
    // The stream is a temporary, closed at the end of the statement, so the steps are on disk
    // before the child reads them.
    std::ofstream(script) << R"([{"click":"Canvas/Count"},{"wait":0.1},{"shot":"count"}])";
    // Without --frames a headless showcase runs one frame before the script starts.
    const ProgramRun ok = run("--showcase --headless --script " + script.string() + " --out " + (dir.path / "out").string());
    EXPECT_EQ(ok.code, 0) << ok.output;
    EXPECT_NE(read(dir.path / "out" / "count.txt").find("Clicks: 1"), std::string::npos);
    EXPECT_GT(read(dir.path / "out" / "count.png").size(), 1000u);

    struct Case {
        const char* name;
        const char* steps;
        int code;
        const char* error;
    };
    // Steps are counted from 0: in the first case the wait is step 0 and the unknown jump is step
    // 1. A script that is wrong exits 2, an until that runs out of time exits 1.
    for (const Case c : {Case{.name = "a bad step", .steps = R"([{"wait":1},{"jump":1}])", .code = 2,
                              .error = "step 1: unknown step"},
                         Case{.name = "a path that finds nothing", .steps = R"([{"click":"Canvas/Nope"}])",
                              .code = 2, .error = "click: no object at Canvas/Nope"},
                         Case{.name = "an until that never holds", .steps = R"([{"until":"popup MESSAGE"}])",
                              .code = 1, .error = "until popup MESSAGE: not within 60 s"}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(script) << c.steps;
        const ProgramRun r = run("--showcase --headless --dt 0.5 --script " + script.string());
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
    }
    // The combination of flags is refused before a window is tried, so this is the usage error's 2
    // and not the missing display's 1.
    const ProgramRun window = run("--showcase --window --script " + script.string(), kNoDisplay);
    EXPECT_EQ(window.code, 2);
    EXPECT_NE(window.output.find("--script with --showcase runs with --headless"), std::string::npos) << window.output;
    // The client's script in a window needs one; it never falls back to headless.
    const ProgramRun client = run("--window --script " + script.string(),
                                  std::string("QM_DATA_DIR=") + (dir.path / "data").string() + " " + kNoDisplay);
    EXPECT_EQ(client.code, 1);
    EXPECT_NE(client.output.find("quillmoor: --window: no display"), std::string::npos) << client.output;
}

TEST(QuillmoorProgram, TheWindowDumpsAndDrawsWhatAHeadlessRunDoesAtOneSize) {
    // A missing display skips the test on a developer's machine but fails it under CI, where a
    // skip could go unnoticed.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (std::getenv("CI"))
            FAIL() << "no display under CI";
        GTEST_SKIP() << "no display";
    }
    TempDir dir;
    const auto w = dir.path / "w.png", h = dir.path / "h.png";
    // Giving --dt puts the window on the manual clock too, so both runs cover 20 x 0.02 = 0.4 s.
    // The size must be given because the defaults differ: 1280x720 for the window, 1920x1080
    // headless.
    const std::string common = " --frames 20 --dt 0.02 --screen 640x360 --dump --png ";
    // Standard output only: the tree.
    const auto errors = dir.path / "errors.txt";
    const ProgramRun windowed = run("--showcase --window" + common + w.string(), "QM_RENDERER=software", false, errors);
    ASSERT_EQ(windowed.code, 0) << read(errors);
    const ProgramRun headless = run("--showcase --headless" + common + h.string(), "", false);
    ASSERT_EQ(headless.code, 0) << headless.output;
    // Two runs without a tree would otherwise agree in the next check.
    EXPECT_FALSE(treeOf(headless.output).empty());
    EXPECT_EQ(treeOf(windowed.output), treeOf(headless.output));
    // One renderer in both: the same picture.
    EXPECT_EQ(read(w), read(h));
}

TEST(QuillmoorProgram, TheWindowRunsUntilTheSystemAsksItToQuitThenExitsZero) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (std::getenv("CI"))
            FAIL() << "no display under CI";
        GTEST_SKIP() << "no display";
    }
    int out[2];
    // This test starts the child itself instead of using run(), because it needs the process id to
    // send a signal while the program is running.
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The line that says the window is up goes to standard error, so that is the stream sent into
    // the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env{"QM_RENDERER=software"};
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    // The pointers are taken only once env is complete: growing the vector moves its strings and
    // would leave earlier pointers dangling. The list must end with a null pointer.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = QM_QUILLMOOR_EXE, showcase = "--showcase", window = "--window",
                screen = "--screen", size = "320x180";
    char* argv[] = {exe.data(), showcase.data(), window.data(), screen.data(), size.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, read returns 0 once the child is gone, which
    // ends the loop below early.
    close(out[1]);
    // It says when its window is up; the system's quit (SDL turns SIGTERM into one) closes it.
    std::string said;
    // At most 100 waits of 100 ms, so a child that says nothing holds the test for about ten
    // seconds.
    for (int i = 0; i < 100 && said.find("quillmoor: window ") == std::string::npos; ++i) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buffer[512];
            // The leading :: picks the system call; the plain name is this file's helper that
            // reads a whole file.
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            said.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // An EXPECT, not an ASSERT: a failure here must still go on to the kill and waitpid, or the
    // child would be left running.
    EXPECT_NE(said.find("quillmoor: window 320x180"), std::string::npos) << said;
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out[0]);
    // A child killed by SIGTERM's default action did not exit by itself, and its exit status would
    // mean nothing.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(MainProgram, TheLocalBattleShowsTheSeedsBoard) {
    // With --showcase the board is built directly, without the start-up. The seed is fixed because
    // the names expected below belong to seed 3's board.
    const ProgramRun r =
        run("--headless --battle --showcase --seed 3 --frames 20 --dt 0.1 --dump", "", false);
    ASSERT_EQ(r.code, 0);
    const std::string tree = treeOf(r.output);
    for (const char* expected :
         {"Battlefield View(Clone)/Opponent/Slots/Slot0/Vessa ",
          "Battlefield View(Clone)/Player/Slots/Slot0/Solenne ",
          "Battlefield View(Clone)/Player/Hand/HandSlot0/", "Controls/AttackButton "})
        EXPECT_NE(tree.find(expected), std::string::npos) << expected;
    // One of the two turn buttons shows at a time: the attack button until the player attacks.
    EXPECT_EQ(tree.find("Controls/EndTurnButton "), std::string::npos);
}

TEST(MainProgram, TheLocalBattleWithoutContentIsOneErrorLine) {
    TempDir dir;
    const auto errors = dir.path / "errors.txt";
    // Standard error goes to its own file, so the newline count covers the error text alone.
    const ProgramRun r =
        run("--headless --battle --showcase --content " + (dir.path / "none").string(), "", false,
            errors);
    EXPECT_EQ(r.code, 2);
    const std::string said = read(errors);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("quillmoor: --battle: no content"), std::string::npos) << said;
}

// The menus' road takes its content from the server: the board's content option is refused
// there; a tutorial battle needs --battle.
TEST(MainProgram, TheBoardsOwnOptionsOutsideTheirModeAreAUsageError) {
    struct Case {
        const char* args;
        const char* said;
    };
    // Tutorial 2 is within 1 to 4, so it passes the option's range check and is refused only by
    // the later rule that asks for --battle.
    for (const Case& c : {Case{"--headless --battle --content x",
                               "--content runs with --battle --showcase"},
                          Case{"--headless --tutorial 2", "--tutorial runs with --battle"}}) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
}

// Numbers that would give up at once or never end are refused before anything starts.
TEST(MainProgram, NumbersOutsideTheirRangeAreAUsageError) {
    struct Case {
        const char* args;
        const char* said;
    };
    // nan has its own message, since no comparison with a bound is true for it, while 1e308 is
    // finite and simply above 86400. Frames of -1 is the program's own mark for "the mode's
    // default" and cannot be asked for.
    for (const Case& c : {Case{"--headless --timeout nan", "--timeout: not a finite number: nan"},
                          Case{"--headless --timeout 1e308", "--timeout: Value 1e308 not in range"},
                          Case{"--headless --timeout 0", "--timeout: Value 0 not in range"},
                          Case{"--showcase --headless --frames -1", "--frames: Value -1 not in range"},
                          Case{"--showcase --headless --dt inf", "--dt: Value inf not in range"},
                          Case{"--showcase --headless --dt nan", "--dt: not a finite number: nan"},
                          Case{"--battle --seed -1", "--seed: not a count: -1"}}) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("usage: quillmoor"), std::string::npos) << r.output;
    }
}

}  // namespace
