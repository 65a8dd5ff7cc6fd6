/*
 * Plays the packs screen over a status file and writes a line of text and a picture for each
 * frame. The arguments, input script and timed steps are checked first, then the content and
 * status are loaded into the session, and then the screen is built from its template. Each frame
 * feeds the scripted input, steps the engine, carries out the --at steps that have come due, and
 * prints the state of the screen with the events recorded since the last frame. Bad arguments
 * found here give exit code 2, and content, status, screen or picture failures give 1.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/text/text_environment.h"
#include "core/user/user_login_status.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"
#include "market/packs/pack_drag.h"
#include "market/packs/pack_selected_ui.h"
#include "market/packs/pack_templates.h"
#include "market/packs/pack_ui.h"
#include "market/packs/packs_controller.h"
#include "market/packs/packs_ui.h"
#include "market/market_hooks.h"
#include "platform/command_line.h"
#include "ui/ui_hooks.h"
#include "render/offscreen_renderer.h"
#include "input_script.h"
#include "market_stage.h"
#include "tool_stage.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

// The canvas, the simulated pointer position and the pictures share this size, so a change moves
// them together.
constexpr int kWidth = 1920, kHeight = 1080;

}  // namespace

UiToolResult runPacksCommand(const std::vector<std::string>& args) {
    std::string statusFile, content, out, input;
    std::vector<std::string> at;
    double dt = 1.0 / 30.0;
    int frames = 60;
    CLI::App app("Plays the packs screen frame by frame.", "quillmoor-ui packs");
    app.add_option("--status", statusFile, "a full status whose inventory holds the packs (FILE)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--at", at,
                   "at T seconds: click:I, drag:I (let go outside), drop:I (on the opening area) "
                   "or reply (the server's answer) (T:ACTION)");
    app.add_option("--input", input, "pointer and key events, one JSON object a line (FILE)")
        ->check(CLI::ExistingFile);
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to record (N)")
        ->required()
        ->check(CLI::Range(1, 10000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    showcase::InputScript script;
    // Both kinds of scripted action are parsed before the engine is set up, so a typing mistake
    // costs no loading.
    if (const std::string errors = readInputScript(input, script); !errors.empty())
        return finished(2, "", errors);
    const auto steps = parseTimedSteps(at, {"click:", "drag:", "drop:", "reply"});
    if (!steps)
        return finished(2, "",
                        "--at: expected T:click:I, T:drag:I, T:drop:I or T:reply\n" + app.help());

    // What an earlier command of this process installed must not answer for the screens here.
    UiHooks::restoreDefaults();
    MarketHooks::restoreDefaults();
    ToolStage stage;
    engine::Engine& engine = stage.engine;
    if (const std::string error = stage.installContent(content); !error.empty())
        return finished(1, "", error);
    std::ifstream in(statusFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    UserLoginStatus status;
    try {
        // A status that cannot be read throws, and the message is returned behind the file name
        // with exit code 1.
        readJsonText(text.str(), status);
    } catch (const std::exception& e) {
        return finished(1, "", statusFile + ": " + e.what() + "\n");
    }
    // The session holds the status before the screen is instantiated, so the packs are there in
    // the first frame.
    status.addToGameSession(true);

    // The templates are registered first because the screen below is instantiated by its template
    // name.
    registerPackTemplates();
    engine::GameObject* canvas = engine::UiFactory::canvas(
        "Canvas", {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    engine::GameObject* root = engine.instantiate("Packs View", canvas);
    engine::Ref<PacksController> screen(root ? root->getComponent<PacksController>() : nullptr);
    if (!screen.get())
        return finished(1, "", "the Packs View template gives no screen\n");

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    UiToolResult result;
    auto& recorder = engine::Recorder::current();
    // Events recorded while the screen was being built are dropped, so the first heard= starts
    // with frame 1. seen counts from this cleared list.
    recorder.clear();
    std::size_t seen = 0, nextStep = 0;
    engine::UiDriver driver(engine, dt);
    for (int i = 1; i <= frames; ++i) {
        // Scripted input goes in ahead of the step, so this frame's step already handles it. The
        // --at steps run after the step, and what they change directly shows in the same frame's
        // line.
        script.feed(i, driver);
        engine.step(dt);
        std::string acted;
        // Several steps may come due in one frame and run in list order, and one that is not yet
        // due holds back those behind it. The tolerance covers rounding: 0.1 added ten times as
        // doubles gives 0.9999999999999999, which would otherwise miss a step at 1.
        while (nextStep < steps->size() && (*steps)[nextStep].at <= engine.time() + 1e-9) {
            const TimedStep& step = (*steps)[nextStep++];
            // "drop:2" splits into the action "drop" and index 2. "reply" has no colon, so substr
            // keeps the whole word and the index is 0.
            const auto colon = step.action.find(':');
            const std::string action = step.action.substr(0, colon);
            const int index =
                colon == std::string::npos ? 0 : std::atoi(step.action.c_str() + colon + 1);
            // Noted before the checks below, so did= lists a step even when its index names no
            // entry.
            acted += (acted.empty() ? "" : ",") + step.action;
            PacksController* c = screen.get();
            if (!c)
                continue;
            // The reply belongs to the opening area and not to an entry, so it is handled before
            // the index is looked up.
            if (action == "reply") {
                c->_packSelected->onOpenPackSuccess();
                continue;
            }
            auto& entries = c->_packs->_packs;
            PackUI* entry = index >= 0 && static_cast<std::size_t>(index) < entries.size()
                                ? entries[static_cast<std::size_t>(index)].get()
                                : nullptr;
            if (!entry)
                continue;
            if (action == "click") {
                entry->onClick();
                continue;
            }
            auto* drag = entry->getComponent<PackDrag>();
            if (!drag)
                continue;
            engine::PointerEventData e;
            e.pointerId = -1;
            e.position = {kWidth * 0.72f, kHeight * 0.5f};
            drag->onBeginDrag(e);
            drag->onDrag(e);
            // drag and drop use the same pointer position. They differ in this call to the opening
            // area, made while the drag is still in progress, before onEndDrag().
            if (action == "drop") {
                e.pointerDrag = &entry->gameObject();
                if (auto* area = c->_packSelected->getComponent<PackDrop>())
                    area->onDrop(e);
            }
            drag->onEndDrag(e);
        }
        std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
        if (!acted.empty())
            line += " did=" + acted;
        // The screen is asked for again because a step may have destroyed it. The line then
        // carries just the frame, time, steps and events.
        if (PacksController* c = screen.get()) {
            line += " packs=";
            bool first = true;
            for (auto& ref : c->_packs->_packs)
                if (PackUI* entry = ref.get()) {
                    // An entry reads as id, "x" and count, such as "abcx2", with "*" added for the
                    // highlighted one.
                    line += (first ? "" : ",") + (entry->getPackDef() ? entry->getId() : "?") +
                            "x" + std::to_string(entry->countPacks) +
                            (PackUI::_currentHighlighted.get() == entry ? "*" : "");
                    first = false;
                }
            PackSelectedUI* area = c->_packSelected.get();
            line += std::string(" opening=") +
                    (!area->opening()         ? "idle"
                     : area->startedAnimPart2 ? "part2"
                                              : "part1") +
                    " input=" + (c->canvasGroup->interactable ? "1" : "0") + " buy=" +
                    (c->_packs->_buyPackButton->gameObject().activeSelf() ? "shown" : "hidden");
        }
        const std::string heard = ToolStage::heardSince(
            seen, {"sfx", "loop sfx slowly", "stop loop sfx", "music", "open", "tutorial"});
        if (!heard.empty())
            line += " heard=" + heard;
        // A failed picture sets the exit code but does not stop the run, so the remaining lines
        // are still produced.
        if (const std::string error = stage.shoot(out, "packs", i, kWidth, kHeight);
            !error.empty()) {
            result.exitCode = 1;
            result.err += error + "\n";
        }
        result.out += line + "\n";
    }
    // root is a plain pointer, so it is used only while the screen on it is known to be alive.
    if (root && screen.get())
        engine.destroy(root);
    engine.step(dt);
    return result;
}

}  // namespace qm::tools
