/*
 * Plays the settings' language choice without a window and prints what happened as text; a second,
 * smaller command prints the 16:9 answer for a screen size. The language run works on a temporary
 * data folder and preference store, and replaces the UI hooks so that popups are collected and the
 * device and reset calls become output lines. A pick goes through the dropdown to LanguageSelect,
 * the collected popup is answered through its callbacks, and the stored preference is then read
 * back from disk. The guards in the run depend on their order of declaration, since they undo
 * their work in reverse.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/content/json_tools.h"
#include "core/services/user_prefs.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "platform/preference_store.h"
#include "sim_setup.h"
#include "ui/helpers/menu_resolution_tools.h"
#include "ui/localization/language_select.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

// A data folder of its own for the run, so that the stored preference is the real file's and
// the user's own settings are never touched; removed at the end.
class RunDataFolder {
  public:
    // The folder is set before the store is made, so that the store finds the run's folder in
    // place. If the folder can't be made, path_ stays empty and ok() is false; the destructor
    // still puts the earlier store back.
    RunDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qm-languages-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X in the buffer itself, so pattern holds the
        // real path afterwards.
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        platform::DataFolder::setPath(path_);
        previous_ = platform::PreferenceStore::setInstance(
            std::make_unique<platform::JsonPreferenceStore>());
    }
    // The earlier store goes back first, and the run's store is dropped before its folder is
    // deleted. The error code overload keeps remove_all from throwing in a destructor, and the
    // empty path check skips the delete when no folder was made.
    ~RunDataFolder() {
        platform::PreferenceStore::setInstance(std::move(previous_));
        platform::DataFolder::setPath({});
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time.
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;
    bool ok() const { return !path_.empty(); }

  private:
    std::filesystem::path path_;
    std::unique_ptr<platform::PreferenceStore> previous_;
};

// The value may lie outside the options, as -1 does: the line is then "list: -1 " with no name.
// The sign is checked before the cast, which would turn -1 into a huge index.
std::string listLine(const engine::Dropdown& dropDown) {
    const int v = dropDown.value();
    const bool inside = v >= 0 && static_cast<std::size_t>(v) < dropDown.options.size();
    return "list: " + std::to_string(v) + " " + (inside ? dropDown.options[static_cast<std::size_t>(v)].text : "") + "\n";
}

}  // namespace

UiToolResult runLanguagesCommand(const std::vector<std::string>& args) {
    std::string current, content;
    // -1 stands for no pick, but a user can type it too; pickOption->count() tells the two apart
    // further down.
    int pick = -1;
    bool confirm = false, cancel = false;
    CLI::App app("Plays the settings' language choice.", "quillmoor-ui languages");
    app.add_option("--current", current, "the language selected at the start (English, French...)");
    auto* pickOption = app.add_option("--pick", pick, "the entry picked in the list (from 0)");
    auto* confirmFlag = app.add_flag("--confirm", confirm, "answer the popup with its restart button");
    auto* cancelFlag = app.add_flag("--cancel", cancel, "answer the popup with its cancel button");
    // The two answers shut each other out, and both need a pick. The parser turns a breach into a
    // usage error before the run starts.
    confirmFlag->excludes(cancelFlag);
    confirmFlag->needs(pickOption);
    cancelFlag->needs(pickOption);
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    std::optional<Languages> start;
    if (!current.empty() && !(start = languageFromName(current)))
        return finished(2, "", "unknown language '" + current + "'\n");

    engine::Engine engine;
    engine.useManualClock();
    // Destroyed after restore and before the engine, so the language goes back while the run's
    // store is still installed.
    RunDataFolder data;
    if (!data.ok())
        return finished(1, "", "no temporary data folder\n");
    // The language (and so the number rules) goes back as it was, into the run's own store.
    struct Restore {
        // Read when restore is made, before the texts are installed and --current is applied, so
        // it holds the language from before the run.
        Languages language = TextManager::getSelectedLanguage();
        // The hooks set below capture locals of this call by reference and must not stay installed
        // after it.
        ~Restore() {
            TextEnvironment::archiveEntry = nullptr;
            UiHooks::restoreDefaults();
            TextManager::setLanguage(language);
        }
    } restore;
    if (std::string error = installContentTexts(content); !error.empty())
        return finished(1, "", error + "\n");
    // Set before the dropdown exists, so LanguageSelect starts with this language selected and no
    // popup is raised.
    if (start)
        TextManager::setLanguage(*start);

    std::string out;
    std::vector<UiHooks::YesOrNo> popups;
    UiHooks& hooks = UiHooks::current();
    // The popup is kept instead of shown, and stays unanswered until its callback is called below.
    hooks.showYesOrNo = [&popups](UiHooks::YesOrNo p) { popups.push_back(std::move(p)); };
    // These two hooks write into the same output as the rest, so the printed order is the order in
    // which the calls came: answer, sent, reset.
    hooks.sendClientDevice = [&out] { out += "sent: client device\n"; };
    hooks.resetGame = [&out](bool hard) { out += std::string("reset: ") + (hard ? "hard" : "soft") + "\n"; };

    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas");
    engine::Dropdown* dropDown = engine::UiFactory::dropdown("LanguageList", canvas, {});
    auto* select = dropDown->gameObject().addComponent<LanguageSelect>();
    // Runs frames of 0.05 s; wait(0.2) gives four.
    auto wait = [&engine](double seconds) {
        for (double t = 0.0; t < seconds; t += 0.05)
            engine.step(0.05);
    };
    wait(0.2);
    out += "options:";
    for (std::size_t i = 0; i < dropDown->options.size(); ++i)
        out += " " + std::to_string(i) + "=" + dropDown->options[i].text;
    out += "\n" + listLine(*dropDown);
    out += std::string("popups: ") + std::to_string(popups.size()) + "\n";

    // The count lets a typed negative index in as well, so that it is reported as outside the
    // list.
    if (pick >= 0 || pickOption->count() > 0) {
        if (pick < 0 || static_cast<std::size_t>(pick) >= dropDown->options.size()) {
            // An index with no entry goes straight to the handler, past the dropdown, to play how
            // LanguageSelect takes it.
            select->onChangedValue(pick);
            out += "pick: " + std::to_string(pick) + " is outside the list: ignored\n";
        } else {
            // The change notice of the dropdown raises the popup during this call, so popups can
            // be printed right after.
            dropDown->setValue(pick);
            out += "pick: " + std::to_string(pick) + " " + dropDown->options[static_cast<std::size_t>(pick)].text + "\n";
        }
        for (const auto& p : popups) {
            out += "popup title confirm_change_language_title: " + p.title + "\n";
            out += "popup body confirm_change_language_body: " + p.message + "\n";
            out += "popup yes button_restart: " + p.yesText + "\n";
            out += "popup no button_cancel: " + p.noText + "\n";
        }
        // A pick that raised no popup has nothing to answer, and prints no answer line even with
        // --confirm.
        if (!popups.empty() && (confirm || cancel)) {
            out += std::string("answer: ") + (confirm ? "confirm" : "cancel") + "\n";
            if (confirm)
                popups.back().onYes();
            else
                popups.back().onNo();
        }
        // The list line after the answer shows whether the selection stayed on the pick: after a
        // cancelled 3 it is still "list: 3 Français".
        wait(0.2);
        out += listLine(*dropDown);
    }
    // Read back from the file, as the next start of the game does.
    platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
    // A missing entry and an empty one both print as (none).
    const std::string stored = UserPrefs::GetString(TextManager::PREF_LANGUAGE, "");
    out += "stored: Language=" + (stored.empty() ? std::string("(none)") : stored) + "\n";
    return finished(0, out, "");
}

UiToolResult runRatioCommand(const std::vector<std::string>& args) {
    // The lower bound of 1 keeps a zero height from reaching the aspect ratio.
    int width = 0, height = 0;
    CLI::App app("Prints the 16:9 answer for a screen size.", "quillmoor-ui ratio");
    app.add_option("W", width, "the screen width in pixels")->required()->check(CLI::Range(1, 100000));
    app.add_option("H", height, "the screen height in pixels")->required()->check(CLI::Range(1, 100000));
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    engine::Engine engine;
    engine::Screen::setSize(width, height);
    // The widest ratio allowed, 100000 to 1, prints as "100000.0000", 11 characters, so the buffer
    // is ample.
    char aspect[32];
    std::snprintf(aspect, sizeof aspect, "%.4f", static_cast<double>(MenuResolutionTools::aspect()));
    std::string out = std::string("aspect: ") + aspect + "\n";
    out += std::string("16:9 or wider: ") + (MenuResolutionTools::isIn16_9() ? "yes" : "no") + "\n";
    out += "resolution: " + MenuResolutionTools::getResolutionString() + "\n";
    return finished(0, out, "");
}

}  // namespace qm::tools
