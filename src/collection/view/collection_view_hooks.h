#pragma once
// What the collection screen asks of the areas built above it or beside it: the battle view, the
// tutorial, the champion book and the champion choice for a new deck, the champions' deck art and
// the header's background mode. Each default works headless and records what it was asked in
// the engine's recorder; the owners (battle view, tutorial, market, menus' header) install
// theirs once. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>

#include "core/content/cosmetic.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class BattleInfo;
class DeckForEdit;
class EditDeckCosmeticTarget;
class BookUI;
class EditDecksUI;
class UserDeck;

inline constexpr const char* kChampionAbilitiesHolder = "ChampionAbilities";

struct CollectionViewHooks {
    // BattleView.find() exists and its isGameOver is false (default: false, recorded as
    // "battle view find").
    Hook<bool()> battleGameRunning;
    // TutorialEventsHandler.onLandCollection (default: recorded as "tutorial land collection").
    Hook<void()> onLandCollection;
    // TutorialEventsHandler.onLandCollectionDeck (default: recorded as "tutorial land collection
    // deck").
    Hook<void()> onLandCollectionDeck;
    // The champion book shows one champion zoomed (default: false).
    Hook<bool()> championBookZoomMode;
    // The champion choice of a new deck (SELECT_CHAMPION_FOR_DECK): calls `onSelected` with the
    // chosen owned champion's id and an empty realm name. Default: the first owned champion of
    // the user's inventory, recorded as "select champion for deck"; nothing without one.
    Hook<void(
        std::function<void(const std::string& championId, const std::string& loreName)> onSelected)>
        selectChampionForDeck;
    // ChampionsManager.setChampionDeckSprite(champion name, image, deck skin id). Default: the
    // sprite "champ_portrait_<name>[deck]" through the UI's sprite hook.
    Hook<void(const std::string& championName, engine::Image* image,
                       const std::string& skinId)>
        setChampionDeckSprite;
    // HeaderController.setBackgroundMode (default: recorded as "header background" with
    // "on"/"off").
    Hook<void(bool on)> setHeaderBackgroundMode;
    // AudioManager.CrossfadeCurrentMusic(name, loop) when an audio manager exists (default: the
    // shell's audio manager when there is one, else recorded as "music" with the name).
    Hook<void(const std::string& music, bool loop)> crossfadeMusic;
    // PendingActionsManager.donePendingAction (default: recorded as "pending action done" with
    // the number).
    Hook<void(int action)> donePendingAction;


    // ---- the deck choice before a battle

    // FightButton.setEnable: a play button enabled or off (greyed, not interactable, its pulse
    // stopped). Default: that look on the button's object, recorded as "fight button" with
    // "NAME on" or "NAME off".
    Hook<void(engine::GameObject* button, bool enable)> setFightButtonEnable;

    // ChampionsManager.setChampionPortraitSprite(champion name, image, deck skin id). Default:
    // the sprite "champ_portrait_<name>[main]" through the UI's sprite hook.
    Hook<void(const std::string& championName, engine::Image* image,
                       const std::string& skinId)>
        setChampionPortraitSprite;
    // The champion panel (the market's ChampionPanelUI) shows a champion with a deck in the
    // holder; a holder named kChampionAbilitiesHolder gets the abilities panel alone. Default:
    // the holder shown, its "Name" text the champion's name, recorded as "champion panel" with
    // the champion id.
    Hook<void(engine::GameObject* panel, const std::string& championId,
                       const std::shared_ptr<UserDeck>& deck)>
        showChampionPanel;
    // StartBattle.startBattle. Default: the record stored in the session, "STARTED_BATTLE"
    // posted, recorded as "start battle".
    Hook<void(std::shared_ptr<BattleInfo> battle)> startBattle;
    // ChallengeManager.declineChallenge(reason) (default: recorded as "decline challenge" with
    // the reason's name).
    Hook<void(const std::string& reason)> declineChallenge;
    // SoloManager.setJustPlayedMatch (default: recorded as "solo match played").
    Hook<void()> setJustPlayedMatch;
    // CampaignUI.showMissionBriefCurrentSelected (default: recorded as "campaign brief").
    Hook<void()> showMissionBriefCurrentSelected;

    // ---- the cosmetics tab

    // Fills the cosmetics tab's section (the market's cosmetic books). Default: nothing, the
    // section stays empty.
    Hook<void(engine::GameObject* section)> buildCosmeticSection;

    // ---- the deck editor's cosmetic bars

    // CosmeticBookUI.startEditDeckMode(bar) of the book of that type, or stopEditDeckMode with
    // no bar. Default: recorded as "cosmetic book edit mode" with "<type> on" or "<type> off".
    Hook<void(Cosmetic::type type, EditDeckCosmeticTarget* bar)> cosmeticBookEditDeckMode;
    // CosmeticItemOnBarUI.setDeck on the bar's item (default: recorded as "cosmetic bar deck"
    // with the deck's card back and skin ids).
    Hook<void(engine::GameObject* item, const DeckForEdit& deck)> setCosmeticBarDeck;
    // CosmeticItemOnBarUI.setCosmetic (default: recorded as "cosmetic bar" with the id).
    Hook<void(engine::GameObject* item, const std::shared_ptr<Cosmetic>& cosmetic)>
        setCosmeticBarCosmetic;
    // The cosmetic the cosmetic book's drag component on that object carries (default: none).
    Hook<std::shared_ptr<Cosmetic>(engine::GameObject* dragged)> draggedCosmetic;
    // ---- the champions tab

    // Fills the champions tab's section (the market's champion book driving `decks`, the deck
    // list bar) and returns the book. Default: nothing, the section stays empty.
    Hook<BookUI*(engine::GameObject* section, EditDecksUI* decks)> buildChampionSection;

    static CollectionViewHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
