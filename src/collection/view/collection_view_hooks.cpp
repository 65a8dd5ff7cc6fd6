/*
 * Supplies the collection screen's fallback behaviour for everything it asks of its neighbours,
 * and holds the one shared table through which those requests go. A fresh table is filled by
 * defaults(); current() builds the shared one from it on first use, and restoreDefaults() assigns
 * another over it in place, replacing whatever was installed. Many fallbacks only write to the
 * engine's recorder, while others also change UI objects, the music or the session. During static
 * initialisation the table is also registered with HookTables, which receives a way to list its
 * members.
 */
#include "collection/view/collection_view_hooks.h"

#include "collection/model/deck_for_edit.h"

#include <memory>

#include "battle/flow/battle_info.h"
#include "collection/view/button_look.h"
#include "core/content/card_reference.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/services/notification_manager.h"
#include "core/services/data_store.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/highlight.h"
#include "shell/audio_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// buildCosmeticSection, draggedCosmetic and buildChampionSection are not assigned here, so they
// stay as Hook's own construction leaves them.
CollectionViewHooks defaults() {
    // Nothing below names this object; its effect depends on it being alive during the
    // assignments, so it has to stay ahead of the first one.
    HookDefaults asDefaults;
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
        // Recorded before the checks, so the request shows up even when no champion can be chosen.
        engine::Recorder::current().record("select champion for deck");
        const auto inventory = DataStore::session().GetData<UserInventory>();
        if (!inventory || !onSelected)
            return;
        // Takes the first usable entry in inventory order. With a null entry, one with an empty id
        // and then one with id "a", the callback gets "a" and an empty second argument.
        for (const auto& owned : inventory->userChampions)
            if (owned && owned->championReference && !owned->championReference->id.empty()) {
                onSelected(owned->championReference->id, "");
                // Leaving here keeps the callback to one call; otherwise it would run for each
                // owned champion.
                return;
            }
    };
    h.setChampionDeckSprite = [](const std::string& championName, engine::Image* image,
                                 const std::string&) {
        // The sprite hook is looked up at call time, so one installed after this table was built
        // is still used. Without one the image is left alone. The skin id is ignored: a champion
        // "x" gives "champ_portrait_x[deck]".
        if (auto& set = UiHooks::current().setSprite)
            set("champ_portrait_" + championName + "[deck]", image, {}, true);
    };
    h.setHeaderBackgroundMode = [](bool on) {
        engine::Recorder::current().record("header background", on ? "on" : "off");
    };
    h.crossfadeMusic = [](const std::string& music, bool loop) {
        // The manager is also looked up per call. The recorder gets the track only when there is
        // none, and loses the loop flag.
        if (AudioManager* audio = AudioManager::instance()) {
            audio->CrossfadeCurrentMusic(music, loop);
            return;
        }
        engine::Recorder::current().record("music", music);
    };
    h.crossfadeMusic.keep(kDefaultIsReal);
    h.donePendingAction = [](int action) {
        engine::Recorder::current().record("pending action done", std::to_string(action));
    };
    h.setFightButtonEnable = [](engine::GameObject* button, bool enable) {
        // A null button is accepted and recorded as "none on" or "none off". The pulses below are
        // updated even when the object has no Button component.
        if (button) {
            if (auto* pressable = button->getComponent<engine::Button>())
                ButtonLook::setEnabled(*pressable, enable);
            for (auto* pulse : button->getComponentsInChildren<Highlight>(true))
                pulse->setPulsing(enable);
        }
        engine::Recorder::current().record(
            "fight button", (button ? button->name() : std::string("none")) + (enable ? " on" : " off"));
    };
    h.setFightButtonEnable.keep(kDefaultIsReal);
    h.setChampionPortraitSprite = [](const std::string& championName, engine::Image* image,
                                     const std::string&) {
        if (auto& set = UiHooks::current().setSprite)
            set("champ_portrait_" + championName + "[main]", image, {}, true);
    };
    h.showChampionPanel = [](engine::GameObject* panel, const std::string& championId,
                             const std::shared_ptr<UserDeck>&) {
        if (panel) {
            panel->setActive(true);
            engine::GameObject* nameObject = panel->find("Name");
            auto* name = nameObject ? nameObject->getComponent<engine::Text>() : nullptr;
            const auto champion = JsonCardsManager::getChampion(championId);
            // An unknown champion id clears the text, so the name of the champion shown before
            // does not linger.
            if (name)
                name->setText(champion ? TextManager::getText(champion->nameKey) : std::string());
        }
        engine::Recorder::current().record("champion panel", championId);
    };
    h.startBattle = [](std::shared_ptr<BattleInfo> battle) {
        // A null battle leaves no trace: nothing is stored, recorded or posted.
        if (!battle)
            return;
        // Stored before the notification goes out, so a listener that reads the session finds this
        // battle.
        DataStore::session().UpdateOrAddData(battle);
        engine::Recorder::current().record("start battle");
        NotificationManager::post(NotificationManager::STARTED_BATTLE);
    };
    h.declineChallenge = [](const std::string& reason) {
        engine::Recorder::current().record("decline challenge", reason);
    };
    h.setJustPlayedMatch = [] { engine::Recorder::current().record("solo match played"); };
    h.showMissionBriefCurrentSelected = [] {
        engine::Recorder::current().record("campaign brief");
    };
    h.cosmeticBookEditDeckMode = [](Cosmetic::type type, EditDeckCosmeticTarget* bar) {
        // The bar is only tested for null and never used, so a null bar is how a caller asks for
        // the mode to end.
        engine::Recorder::current().record("cosmetic book edit mode",
                                           std::string(enumName(type)) + (bar ? " on" : " off"));
    };
    h.setCosmeticBarDeck = [](engine::GameObject*, const DeckForEdit& deck) {
        engine::Recorder::current().record("cosmetic bar deck", deck.cardBackId + " " + deck.skinId);
    };
    h.setCosmeticBarCosmetic = [](engine::GameObject*, const std::shared_ptr<Cosmetic>& cosmetic) {
        engine::Recorder::current().record("cosmetic bar", cosmetic ? cosmetic->idString : "");
    };
    return h;
}

}  // namespace

