#include "collection/view/collection_view_hooks.h"

#include <memory>

#include "core/content/card_reference.h"
#include "core/services/data_store.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "engine/recorder.h"
#include "shell/audio_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

CollectionViewHooks defaults() {
    CollectionViewHooks h;
    h.battleGameRunning = [] {
        engine::Recorder::current().record("battle view find");
        return false;
    };
    h.onLandCollection = [] { engine::Recorder::current().record("tutorial land collection"); };
    h.onLandCollectionDeck = [] {
        engine::Recorder::current().record("tutorial land collection deck");
    };
    h.championBookZoomMode = [] { return false; };
    h.selectChampionForDeck = [](auto onSelected) {
        engine::Recorder::current().record("select champion for deck");
        const auto inventory = DataStore::session().GetData<UserInventory>();
        if (!inventory || !onSelected)
            return;
        for (const auto& owned : inventory->userChampions)
            if (owned && owned->championReference && !owned->championReference->id.empty()) {
                onSelected(owned->championReference->id, "");
                return;
            }
    };
    h.setChampionDeckSprite = [](const std::string& championName, engine::Image* image,
                                 const std::string&) {
        if (auto& set = UiHooks::current().setSprite)
            set("champ_portrait_" + championName + "[deck]", image, {}, true);
    };
    h.setHeaderBackgroundMode = [](bool on) {
        engine::Recorder::current().record("header background", on ? "on" : "off");
    };
    h.crossfadeMusic = [](const std::string& music, bool loop) {
        if (AudioManager* audio = AudioManager::instance()) {
            audio->CrossfadeCurrentMusic(music, loop);
            return;
        }
        engine::Recorder::current().record("music", music);
    };
    h.donePendingAction = [](int action) {
        engine::Recorder::current().record("pending action done", std::to_string(action));
    };
    return h;
}

}  // namespace

CollectionViewHooks& CollectionViewHooks::current() {
    static CollectionViewHooks hooks = defaults();
    return hooks;
}

void CollectionViewHooks::restoreDefaults() {
    current() = defaults();
}

}  // namespace qm
