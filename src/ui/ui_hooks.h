#pragma once
// What the card views ask of the areas built above them: sprites through the asset manager, card
// art by image name, object templates by id, the automatic test's switch and the card zoom. Each
// hook's default works headless over the engine's asset catalogue and template registry; the
// shell, the collection, the developer tools and the zoom install their own. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/pointer_input.h"

#include "engine/input.h"

namespace qm {

namespace engine {
class Component;
class GameObject;
class Image;
}  // namespace engine
class Card;
class Cosmetic;

// TutorialHint.MARKET
inline constexpr const char* kTutorialHintMarket = "market";

struct UiHooks {
    // AssetManager.setSprite: makes the image transparent, then loads the sprite (a final "."
    // and three characters are cut) and shows it, opaque white with `overrideColor`, and calls
    // `onComplete`. An empty name warns "Sprite Name can't be empty". A failed load leaves the
    // image transparent.
    Hook<void(const std::string& spriteName, engine::Image* image,
                       std::function<void(engine::Image*)> onComplete, bool overrideColor)>
        setSprite;
    // CardsManager.setCardSpriteNormal: a card's art by its image path, or a skin's art.
    Hook<void(const std::string& nameImage, engine::Image* image,
                       const Cosmetic* cosmetic)>
        setCardSpriteNormal;
    // InputHelper.GetTouches: a new list of the engine's current touches, in its order.
    Hook<std::vector<engine::Touch>()> getTouches;
    // TutorialEventsHandler.isHintAlreadyViewed: whether the user's tutorial record in the
    // session store lists the hint; false without a record.
    Hook<bool(const std::string& hint)> isHintAlreadyViewed;
    // TemplateFactory.InstantiateTemplate: none for an empty or unknown id.
    Hook<engine::GameObject*(const std::string& id, engine::GameObject* parent)>
        instantiateTemplate;
    // AutoTestController.autotestingWithoutVfx (default: false).
    Hook<bool()> autotestingWithoutVfx;
    // CardsZoomFactory.OnCardSelected (default: recorded as "card zoom" with the card's name).
    Hook<void(const std::shared_ptr<Card>& card, engine::GameObject* view)> onCardSelected;

    // ---- the shell's views, audio and tutorial, for the widgets and the zoom

    // MenuManager.backView (default: recorded as "back view").
    Hook<void()> backView;
    // MenuManager.goToDialog(type) without completion callback, force false (default: recorded
    // as "open" with the number).
    Hook<void(int viewType)> goToDialog;
    // MenuManager.getTopPopup and its MenuController.onExit; false without a popup (default:
    // none).
    Hook<bool()> exitTopPopup;
    // MenuController.onExit of the screen that holds the object (default: recorded as "exit"
    // with the object's path, and the object destroyed).
    Hook<void(engine::GameObject* screen)> exitScreen;
    // MenuController's key listeners of the screen object: `onKey` runs when `key` is released.
    // False when the object is no screen. Default: a listener component on the object.
    Hook<bool(engine::GameObject* screen, engine::KeyCode key,
                       std::function<void(engine::KeyCode)> onKey)>
        registerKeyListener;
    // MenuHeader.hideAllPanels (default: nothing).
    Hook<void()> hideAllHeaderPanels;
    // TutorialEventsHandler.onUIAction (default: recorded as "tutorial ui action").
    Hook<void()> onUIAction;
    // Whether the on-screen keyboard shows (default: false).
    Hook<bool()> keyboardVisible;
    // The platform's open-URL (default: recorded as "url").
    Hook<void(const std::string& address)> openUrl;
    // AudioManager.PlaySFXClip(clip, category) (default: recorded as "sfx" with
    // "clip:CATEGORY").
    Hook<void(const std::string& clip, const std::string& category)> playSfx;
    // MenuManager's ModalViews, the parent of popups (default: a keep-across-loads canvas
    // "ModalViews" made on first use).
    Hook<engine::GameObject*()> modalViews;
    // FactoryPopups.getZoomView(battle), instantiated under `parent` (default: our templates
    // "ZoomView" and "BattleZoomView").
    Hook<engine::GameObject*(bool battle, engine::GameObject* parent)> instantiateZoomView;
    // GameSession, as the host of tasks that outlive screens (default: a keep-across-loads
    // object "ZoomTaskHost" made on first use).
    Hook<engine::Component*()> sessionTaskHost;
    // CosmeticManager.getCosmetic (default: the cosmetic content list's record of that id).
    Hook<std::shared_ptr<Cosmetic>(const std::string& id)> getCosmetic;

