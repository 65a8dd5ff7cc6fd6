#include "dialogs_command.h"

#include "caption_contrast.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/services/is_quiting_app.h"
#include "core/services/user_prefs.h"
#include "devtools/harness/screenshot.h"
#include "devtools/harness/test_views.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/ui/ui_driver.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "render/render_target_reader.h"
#include "server/http_fixture_server.h"
#include "shell/asset_manager.h"
#include "shell/define_views.h"
#include "shell/factory_popups.h"
#include "shell/memory_manager.h"
#include "shell/menu_controller.h"
#include "shell/startup/init_game.h"
#include "shell/toast_text.h"
#include "shell/view_hooks.h"
#include "server/test_game_server.h"
#include "startup_program.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 20;
// The walk's game time runs far ahead of real time, so the server's own keep-alive would come
// too seldom for the connection's inactivity close; the walk has it ping this often instead.
constexpr double kPingEverySeconds = 20.0;
constexpr const char* kArchivePath = "velmoria/services/gameide/jsons";

struct Walk {
    std::string lines;
    int pictures = 0;
    int unavailable = 0;
    int failed = 0;
    int missingTexts = 0;
    int coveredControls = 0;
    int lowContrast = 0;
    int checked = 0;
    const ScreenCheck* check = nullptr;
};

// Captions the player must read stand out from what is under them at least this much.
constexpr double kCaptionContrast = 3.0;

void checkContrast(engine::Engine& engine, Walk& walk, const std::string& head) {
    std::string error;
    const auto low = lowContrastCaptions(engine, engine.screen().width(), engine.screen().height(),
                                         kCaptionContrast, error);
    if (!error.empty())
        walk.lines += "contrast not measured: " + head + ": " + error + "\n";
    for (const CaptionContrast& c : low) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", c.ratio);
        walk.lines += "low contrast: " + head + ": " + c.path + " \"" + c.text + "\" " + ratio +
                      " (" + c.ink + " on " + c.under + ")\n";
        ++walk.lowContrast;
    }
}

// A popup drawn over the screen below it keeps that screen from the clicks it covers: only a
// control of the same popup, or a screen's own controls, taking another's click is a fault.
bool coveredByAnotherPopup(const std::string& pair) {
    constexpr std::string_view kPopups = "Menus/Modal Views/";
    const auto under = pair.find(" under ");
    if (under == std::string::npos)
        return false;
    const std::string_view covered = std::string_view(pair).substr(0, under);
    const std::string_view cover = std::string_view(pair).substr(under + 7);
    if (!cover.starts_with(kPopups))
        return false;
    const auto end = cover.find('/', kPopups.size());
    const std::string_view popup = cover.substr(0, end == std::string_view::npos ? cover.size() : end + 1);
    return !covered.starts_with(popup);
}

// What the screen shown asks of the text tables and of the player's aim: each key it asked for
// that no table holds (an empty label), each control a click at its centre cannot reach.
void checkScreen(engine::Engine& engine, Walk& walk, const std::string& head) {
    for (const auto& key : TextManager::takeMissingKeys()) {
        // Asked for before the tables were loaded (the start-up's first screens) and there now.
        if (TextManager::hasText(key))
            continue;
        walk.lines += "missing text: " + head + ": " + key + "\n";
        ++walk.missingTexts;
    }
    for (const auto& covered : engine::UiDriver(engine).coveredControls()) {
        if (coveredByAnotherPopup(covered))
            continue;
        walk.lines += "covered: " + head + ": " + covered + "\n";
        ++walk.coveredControls;
    }
    if (walk.check && walk.check->run)
        for (const auto& fault : walk.check->run(engine)) {
            walk.lines += walk.check->name + ": " + head + ": " + fault + "\n";
            ++walk.checked;
        }
}

