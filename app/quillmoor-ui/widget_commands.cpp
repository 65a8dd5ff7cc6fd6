/*
 * Routes the first argument to the widget command of that name and holds the helpers those
 * commands share. An unknown word gives no result instead of an error, so the caller can try
 * commands of its own. The helpers cover the stages of a run: picking a mode, installing content
 * and its texts, dumping the object tree and writing a picture with its dump. Failures travel as
 * text, empty for success, which a command turns into a result with an exit code. Content texts
 * and the standard font metrics are process-wide state that outlasts a single call.
 */
#include "widget_commands.h"

#include <filesystem>
#include <fstream>

#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/tree_dump.h"
#include "platform/command_line.h"
#include "engine/text/font_metrics.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "sim_setup.h"
#include "sim_shots.h"

namespace qm::tools {

std::filesystem::path sampleAssetsFolder() {
    return sim::sampleAssetsFolder();
}

UiToolResult finished(int code, std::string out, std::string err) {
    UiToolResult r;
    r.exitCode = code;
    r.out = std::move(out);
    r.err = std::move(err);
    return r;
}

std::optional<std::string> parseMode(const std::string& command, const std::string& about,
                                     const std::vector<CommandMode>& modes,
                                     std::vector<std::string>& rest, UiToolResult& done) {
    // A mode first: its own parser reads the rest, --help included.
    for (const CommandMode& m : modes)
        if (!rest.empty() && rest.front() == m.word) {
            // Only the front word is looked at. {"fader", "--dt", "0.1"} returns "fader" and
            // leaves {"--dt", "0.1"} for that mode's parser.
            rest.erase(rest.begin());
            return std::string(m.word);
        }
    CLI::App app(about + " Each mode takes --help for its own options.", "quillmoor-ui " + command);
    // Lets an unknown word through the parse, so that the error below can name it.
    app.allow_extras();
    for (const CommandMode& m : modes)
        app.add_subcommand(m.word, m.about)->allow_extras();
    if (auto ended = platform::parseCommandLine(app, rest)) {
        done = finished(ended->code, ended->out, ended->err);
        return std::nullopt;
    }
    const auto extra = app.remaining();
    // "trace spinner" ends with "no mode spinner", and "trace" alone with "a mode is required".
    const auto error =
        platform::usageError(app, extra.empty() ? "a mode is required" : "no mode " + extra.front());
    done = finished(error.code, error.out, error.err);
    return std::nullopt;
}

std::string installContentTexts(const std::string& content) {
    // A failed install comes back as text, and the language tables are then left alone, since they
    // are taken from the installed content.
    try {
        sim::installContent(content.empty() ? std::filesystem::path(QM_DEFAULT_CONTENT)
                                            : std::filesystem::path(content));
    } catch (const std::exception& e) {
        return std::string("no content: ") + e.what();
    }
    sim::useContentTexts();
    return {};
}

void appendTreeDump(engine::Engine& engine, const engine::GameObject& object, std::string& out) {
    // An inactive object ends its branch: its children are inactive in the hierarchy as well. This
    // is why tests can check that something is hidden by its absence from the dump.
    if (!object.activeInHierarchy())
        return;
    // Parent before children, so the lines follow the tree from the top down.
    out += engine::TreeDump::line(engine, object) + "\n";
    for (engine::GameObject* child : object.children())
        appendTreeDump(engine, *child, out);
}

std::string writeShot(engine::Engine& engine, const engine::GameObject& root,
                      const std::filesystem::path& out, const std::string& name, int width,
                      int height) {
    std::error_code ec;
    // The error_code form does not throw, and a folder that already exists is no error. A failure
    // returns before anything is written.
    std::filesystem::create_directories(out, ec);
    if (ec)
        return "cannot make " + out.string() + ": " + ec.message();
    std::string dump;
    appendTreeDump(engine, root, dump);
    std::ofstream((out / (name + ".txt")).string()) << dump;
    // The dump is already on its way to disk, so a failed render still leaves the .txt to look at.
    const std::string error =
        render::renderToPng(engine, width, height, (out / (name + ".png")).string());
    return error.empty() ? error : name + ".png: " + error;
}

std::optional<UiToolResult> runWidgetCommand(const std::vector<std::string>& args) {
    // Must come first: the lines below read args[0] and step past it.
    if (args.empty())
        return std::nullopt;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "widgets")
        return runWidgetsCommand(rest);
    if (args[0] == "trace")
        return runTraceCommand(rest);
    if (args[0] == "zoom")
        return runZoomCommand(rest);
    if (args[0] == "helpers")
        return runHelpersCommand(rest);
    if (args[0] == "languages")
        return runLanguagesCommand(rest);
    if (args[0] == "ratio")
        return runRatioCommand(rest);
    if (args[0] == "tooltip")
        return runTooltipCommand(rest);
    if (args[0] == "icontext")
        return runIconTextCommand(rest);
    if (args[0] == "title")
        return runTitleCommand(rest);
    if (args[0] == "battle")
        return runBattleCommand(rest);
    if (args[0] == "open-pack")
        return runOpenPackCommand(rest);
    if (args[0] == "packs")
        return runPacksCommand(rest);
    if (args[0] == "market")
        return runMarketCommand(rest);
    if (args[0] == "bundle-info")
        return runBundleInfoCommand(rest);
    if (args[0] == "season-pack-info")
        return runSeasonPackInfoCommand(rest);
    if (args[0] == "cosmetics")
        return runCosmeticsCommand(rest);
    if (args[0] == "cosmetic-zoom")
        return runCosmeticZoomCommand(rest);
    return std::nullopt;
}

DrawnFontMetrics::DrawnFontMetrics() {
    engine::FontMetrics::setStandard(&render::FreeTypeFonts::system());
}

// Sets none instead of the metrics that were standard before, so lifetimes should not nest: the
// inner end would switch the outer one off too.
DrawnFontMetrics::~DrawnFontMetrics() {
    engine::FontMetrics::setStandard(nullptr);
}

}  // namespace qm::tools
