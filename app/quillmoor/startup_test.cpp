// The client's start-up as a person runs it: the program against the local server on loopback,
// headless, from a fresh data folder, then again from the same folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "server/http_fixture_server.h"
#include "server/test_game_server.h"

namespace {

namespace fs = std::filesystem;

// The code stays -1 when the shell cannot be started or does not exit normally. A real exit status
// is 0 to 255, so -1 never passes for one.
struct ClientRun {
    int code = -1;
    std::string output;
};

// Both strings go to the shell unquoted: the environment is NAME=value pairs set for this one
// command, and callers quote whatever the shell would split or interpret. The call blocks until
// the program closes its output.
ClientRun runClient(const std::string& arguments, const std::string& environment) {
    const std::string command =
        environment + " " + std::string(QM_QUILLMOOR_EXE) + " " + arguments + " 2>&1";
    ClientRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buffer;
    // Read to the end before pclose, which waits for the command: a program still writing into a
    // full pipe would never finish.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        r.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Where each line first shows in the output, in the given order; npos once one is missing or
// out of order.
bool inOrder(const std::string& output, const std::vector<std::string>& lines, std::string& missing) {
    // The search resumes where the last match began, so for {"b", "a"} in "a b a" the first "a" is
    // passed over and the second match falls at 4.
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = output.find(line, at);
        if (at == std::string::npos) {
            // Names the first text not found from that point on, even if it stands earlier in the
            // output. Left untouched on success.
            missing = line;
            return false;
        }
    }
    return true;
}

class StartupProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        folder = fs::temp_directory_path() /
                 ("qm_startup_test_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run leaves its folder behind, and a process id can come round again; the first
        // run must find no data at all.
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        const fs::path archive = folder / "http/velmoria/services/gameide/jsons";
        fs::create_directories(archive);
        fs::copy_file(QM_CONTENT_ARCHIVE, archive / "all.zip");
        http.setRoot(folder / "http");
        // A fatal failure here skips the test body but not TearDown. Both servers run before a
        // test asks localArguments() for their ports.
        ASSERT_TRUE(http.start());
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        // The servers stop before the folder goes, as the HTTP one serves files from it. The
        // unreachable-server test has already stopped the game server, so stop() is called twice
        // there.
        server.stop();
        http.stop();
        fs::remove_all(folder);
    }
    std::string localArguments() const {
        // The maintenance path shares the HTTP server's port with the bundle. Its {0} and {1}
        // reach the program unfilled, inside single quotes.
        const std::string httpPort = std::to_string(http.port());
        return "--server=LOCAL --local-ws-port=" + std::to_string(server.port()) +
               " --local-http-port=" + httpPort + " '--maintenance-path=http://127.0.0.1:" +
               httpPort + "/quillmoor/{0}/maintenance/{1}/on.json'";
    }
    std::string environment() const {
        // QM_ASSETS_BUILT has to be a string literal, as it is joined to the text before it at
        // compile time. The data folder is the same for each run within a test, which is what lets
        // a second run find what the first one stored.
        return "QM_DATA_DIR=" + (folder / "data").string() + " QM_ASSETS_DIR=" QM_ASSETS_BUILT;
    }

    fs::path folder;
    qm::testing::TestGameServer server;
    qm::testing::HttpFixtureServer http;
};

TEST_F(StartupProgram, AFirstRunLogsInAsAGuestAndReachesTheMainMenuAndALaterOneUsesTheToken) {
    const fs::path png = folder / "first.png";
    const ClientRun first =
        runClient("--headless --timeout 50 " + localArguments() + " --png " + png.string(),
                  environment());
    // A failure shows only the last 6000 characters: 7000 are cut from 1000. Shorter output starts
    // at 0, since the unsigned subtraction would wrap round to a huge offset.
    ASSERT_EQ(first.code, 0) << first.output.substr(first.output.size() > 6000 ? first.output.size() - 6000 : 0);
    std::string missing;
    // Standard error is a pipe here: the log's colour tags are left out.
    const auto loading = [](const char* text) {
        // The closing newline ties the text to the end of its line, so "startGame
        // createStartupView" is not met by a longer message that merely starts that way.
        return std::string(" - ") + " LOADING GAME " + text + "\n";
    };
    EXPECT_TRUE(inOrder(first.output,
                        {loading("onFinishAcceptLegal"), loading("checkFinishLoginAndDownloading"),
                         loading("checkHasNewContentForDownload started"), loading("onFinishAll"),
                         loading("loadAssets"), loading("initManagers setting managers"),
                         loading("startGame createStartupView"), loading("createStartupView 2"),
                         loading("startGame removedLoadingGame popup"),
                         "view stack: current=MAIN history=[MAIN] popups=[]",
                         "png: " + png.string()},
                        missing))
        << "missing or out of order: " << missing;
    EXPECT_EQ(first.output.find("<color="), std::string::npos);
    EXPECT_EQ(first.output.find("\x1b["), std::string::npos) << "no terminal, no styles";
    EXPECT_TRUE(fs::exists(png));
    EXPECT_NE(first.output.find("downloading finishLoadingAssets"), std::string::npos)
        << "a fresh data folder downloads the remote bundle first";
    // Fatal, because the second run's check is only meaningful if the first one made exactly one
    // account.
    ASSERT_EQ(server.accounts().size(), 1u);

    const ClientRun second = runClient("--headless --timeout 50 " + localArguments(), environment());
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_EQ(server.accounts().size(), 1u) << "the same account";
    // Nothing is reset on the server between the runs, so frames of both are searched. A total of
    // 1 means that the guest's first login carried no secret and the second run's did; each
    // matching frame adds 1.
    std::size_t tokenLogins = 0;
    for (const std::string& frame : server.received())
        tokenLogins += frame.find("\"message\":\"login\"") != std::string::npos &&
                       frame.find("\"secret\"") != std::string::npos;
    EXPECT_EQ(tokenLogins, 1u);
    EXPECT_EQ(second.output.find("downloading startDownload"), std::string::npos)
        << "the bundle downloaded once";
}