void record(engine::Engine& engine, Walk& walk, const TestViews::StepReport& r) {
    const std::string head = std::to_string(r.index) + " " + std::string(viewTypeName(r.type));
    checkScreen(engine, walk, head);
    if (r.file.empty()) {
        walk.lines += head + ": not available: " + r.reason + "\n";
        ++walk.unavailable;
    } else if (!r.reason.empty()) {
        walk.lines += head + " " + std::to_string(r.step) + ": not written: " + r.reason + "\n";
        ++walk.failed;
    } else {
        walk.lines += head + " " + std::to_string(r.step) + ": " + r.file + "\n";
        ++walk.pictures;
        checkContrast(engine, walk, head + " " + std::to_string(r.step));
    }
}

// Steps the engine (real time passing too, for the server's replies) until `done` or the time
// is out, `ping` every kPingEverySeconds of game time; whether it was done.
template <class Done>
bool runUntil(engine::Engine& engine, Done done, double timeoutSeconds,
              const std::function<void()>& ping) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    double sincePing = 0.0;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine.step(kDt);
        if ((sincePing += kDt) >= kPingEverySeconds && ping) {
            sincePing = 0.0;
            ping();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

int walkDialogs(engine::Engine& engine, const std::string& only, const fs::path& out,
                double timeout, Walk& walk, const std::function<void()>& ping) {
    render::installRenderTargetReader();
    Screenshot::captureFolder = out;
    TestViews::saveEncode = ImageEncode::PNG;
    bool ended = false;
    TestViews::onSaved = [&engine, &walk](const TestViews::StepReport& r) {
        record(engine, walk, r);
    };
    // The screen the walk starts from, the main menu, is checked as the dialogs are.
    checkScreen(engine, walk, "MAIN");
    TestViews::onWalkEnded = [&ended] { ended = true; };
    if (only.empty()) {
        TestViews::saveAllDialogsImages();
    } else {
        // The steps of one fixture: each next step once the last picture is in.
        const auto type = viewTypeFromName(only);
        // Called from the walk below, after this block: it may hold only what outlives it.
        TestViews::onSaved = [&engine, &walk, &ended](const TestViews::StepReport& r) {
            record(engine, walk, r);
            if (TestViews::_currentTestView && TestViews::_currentTestView->isTesting())
                TestViews::showNextDialog();
            else
                ended = true;
        };
        TestViews::saveDialogs = true;
        TestViews::showDialog(*type);
    }
    const bool finished = runUntil(engine, [&] { return ended; }, timeout, ping);
    // Let the last capture and the login after the walk settle.
    runUntil(engine, [] { return !TestViews::waitingForDialog; }, 5.0, ping);
    TestViews::saveDialogs = false;
    TestViews::onSaved = nullptr;
    TestViews::onWalkEnded = nullptr;
    if (!finished) {
        walk.lines += "dialogs: the walk did not end in " + std::to_string(timeout) + " s\n";
        return 1;
    }
    return walk.failed > 0 ? 1 : 0;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

UiToolResult run(const std::vector<std::string>& args, const ScreenCheck& check) {
    std::string only, out;
    double timeout = 900;
    CLI::App app("Opens every dialog with fixture data and saves what the camera draws.",
                 "quillmoor-ui dialogs");
    app.add_option("--only", only, "one view type's fixture (VIEWTYPE)");
    app.add_option("--out", out, "the capture folder (DIR)")->required();
    app.add_option("--timeout", timeout, "seconds of real time for the walk (S)")
        ->check(CLI::Range(0.1, 86400.0));
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    if (!only.empty()) {
        const auto type = viewTypeFromName(only);
        const auto names = TestViews::getListNamesDialogs();
        if (!type || std::find(names.begin(), names.end(), viewTypeName(*type)) == names.end())
            return finished(2, "", "dialogs: no fixture for '" + only + "'\n");
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        return finished(1, "", "dialogs: cannot make " + out + ": " + ec.message() + "\n");

    const fs::path work = fs::temp_directory_path() / ("qm_dialogs_" + std::to_string(getpid()));
    fs::remove_all(work, ec);
    fs::create_directories(work / "data");
    fs::create_directories(work / "http" / kArchivePath);
    fs::copy_file(QM_DEFAULT_CONTENT, work / "http" / kArchivePath / "all.zip", ec);
    if (ec)
        return finished(1, "", "dialogs: no content archive at " QM_DEFAULT_CONTENT "\n");

    testing::TestGameServer server;
    testing::HttpFixtureServer http;
    const auto returning = nlohmann::json::parse(readFile(QM_RETURNING_STATUS), nullptr, false);
    if (!returning.is_discarded())
        server.setStatusOverlay(returning);
    http.setRoot(work / "http");
    if (!server.start() || !http.start())
        return finished(1, "", "dialogs: the local server did not start\n");
    const fs::path previousData = platform::DataFolder::path();
    platform::DataFolder::setPath(work / "data");
    // A fresh account each run: a token kept by a store that outlived an earlier run (the
    // in-memory one of the tests) names an account this server never made.
    UserPrefs::DeleteAll();

    // The view table, the asset manager and the menus' hooks start afresh: a command run before
    // in the same process may have left rows holding screens of its own engine.
    AssetManager::reset();
    MemoryManager::reset();
    DefineViews::reset();
    ShellViewHooks::restoreDefaults();
    FactoryPopups::setShowingLoadingGame(false);
    ToastText::queue().clear();
    MenuController::_applicationDestroying = false;
    // An earlier client run in this process ended as an application does.
    IsQuitingApp::reset();
    InitGame::finishInit = false;

    Walk walk;
    walk.check = &check;
    TextManager::recordMissingKeys(true);
    app::StartupOptions startup;
    startup.dt = kDt;
    startup.dtSet = true;
    startup.timeoutSeconds = 120;
    const std::string httpPort = std::to_string(http.port());
    startup.settings = {"--server=LOCAL", "--local-ws-port=" + std::to_string(server.port()),
                        "--local-http-port=" + httpPort,
                        "--maintenance-path=http://127.0.0.1:" + httpPort +
                            "/quillmoor/{0}/maintenance/{1}/on.json"};
    startup.afterStartup = [&](engine::Engine& engine) {
        return walkDialogs(engine, only, out, timeout, walk, [&server] { server.sendPing(); });
    };
    // The start-up prints its view stack; the tool's own lines follow it.
    std::fflush(stdout);
    // The client installs its screens' hooks as a process does, for good: a later command in
    // this process gets the ones it found.
    const UiHooks previousHooks = UiHooks::current();
    const int code = app::runStartup(startup);
    UiHooks::current() = previousHooks;
    TextManager::recordMissingKeys(false);
    TextManager::takeMissingKeys();
    platform::DataFolder::setPath(previousData);
    server.stop();
    http.stop();
    fs::remove_all(work, ec);
    walk.lines += "dialogs: " + std::to_string(walk.pictures) + " pictures, " +
                  std::to_string(walk.unavailable) + " not available\n";
    walk.lines += "dialogs: " + std::to_string(walk.missingTexts) + " missing texts, " +
                  std::to_string(walk.coveredControls) + " covered controls\n";
    walk.lines += "dialogs: " + std::to_string(walk.lowContrast) + " captions below " +
                  std::to_string(static_cast<int>(kCaptionContrast)) + ":1\n";
    if (check.run)
        walk.lines += "dialogs: " + std::to_string(walk.checked) + " " + check.name + " faults\n";
    return finished(code, walk.lines, code == 0 ? "" : "dialogs: the walk did not finish\n");
}

}  // namespace

std::optional<UiToolResult> runDialogsCommand(const std::vector<std::string>& args) {
    return runDialogsCommand(args, ScreenCheck{});
}

std::optional<UiToolResult> runDialogsCommand(const std::vector<std::string>& args,
                                              const ScreenCheck& check) {
    if (args.empty() || args[0] != "dialogs")
        return std::nullopt;
    return run(std::vector<std::string>(args.begin() + 1, args.end()), check);
}

}  // namespace qm::tools
