/*
 * Ties the list of packs to the opening area: a picked pack is handed to the area, and an opened
 * one comes back as a refresh of the list. Each of the two is tested before use, so a screen
 * lacking one still runs the other.
 */
#include "market/packs/packs_controller.h"

#include "market/effects/pack_sounds.h"
#include "market/market_hooks.h"
#include "market/packs/pack_selected_ui.h"
#include "market/packs/packs_ui.h"

namespace qm {

void PacksController::start() {
    current_ = this;
    if (auto* list = _packs.get())
        list->init();
    if (auto* area = _packSelected.get())
        area->init(_packs.get());
    PackSounds::loopFadingIn("ambience_packOpener", kAmbienceFadeIn);
    PackSounds::crossfadeMusic("mus_packOpener", true);
}

void PacksController::onDestroy() {
    stopBackgroundAudio();
    // Another screen may have started before this one goes; its place in current_ must then stay.
    if (current_.get() == this)
        current_ = nullptr;
}

void PacksController::stopBackgroundAudio() {
    // onDestroy calls this too, so an earlier call must not be followed by a second stop.
    if (audioStopped_)
        return;
    audioStopped_ = true;
    PackSounds::stopLoop("ambience_packOpener", kAmbienceFadeOut);
}

void PacksController::selected(std::shared_ptr<CardPackDefinition> pack) {
    if (auto* area = _packSelected.get())
        area->select(std::move(pack));
}

void PacksController::startOpeningPack(PackUI* pack) {
    if (auto* area = _packSelected.get())
        area->startOpeningPack(pack);
}

void PacksController::onOpenPack(std::shared_ptr<CardPackDefinition>) {
    if (auto* list = _packs.get())
        list->updatePacks();
    if (auto& tutorial = MarketHooks::current().tutorialPackEvent)
        tutorial("onPackOpened");
}

void PacksController::reopenCurrentSelected() {
    if (auto* area = _packSelected.get())
        area->reopenCurrentSelected();
}

}  // namespace qm
