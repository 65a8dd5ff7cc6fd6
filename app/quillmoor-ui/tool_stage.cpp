/*
 * Sets up and tears down the surroundings a screen command runs in, and turns its timed steps,
 * recorded events and frames into values, text and pictures. The asset catalogue, archive texts
 * and session are shared by the whole process, so the stage's lifetime brackets their use. A
 * command installs content after building the stage, steps the engine, then collects events and
 * pictures while the stage lives.
 */
#include "tool_stage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/services/data_store.h"
#include "core/text/text_environment.h"
#include "engine/recorder.h"
#include "shell/asset_manager.h"
#include "render/offscreen_renderer.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

// A variable that is set but empty counts as unset, so the built-in folder is used.
std::filesystem::path assetsFolder() {
    if (const char* dir = std::getenv("QM_ASSETS_DIR"); dir && *dir)
        return dir;
    return QM_DEFAULT_ASSETS_DIR;
}

}  // namespace

std::optional<std::vector<TimedStep>> parseTimedSteps(const std::vector<std::string>& texts,
                                                      const std::vector<std::string>& known) {
    std::vector<TimedStep> out;
    for (const auto& text : texts) {
        // The first colon ends the time, so an action may contain colons itself. With "pick:"
        // among the known words, "0.5:pick:7" gives 0.5 and "pick:7".
        const auto colon = text.find(':');
        if (colon == std::string::npos || colon == 0)
            return std::nullopt;
        char* end = nullptr;
        const double t = std::strtod(text.c_str(), &end);
        const std::string action = text.substr(colon + 1);
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const std::string& k) {
            return action == k ||
                   (k.ends_with(":") && action.starts_with(k) && action.size() > k.size());
        });
        // The number must end exactly at the colon, which refuses "1x:tap". One bad step refuses
        // the whole list, and good ones keep the order given, without sorting by time.
        if (end != text.c_str() + colon || t < 0 || !isKnown)
            return std::nullopt;
        out.push_back({t, action});
    }
    return out;
}

void plugMainCatalog(engine::AssetCatalog* catalog) {
    AssetManager::reset();
    engine::AssetCatalog::setMain(catalog);
}

ToolStage::ToolStage() : catalog_(engine::CatalogOptions{.folder = assetsFolder()}) {
    engine.useManualClock();
    plugMainCatalog(&catalog_);
}

ToolStage::~ToolStage() {
    // The destructor's body runs before the members go, so the catalogue is unplugged while it
    // still exists and the main pointer is never left on a destroyed one.
    plugMainCatalog(nullptr);
    TextEnvironment::archiveEntry = nullptr;
    DataStore::session().clear();
}

std::string ToolStage::installContent(const std::string& source) {
    return installContentTexts(source);
}

// The position moves past every event, also those whose names are not asked for, so skipped ones
// do not turn up in a later call. "snap" with payload "Item 1" followed by a bare "tap" reads
// "snap Item 1;tap".
std::string ToolStage::heardSince(std::size_t& seen, const std::vector<std::string>& names) {
    const auto& events = engine::Recorder::current().events();
    std::string heard;
    for (; seen < events.size(); ++seen) {
        const auto& e = events[seen];
        if (std::find(names.begin(), names.end(), e.name) != names.end())
            heard +=
                (heard.empty() ? "" : ";") + e.name + (e.payload.empty() ? "" : " " + e.payload);
    }
    return heard;
}

std::string ToolStage::shoot(const std::string& dir, const std::string& prefix, int frame,
                             int width, int height) {
    // Frame numbers are padded to three digits so that names sort in frame order: prefix "map" and
    // frame 7 give map-007.png.
    char name[64];
    std::snprintf(name, sizeof name, "%s-%03d.png", prefix.c_str(), frame);
    const std::string error =
        render::renderToPng(engine, width, height, (std::filesystem::path(dir) / name).string());
    return error.empty() ? error : std::string(name) + ": " + error;
}

std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace qm::tools