TEST_F(StartupProgram, ChooseDeckOpensTheDeckChoiceOnceTheMainMenuIsUp) {
    const ClientRun r =
        runClient("--headless --timeout 50 --choose-deck " + localArguments(), environment());
    ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 6000 ? r.output.size() - 6000 : 0);
    std::string missing;
    // MAIN has to come first: the deck choice is opened on top of the menu, so the history keeps
    // both views.
    EXPECT_TRUE(inOrder(r.output,
                        {"goToDialog MAIN", "goToDialog SELECT_DECK",
                         "view stack: current=SELECT_DECK history=[MAIN,SELECT_DECK] popups=[]"},
                        missing))
        << "missing or out of order: " << missing;
}

TEST_F(StartupProgram, BattleEntersTheSeedsBattleThroughTheLoadingViewOnceTheMainMenuIsUp) {
    const ClientRun r =
        runClient("--headless --timeout 50 --battle --seed 3 " + localArguments(), environment());
    ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 6000 ? r.output.size() - 6000 : 0);
    std::string missing;
    // The last text stops after the current view, which leaves the history and popups free to
    // change without failing the test.
    EXPECT_TRUE(inOrder(r.output,
                        {"goToDialog MAIN", "Going to battle, gameId = ",
                         "goToDialog LOADING_BATTLE", "Preloading assets", "Done preloading assets, going to battle",
                         "goToDialog BATTLE", "view stack: current=BATTLE"},
                        missing))
        << "missing or out of order: " << missing;
    EXPECT_EQ(r.output.find("PlayGame"), std::string::npos) << "no play request";
}

TEST_F(StartupProgram, AnUnreachableServerEndsWithTheStateItStoppedIn) {
    // Only the game server goes away; the HTTP server still answers. The run has to wait out its
    // whole timeout, hence 4 seconds instead of 50.
    server.stop();
    const ClientRun r = runClient("--headless --timeout 4 " + localArguments(), environment());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("start-up did not finish: state="), std::string::npos) << r.output;
}

// A window run is scripted as the showcase's is: --frames closes it, --png reads the last frame
// back from the window. With CI set a window that does not open fails, never skips.
TEST_F(StartupProgram, AWindowRunOfFramesClosesItselfAndWritesItsLastFrame) {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no display.
    if (!display || !*display) {
        if (std::getenv("CI"))
            FAIL() << "no display under CI";
        GTEST_SKIP() << "no display";
    }
    const fs::path png = folder / "window.png";
    // The size differs from the default 1920x1080, so the picture's width and height below show
    // that --screen took effect.
    const ClientRun r = runClient("--window --frames 90 --screen 640x360 " + localArguments() +
                                      " --png " + png.string(),
                                  environment() + " QM_RENDERER=software");
    ASSERT_EQ(r.code, 0) << r.output.substr(r.output.size() > 6000 ? r.output.size() - 6000 : 0);
    std::string missing;
    EXPECT_TRUE(inOrder(r.output, {"quillmoor: window 640x360", "view stack: ", "png: " + png.string()},
                        missing))
        << "missing or out of order: " << missing;
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    const auto image = qm::platform::decodeImage(bytes, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 360);
    // The splash or the loading view, not an empty window: more than one colour.
    bool varied = false;
    // Pixels are four bytes, and the first one is the reference, so the loop starts at byte 4.
    // Alpha is not compared. It stops at the first difference; a picture of one pixel or none
    // leaves varied false.
    for (std::size_t at = 4; at + 3 < image->rgba.size() && !varied; at += 4)
        varied = image->rgba[at] != image->rgba[0] || image->rgba[at + 1] != image->rgba[1] ||
                 image->rgba[at + 2] != image->rgba[2];
    EXPECT_TRUE(varied) << "the picture is one colour";
}

}  // namespace
