#include "shell/view_hooks.h"

#include "core/services/logger.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"

namespace qm {

namespace {

void record(std::string_view name, std::string_view payload = {}) {
    engine::Recorder::current().record(name, payload);
}

void catalogueTemplate(const std::string& name, const std::string& /*tag*/,
                       std::function<void(ShellViewHooks::TemplatePtr)> onLoaded) {
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog) {
        Logger::warn("ViewData", "No asset catalogue for {0}", name);
        if (onLoaded)
            onLoaded(nullptr);
        return;
    }
    catalog->loadAsset(name, engine::AssetKind::Template,
                       [onLoaded = std::move(onLoaded)](engine::AssetHandle handle) {
                           if (onLoaded)
                               onLoaded(handle.result<engine::TemplateAsset>());
                       });
}

ShellViewHooks defaults() {
    ShellViewHooks h;
    h.loadTemplate = catalogueTemplate;
    h.onEnterDialog = [](const std::string& name) { record("enter dialog", name); };
    h.onExitDialog = [](const std::string& name) { record("exit dialog", name); };
    h.setMarketStartTab = [](MarketTab tab) {
        record("market start tab", std::to_string(static_cast<int>(tab)));
    };
    h.headerExists = [] { return false; };
    h.headerOnNewView = [](ViewType) {};
    h.headerOnNewController = [](MenuController&) {};
    h.headerSetVisible = [](bool) {};
    h.headerShowLeftButtons = [](bool) {};
    h.headerShowAll = [](bool) {};
    h.friendsPanelShowing = [] { return false; };
    h.showGloryPathButton = [](bool) {};
    h.showOpenPackButton = [](bool) {};
    h.setMainMenuModeNormal = [] { record("main menu mode normal"); };
    h.introPopupsOnFocus = [] { record("intro popups on focus"); };
    h.tutorialShowsStepTooltip = [] { return false; };
    h.hideCurrentTooltip = [] {};
    h.restartAudio = [] { record("audio restart"); };
    h.crossFadeMusic = [](const std::string& clip, bool loop) {
        record("music", clip + (loop ? " loop" : " once"));
    };
    h.isShowingVideo = [] { return false; };
    h.neverSleep = [] { record("sleep timeout never"); };
    h.loadingChampion = []() -> std::optional<LoadingChampion> { return std::nullopt; };
    h.moveTaskToBack = [] { record("task to back"); };
    h.disablePreload = [] { record("preload disabled"); };
    return h;
}

}  // namespace

ShellViewHooks& ShellViewHooks::current() {
    static ShellViewHooks hooks = defaults();
    return hooks;
}

void ShellViewHooks::restoreDefaults() {
    current() = defaults();
}

}  // namespace qm
