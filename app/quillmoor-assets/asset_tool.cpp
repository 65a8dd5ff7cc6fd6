/*
 * Runs the quillmoor-assets command line: it either builds an asset set into a folder or opens the
 * catalogue already in that folder and reports on it. runAssetTool parses the arguments, then does
 * the build itself or hands over to one function per reading command, whose return value becomes
 * the exit code. Those functions each create their own Engine on a manual clock and an
 * AssetCatalog over the folder. Where an operation takes time, runUntil must keep stepping the
 * engine until its handle reports that it is done. Results go to out, while check and a failed
 * build put their reasons on err.
 */
#include "asset_tool.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>
#include <unistd.h>

#include "asset_set.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/log_console.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "platform/http_client.h"
#include "platform/input_file.h"
#include "platform/zip_archive.h"

namespace qm::assets_tool {
namespace {

using namespace engine;

constexpr const char* kUsage =
    "usage: quillmoor-assets DIR build [--icons NODE_MODULES_DIR] SET_FILE CONTENT_DIR [MORE_CONTENT_DIR]...\n"
    "       quillmoor-assets DIR list | check | size KEY | download KEY\n";

// Frames on a manual clock until `done`, pausing a little each frame for downloads on their
// threads; false after a minute.
template <class F>
bool runUntil(Engine& engine, F done) {
    // The limit is real time from a steady clock, so changing the system time can't shorten or
    // stretch it; the engine's own time advances by 1/60 s per step however long the step took.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The condition is tested before the clock and before any step, so work that is already
    // finished returns true without running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine.step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Uncompressed size of each file of each local bundle (remote ones as written beside the index).
std::map<std::string, std::uint64_t> fileSizes(const CatalogIndex& index,
                                               const std::filesystem::path& folder) {
    // Keys are bundle name, a newline, then the file's name in the archive; list() must build the
    // same key to find a size.
    std::map<std::string, std::uint64_t> sizes;
    for (const auto& b : index.bundles) {
        if (!b.error.empty())
            continue;
        // A url without "://" is a path relative to the index, so its archive can be opened here;
        // one with a scheme lives elsewhere and is passed over.
        const bool beside = !b.remote() || b.url.find("://") == std::string::npos;
        const auto path = folder / (b.remote() ? b.url : b.file);
        // The name comes from the catalogue, so isContainedName has to accept it before anything
        // is opened under the folder.
        if (!beside || !isContainedName(b.remote() ? b.url : b.file))
            continue;
        try {
            // A FIFO or folder in a bundle's place is refused, not waited on.
            const std::string bytes = platform::readInputFile(path);
            auto reader = platform::openZipFromMemory(bytes);
            for (std::size_t i = 0; i < reader->entryCount(); ++i) {
                const auto e = reader->entry(i);
                // The size is the one the archive declares for the entry; nothing is unpacked to
                // measure it. An archive that can't be read throws into the empty handler below,
                // and files without a size here are listed as 0.
                sizes[b.name + "\n" + e.name] = e.declaredSize;
            }
        } catch (const std::exception&) {
        }
    }
    return sizes;
}

// Prints one tab-separated line per entry from the index and the archives' directories alone, so
// no asset is loaded and no frame is run. Empty labels become "-" so that the column is never
// blank, and an entry with no file size, such as a scene, shows 0.
int list(const std::filesystem::path& folder, std::ostream& out) {
    Engine engine;
    engine.useManualClock();
    AssetCatalog catalog({.folder = folder});
    const auto sizes = fileSizes(catalog.index(), folder);
    for (const auto& e : catalog.index().entries) {
        std::string labels;
        for (const auto& l : e.labels)
            labels += (labels.empty() ? "" : ",") + l;
        auto size = sizes.find(e.bundle + "\n" + e.file);
        out << e.address << '\t' << e.kindText << '\t' << (labels.empty() ? "-" : labels) << '\t'
            << (size != sizes.end() ? std::to_string(size->second) : "0") << '\n';
    }
    return 0;
}

// The data folder points at a scratch folder while it lives, so that a check downloads remote
// bundles without touching the user's cache.
struct ScratchDataFolder {
    ScratchDataFolder() {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and the finished
        // name is then read back from that same string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qm-assets-check-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
        previous = platform::DataFolder::path();
        platform::DataFolder::setPath(path);
    }
    ~ScratchDataFolder() {
        // The earlier folder is put back before the scratch one is deleted, so the setting doesn't
        // point at a removed directory. The error_code overload keeps a failed removal from
        // throwing out of the destructor.
        platform::DataFolder::setPath(previous);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path, previous;
};

// A remote bundle whose server sends nothing for this long fails the check with curl's reason,
// long before the check's own minute is up.
constexpr long kRemoteStallSeconds = 10;

// Starts every loadable entry at once, waits for them together under one shared minute, then
// reports each failure on its own line.
int check(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    // Declared first so that it is destroyed last: the handles, the catalogue and the engine are
    // gone before the data folder is switched back and the scratch one removed.
    ScratchDataFolder scratch;
    Engine engine;
    engine.useManualClock();
    AssetCatalog catalog({.folder = folder, .httpGet = [](const std::string& url) {
                              return platform::httpGet(
                                  url, {.connectTimeoutSeconds = kRemoteStallSeconds,
                                        .stallTimeoutSeconds = kRemoteStallSeconds});
                          }});
    const auto& index = catalog.index();
    // The total starts from the index's own errors and grows by one per failed load, so it counts
    // problems, not entries: two index errors and one failed load give 3.
    int failures = static_cast<int>(index.errors.size());
    for (const auto& e : index.errors)
        err << "check: " << e << '\n';
    // With errors and no entries there is nothing to load, so this ends without the summary line.
    if (index.entries.empty() && failures > 0)
        return 1;
    // The pointers refer to entries inside catalog's index, so the catalogue must outlive this
    // list.
    std::vector<std::pair<const CatalogEntry*, AssetHandle>> loads;
    for (const auto& e : index.entries) {
        if (!e.error.empty() || !e.kind)
            continue;  // reported above
        if (*e.kind == AssetKind::Template || *e.kind == AssetKind::Scene)
            continue;  // builders live in code
        loads.emplace_back(&e, catalog.loadAsset(e.address, *e.kind));
    }
    if (!runUntil(engine, [&] {
            return std::all_of(loads.begin(), loads.end(),
                               [](auto& l) { return l.second.isDone(); });
        })) {
        err << "check: timed out\n";
        return 1;
    }
    for (auto& [entry, handle] : loads)
        if (handle.status() != OperationStatus::Succeeded) {
            ++failures;
            err << "check: " << handle.error() << '\n';
        }
    out << "checked " << index.entries.size() << " entries, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}

int size(const std::filesystem::path& folder, const std::string& key, std::ostream& out) {
    Engine engine;
    engine.useManualClock();
    AssetCatalog catalog({.folder = folder});
    auto h = catalog.downloadSize(key);
    runUntil(engine, [&] { return h.isDone(); });
    // The number is printed whatever the outcome; the exit code tells whether the operation
    // succeeded.
    out << h.downloadSize() << '\n';
    return h.status() == OperationStatus::Succeeded ? 0 : 1;
}

// Prints a line each time the whole percent changes, then one status line, which gives either the
// total bytes or the reason for failure.
int download(const std::filesystem::path& folder, const std::string& key, std::ostream& out) {
    Engine engine;
    engine.useManualClock();
    AssetCatalog catalog({.folder = folder});
    auto h = catalog.downloadDependencies(key);
    // No real percentage is -1, so the first show() prints a line even at 0%.
    int shown = -1;
    auto show = [&] {
        // Rounding down keeps 100% for a complete download: 0.996 shows as 99%.
        const int percent = static_cast<int>(std::floor(h.percentComplete() * 100.0));
        if (percent != shown) {
            shown = percent;
            out << "download: " << percent << "%\n";
        }
    };
    show();
    const bool ended = runUntil(engine, [&] {
        show();
        return h.isDone();
    });
    // The percentage may have moved since the last check inside runUntil; this prints the final
    // value before the status, and nothing when it is unchanged.
    show();
    if (!ended) {
        out << "status: Failed timed out\n";
        return 1;
    }
    if (h.status() == OperationStatus::Succeeded) {
        out << "status: Succeeded " << h.downloadStatus().totalBytes << " bytes\n";
        return 0;
    }
    out << "status: Failed " << h.error() << '\n';
    return 1;
}

}  // namespace

int runAssetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app("Builds the sample asset set and reads a built catalogue.", "quillmoor-assets");
    app.footer(kUsage);
    // The options below write into these by reference, so they must stay alive until parsing is
    // over. key serves both size and download, which can't clash because exactly one subcommand is
    // accepted.
    std::string folderText, setFile, contentDir, key, iconsText;
    std::vector<std::string> more;
    app.add_option("DIR", folderText, "the asset folder (the catalogue's)")->required();
    auto* build = app.add_subcommand("build", "makes the set into DIR");
    build->add_option("SET_FILE", setFile, "the set's description")->required();
    build->add_option("CONTENT_DIR", contentDir, "the content folder")->required();
    build->add_option("MORE_CONTENT_DIR", more, "further content folders");
    build->add_option("--icons", iconsText,
                      "the icon package's folder (default: the one scripts/setup installs)");
    auto* listCommand =
        app.add_subcommand("list", "address, kind, labels, size (bytes) per line");
    auto* checkCommand = app.add_subcommand("check", "loads every entry; exit 1 when one fails");
    auto* sizeCommand =
        app.add_subcommand("size", "bytes still to download for an address or label");
    sizeCommand->add_option("KEY", key, "an address or a label")->required();
    auto* downloadCommand = app.add_subcommand(
        "download", "downloads them: the percent as it moves, then the status");
    downloadCommand->add_option("KEY", key, "an address or a label")->required();
    app.require_subcommand(1);
    // A value here means the run ends with parsing. A missing KEY, for example, gives exit code 2
    // with the usage text on err.
    if (const auto done = platform::parseCommandLine(app, args)) {
        out << done->out;
        err << done->err;
        return done->code;
    }
    // The tool prints its own lines; the engine's log goes to standard error as it is.
    const std::filesystem::path folder = folderText;
    if (build->parsed()) {
        std::string error;
        const std::vector<std::filesystem::path> moreFolders(more.begin(), more.end());
        const std::filesystem::path iconRoot =
            iconsText.empty() ? defaultIconRoot() : std::filesystem::path(iconsText);
        auto set = buildAssetSet(setFile, contentDir, &error, moreFolders, iconRoot);
        // writeAssetSet runs only when the set was built, and both steps report through the same
        // error string, so one message covers either failure.
        if (!set || !writeAssetSet(*set, folder, &error)) {
            err << "quillmoor-assets: " << error << '\n';
            return 1;
        }
        for (const auto& line : set->log)
            out << "quillmoor-assets: " << line << '\n';
        out << "quillmoor-assets: " << set->index.entries.size() << " entries in "
            << set->index.bundles.size() << " bundles\n";
        return 0;
    }
    if (listCommand->parsed())
        return list(folder, out);
    if (checkCommand->parsed())
        return check(folder, out, err);
    if (sizeCommand->parsed())
        return size(folder, key, out);
    if (downloadCommand->parsed())
        return download(folder, key, out);
    return 2;
}

}  // namespace qm::assets_tool