CollectionViewHooks& CollectionViewHooks::current() {
    // Built on the first call and kept until the program ends; later calls return the same object.
    static CollectionViewHooks hooks = defaults();
    return hooks;
}

void CollectionViewHooks::restoreDefaults() {
    // Assigns into the existing object, so references taken from current() earlier stay valid and
    // see the defaults.
    current() = defaults();
}

// The names are written out by hand in the header's order. A hook added to the struct needs a line
// here too, or the visitor will not see it.
void CollectionViewHooks::members(HookVisitor& v) {
    v.member("battleGameRunning", battleGameRunning);
    v.member("onLandCollection", onLandCollection);
    v.member("onLandCollectionDeck", onLandCollectionDeck);
    v.member("championBookZoomMode", championBookZoomMode);
    v.member("selectChampionForDeck", selectChampionForDeck);
    v.member("setChampionDeckSprite", setChampionDeckSprite);
    v.member("setHeaderBackgroundMode", setHeaderBackgroundMode);
    v.member("crossfadeMusic", crossfadeMusic);
    v.member("donePendingAction", donePendingAction);
    v.member("setFightButtonEnable", setFightButtonEnable);
    v.member("setChampionPortraitSprite", setChampionPortraitSprite);
    v.member("showChampionPanel", showChampionPanel);
    v.member("startBattle", startBattle);
    v.member("declineChallenge", declineChallenge);
    v.member("setJustPlayedMatch", setJustPlayedMatch);
    v.member("showMissionBriefCurrentSelected", showMissionBriefCurrentSelected);
    v.member("buildCosmeticSection", buildCosmeticSection);
    v.member("cosmeticBookEditDeckMode", cosmeticBookEditDeckMode);
    v.member("setCosmeticBarDeck", setCosmeticBarDeck);
    v.member("setCosmeticBarCosmetic", setCosmeticBarCosmetic);
    v.member("draggedCosmetic", draggedCosmetic);
    v.member("buildChampionSection", buildChampionSection);
}

namespace {
// The initialiser is run for its side effect; the value itself is not read. The lambda calls
// current() only when invoked, so it lists the hooks installed at that moment.
[[maybe_unused]] const bool kListed = HookTables::add(
    "CollectionViewHooks", [](HookVisitor& v) { CollectionViewHooks::current().members(v); }, sizeof(CollectionViewHooks));
}  // namespace

}  // namespace qm