    // ---- the tooltips

    // GamePlatform.isMobileDevice (default: the device is a mobile platform).
    Hook<bool()> isMobileDevice;
    // BattleInputManager.isMovingObject (default: false, no battle).
    Hook<bool()> isMovingBattleObject;
    // TutorialManager active, its instance there and isShowingStepTooltip (default: false).
    Hook<bool()> isShowingTutorialStepTooltip;
    // AssetManager.loadAssetAsync of an object template with a memory tag (empty: none); the
    // completion gets the template's name in the engine's registry, empty for a failed load.
    // Default: the main asset catalogue, else the engine's registry at once.
    Hook<void(const std::string& name, const std::string& tag,
                       std::function<void(const std::string& templateName)> onComplete)>
        loadTemplate;
    // ResolutionManager.onChangedResolution: adds a handler and returns its id for the removal
    // (default: nothing is ever posted; ids count up).
    Hook<int(std::function<void()> handler)> addChangedResolutionHandler;
    Hook<void(int id)> removeChangedResolutionHandler;

    // ---- layout helpers, small behaviours and the language selector

    // MenuController.viewType of the dialog that holds the object; -1 when none (default: -1).
    Hook<int(engine::GameObject* dialog)> dialogViewType;
    // MenuManager.goToDialog(type, onComplete, force true): `onComplete` gets the new dialog's
    // object (default: recorded as "open forced" with the number, and an object "Dialog N"
    // under the modal views handed back at once).
    Hook<void(int viewType, std::function<void(engine::GameObject*)> onComplete)>
        goToDialogForced;
    // MenuManager.destroyDialog (default: recorded as "destroy dialog" with the object's path,
    // and the object destroyed).
    Hook<void(engine::GameObject* dialog)> destroyDialog;
    // ResolutionManager.onChangedRatio: adds a listener and gives the token that removes it
    // (default: a list the shell's resolution manager replaces; nothing fires it headless).
    Hook<int(std::function<void()> listener)> addRatioListener;
    Hook<void(int token)> removeRatioListener;
    // The yes-or-no popup (YES_OR_NO) with its texts already localised (default: recorded as
    // "yes or no" with "title|message|yes|no"; nothing is answered).
    struct YesOrNo {
        std::string title{}, message{}, yesText{}, noText{};
        std::function<void()> onYes{}, onNo{};
    };
    Hook<void(YesOrNo popup)> showYesOrNo;
    // AnalyticsController's client-device record (default: recorded as "client device").
    Hook<void()> sendClientDevice;
    // GameSession.resetGame (default: the session's when one exists, else recorded as "reset
    // game" with "hard" or "soft").
    Hook<void(bool hardReset)> resetGame;
    // TutorialManager.getUserDataCheckpoint (default: the session store's tutorial record's
    // checkpoint; Completed, 7, without a record or at checkpoint 0).
    Hook<int()> tutorialCheckpoint;
    // AudioManager.LoopSFXClip without callback; a name already looping is not started again
    // (default: recorded as "loop sfx" once per name until stopped).
    Hook<void(const std::string& clip)> loopSfx;
    // AudioManager.stopAudio (default: recorded as "stop audio").
    Hook<void(const std::string& clip)> stopAudio;
    // Whether the audio manager exists (default: true).
    Hook<bool()> audioManagerExists;
    // AssetManager.instantiateAsync of an asset id under `parent` (default: the template of
    // that id through instantiateTemplate, handed back at once; null when unknown).
    Hook<void(const std::string& id, engine::GameObject* parent,
                       std::function<void(engine::GameObject*)> onDone)>
        instantiateAsync;

    // MenuManager.tooltipContainer: the parent of press-and-hold tooltips (default: none, and
    // a tooltip goes under the root of its own element).
    Hook<engine::GameObject*()> tooltipContainer;

    static UiHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

// The catalogue address a sprite name loads: the last four characters are cut only when the
// last "." is the fourth from the end, so "a.png" loads "a" and "a.b[main]" and "a.b.c" load
// themselves.
std::string spriteAddress(std::string_view spriteName);
// The sprite that a card's image path names: ".png" removed, "[main]" appended.
std::string cardSpriteName(const std::string& nameImage);
// The deck picture of a card's image path: ".png" removed, "[deck]" appended.
std::string cardDeckSpriteName(const std::string& nameImage);
// A skin's art: champion name, "_", the skin's image, "[main]", all lower-cased.
std::string skinSpriteName(const Cosmetic& cosmetic);

}  // namespace qm
