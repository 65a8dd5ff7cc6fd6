/*
 * Builds the table of default hooks that the UI calls through, and derives the sprite names it
 * loads. UiHooks::current() makes one table on first use, and restoreDefaults() overwrites that
 * same table. Some defaults do real work over the asset catalogue, the engine or the session;
 * others write a line to the engine's recorder or give a fixed answer. A default that needs
 * another hook calls it through current(), so an installed replacement is honoured there too. The
 * ratio listeners and looping names live in static lists beside the table and are emptied each
 * time the defaults are built.
 */
#include "ui/ui_hooks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/content/card.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "net/game_session.h"
#include "platform/device_info.h"
#include "ui/card_size.h"
#include "ui/cards_zoom_factory.h"
#include "ui/key_listeners.h"
#include "ui/zoom_view_templates.h"

namespace qm {

// The size is normalised before the switch, and whatever is then none of the three named cases
// reads as "LARGE", so no value is left without a name.
const char* cardSizeName(CardSize size) {
    switch (normalizedCardSize(size)) {
        case CardSize::SMALL:
            return "SMALL";
        case CardSize::NORMAL:
            return "NORMAL";
        case CardSize::SIMPLE:
            return "SIMPLE";
        default:
            return "LARGE";
    }
}

namespace {

// Checks the name, hides the image, then asks the catalogue for the sprite and finishes in the
// load callback. Without a catalogue it stops after hiding, and onComplete is not called.
void defaultSetSprite(const std::string& spriteName, engine::Image* image,
                      std::function<void(engine::Image*)> onComplete, bool overrideColor) {
    if (spriteName.empty()) {
        Logger::warn("setSprite", "Sprite Name can't be empty");
        return;
    }
    if (!image)
        return;
    // Hidden before the load starts, so the old picture does not show while the new one is on its
    // way. Without overrideColor nothing here raises the alpha again, which leaves the colour to
    // onComplete.
    image->setColor({0.f, 0.f, 0.f, 0.f});
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog)
        return;
    // The callback may run after the image is gone, so it holds a reference it can test instead of
    // the raw pointer.
    engine::Ref<engine::Image> target(image);
    const std::string name = spriteAddress(spriteName);
    catalog->loadAsset(name, engine::AssetKind::Sprite,
                       [target, name, overrideColor,
                        onComplete = std::move(onComplete)](engine::AssetHandle handle) {
                           engine::Image* img = target.get();
                           auto sprite = handle.result<engine::SpriteAsset>();
                           // Both a vanished image and a failed load end here without onComplete;
                           // only the failed load is worth a warning.
                           if (!img || !sprite) {
                               if (!sprite)
                                   Logger::warn("setSprite", "Sprite {0} could not be loaded: {1}",
                                                name, handle.error());
                               return;
                           }
                           img->setSprite(sprite->sprite());
                           if (overrideColor)
                               img->setColor(engine::Color::white());
                           if (onComplete)
                               onComplete(img);
                       });
}

void defaultSetCardSpriteNormal(const std::string& nameImage, engine::Image* image,
                                const Cosmetic* cosmetic) {
    // A null or default cosmetic shows the card's own art, so "owl.png" asks for "owl[main]"; any
    // other cosmetic replaces it and nameImage is then ignored.
    const std::string name =
        cosmetic && !cosmetic->isDefault() ? skinSpriteName(*cosmetic) : cardSpriteName(nameImage);
    UiHooks::current().setSprite(name, image, {}, true);
}

engine::GameObject* defaultInstantiateTemplate(const std::string& id, engine::GameObject* parent) {
    auto& engine = engine::Engine::current();
    if (id.empty() || !engine.hasTemplate(id))
        return nullptr;
    return engine.instantiate(id, parent);
}

// A null card is recorded with an empty name and is still passed on to the zoom factory.
void defaultOnCardSelected(const std::shared_ptr<Card>& card, engine::GameObject* view) {
    engine::Recorder::current().record("card zoom", card ? card->name : std::string());
    CardsZoomFactory::OnCardSelected(card, view, nullptr);
}

void record(std::string_view name, std::string_view payload = {}) {
    engine::Recorder::current().record(name, payload);
}

// Made on first use in the current engine; a new engine (or a reset) makes it again.
engine::GameObject* keptObject(engine::Ref<engine::GameObject>& slot,
                               engine::GameObject* (*make)()) {
    if (!slot) {
        engine::GameObject* object = make();
        engine::Engine::current().dontDestroyOnLoad(*object);
        slot = object;
    }
    return slot.get();
}

engine::GameObject* defaultModalViews() {
    static engine::Ref<engine::GameObject> modal;
    return keptObject(modal, [] { return engine::UiFactory::canvas("ModalViews"); });
}

// Has no behaviour of its own; it gives the host object a component that can be handed out as the
// owner of tasks.
class TaskHost : public engine::Component {};

engine::Component* defaultSessionTaskHost() {
    static engine::Ref<engine::GameObject> host;
    engine::GameObject* object = keptObject(host, [] {
        engine::GameObject* o = engine::Engine::current().createObject("ZoomTaskHost");
        o->addComponent<TaskHost>();
        return o;
    });
    return object->getComponent<TaskHost>();
}

// Listeners for one screen share a single KeyListeners component, because it is added only when
// the screen has none yet.
bool defaultRegisterKeyListener(engine::GameObject* screen, engine::KeyCode key,
                                std::function<void(engine::KeyCode)> onKey) {
    if (!screen)
        return false;
    screen->getOrAddComponent<KeyListeners>()->add(key, std::move(onKey));
    return true;
}

bool defaultIsHintAlreadyViewed(const std::string& hint) {
    const auto record = DataStore::session().GetData<UserTutorialProgression>();
    return record && record->isHintAlreadyViewed(hint);
}

// The unnamed tag is ignored here. Without a catalogue the answer comes before this call returns;
// with one it comes from the load callback. Unlike defaultSetSprite, failure is also reported to
// onComplete, as an empty name, so a caller can stop waiting.
void defaultLoadTemplate(const std::string& name, const std::string&,
                         std::function<void(const std::string&)> onComplete) {
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog) {
        const bool known = !name.empty() && engine::Engine::current().hasTemplate(name);
        if (onComplete)
            onComplete(known ? name : std::string());
        return;
    }
    catalog->loadAsset(name, engine::AssetKind::Template,
                       [onComplete = std::move(onComplete)](engine::AssetHandle handle) {
                           auto loaded = handle.result<engine::TemplateAsset>();
                           if (onComplete)
                               onComplete(loaded ? loaded->templateName() : std::string());
                       });
}

// Records the object's path under `what`, then destroys it.
std::function<void(engine::GameObject*)> recordedDestroy(const char* what) {
    // Only the pointer is captured, so the text must outlive the hook; the callers pass string
    // literals.
    return [what](engine::GameObject* object) {
        if (!object)
            return;
        // The path is read while the object is still whole, hence before the destroy.
        record(what, object->path());
        engine::Object::destroy(object);
    };
}

// The ratio listeners until the shell's resolution manager takes them over.
std::vector<std::pair<int, std::function<void()>>>& ratioListeners() {
    static std::vector<std::pair<int, std::function<void()>>> listeners;
    return listeners;
}

int defaultAddRatioListener(std::function<void()> listener) {
    // The counter starts at 1 and is not reset when the list is cleared. After one add, a restore
    // of the defaults and another add, the new token is 2, so a stale removal of 1 cannot take out
    // the new listener.
    static int next = 0;
    ratioListeners().emplace_back(++next, std::move(listener));
    return next;
}

void defaultRemoveRatioListener(int token) {
    std::erase_if(ratioListeners(), [token](const auto& l) { return l.first == token; });
}

// The dialog is an empty named object: type 12 gives "Dialog 12" under whatever modalViews
// currently returns. onComplete runs before this function returns, so callers must be ready for it
// by then.
void defaultGoToDialogForced(int viewType, std::function<void(engine::GameObject*)> onComplete) {
    record("open forced", std::to_string(viewType));
    engine::GameObject* dialog = engine::UiFactory::object(
        "Dialog " + std::to_string(viewType), UiHooks::current().modalViews());
    if (onComplete)
        onComplete(dialog);
}

// Names looping now, as the audio manager refuses a second loop of one name.
std::vector<std::string>& loopingNames() {
    static std::vector<std::string> names;
    return names;
}

void defaultLoopSfx(const std::string& clip) {
    auto& names = loopingNames();
    // Returns before recording, so the recorder sees a loop once: loop, loop, stop, loop of one
    // clip leaves loop, stop, loop.
    if (std::find(names.begin(), names.end(), clip) != names.end())
        return;
    names.push_back(clip);
    record("loop sfx", clip);
}

// Erasing the name lets the clip loop again. The stop is recorded even when the clip was not
// looping.
void defaultStopAudio(const std::string& clip) {
    std::erase(loopingNames(), clip);
    record("stop audio", clip);
}

void defaultResetGame(bool hardReset) {
    if (GameSession::Exists()) {
        GameSession::Instance()->resetGame(hardReset);
        return;
    }
    record("reset game", hardReset ? "hard" : "soft");
}

// Completed (7) without a record or with checkpoint 0, as the tutorial manager answers.
int defaultTutorialCheckpoint() {
    constexpr int kCompleted = 7;
    const auto record = DataStore::session().GetData<UserTutorialProgression>();
    // The condition groups as (record and checkpoint not 0), so the record is not read when null.
    // A stored 3 gives 3, while a stored 0 gives 7.
    return record && record->checkpoint != 0 ? record->checkpoint : kCompleted;
}

// Asynchronous in its signature only: onDone runs before this returns, and gets null when the
// template hook makes nothing.
void defaultInstantiateAsync(const std::string& id, engine::GameObject* parent,
                             std::function<void(engine::GameObject*)> onDone) {
    engine::GameObject* made = UiHooks::current().instantiateTemplate(id, parent);
    if (onDone)
        onDone(made);
}

// Must not call UiHooks::current() while it runs, since it is the initialiser of the static table
// there and would re-enter itself. The functions and lambdas assigned below may do so, because
// they run later.
UiHooks defaults() {
    HookDefaults asDefaults;
    // These lists are not part of the table, so a fresh table would otherwise inherit listeners
    // and loops from the previous one.
    ratioListeners().clear();
    loopingNames().clear();
    UiHooks h;
    h.setSprite = defaultSetSprite;
    h.loadTemplate = defaultLoadTemplate;
    h.setCardSpriteNormal = defaultSetCardSpriteNormal;
    h.getTouches = [] { return engine::Input::touches(); };
    h.getTouches.keep(kDefaultIsReal);
    h.isHintAlreadyViewed = defaultIsHintAlreadyViewed;
    h.instantiateTemplate = defaultInstantiateTemplate;
    h.autotestingWithoutVfx = [] { return false; };
    h.onCardSelected = defaultOnCardSelected;
    h.onCardSelected.keep(kDefaultIsReal);
    h.backView = [] { record("back view"); };
    h.goToDialog = [](int viewType) { record("open", std::to_string(viewType)); };
    h.exitTopPopup = [] { return false; };
    h.exitScreen = recordedDestroy("exit");
    h.registerKeyListener = defaultRegisterKeyListener;
    h.hideAllHeaderPanels = [] {};
    h.onUIAction = [] { record("tutorial ui action"); };
    h.keyboardVisible = [] { return false; };
    h.openUrl = [](const std::string& address) { record("url", address); };
    h.playSfx = [](const std::string& clip, const std::string& category) {
        record("sfx", clip + ":" + category);
    };
    h.modalViews = defaultModalViews;
    h.instantiateZoomView = instantiateZoomViewTemplate;
    h.instantiateZoomView.keep(kDefaultIsReal);
    h.sessionTaskHost = defaultSessionTaskHost;
    h.sessionTaskHost.keep(kDefaultIsReal);
    h.getCosmetic = [](const std::string& id) { return CosmeticReference(id).cosmetic(); };
    h.isMobileDevice = [] { return platform::Device::info().isMobile(); };
    h.isMobileDevice.keep(kDefaultIsReal);
    h.isMovingBattleObject = [] { return false; };
    h.isShowingTutorialStepTooltip = [] { return false; };
    // Drops the handler and hands out 1, 2, 3 and so on, so callers still get distinct ids; the
    // matching removal therefore has nothing to do.
    h.addChangedResolutionHandler = [](std::function<void()>) {
        static int next = 0;
        return ++next;
    };
    h.removeChangedResolutionHandler = [](int) {};
    h.dialogViewType = [](engine::GameObject*) { return -1; };
    h.goToDialogForced = defaultGoToDialogForced;
    h.destroyDialog = recordedDestroy("destroy dialog");
    h.addRatioListener = defaultAddRatioListener;
    h.removeRatioListener = defaultRemoveRatioListener;
    h.showYesOrNo = [](UiHooks::YesOrNo popup) {
        record("yes or no",
               popup.title + "|" + popup.message + "|" + popup.yesText + "|" + popup.noText);
    };
    h.sendClientDevice = [] { record("client device"); };
    h.resetGame = defaultResetGame;
    h.resetGame.keep(kDefaultIsReal);
    h.tutorialCheckpoint = defaultTutorialCheckpoint;
    h.loopSfx = defaultLoopSfx;
    h.stopAudio = defaultStopAudio;
    h.audioManagerExists = [] { return true; };
    h.instantiateAsync = defaultInstantiateAsync;
    h.tooltipContainer = []() -> engine::GameObject* { return nullptr; };
    return h;
}

}  // namespace

// Returned by reference so that callers can replace single hooks in place; a copy would not affect
// anyone else.
UiHooks& UiHooks::current() {
    static UiHooks hooks = defaults();
    return hooks;
}

// The new table is assigned into the existing object, so references from current() stay valid but
// see the defaults again. The kept modal canvas and task host are not dropped by this.
void UiHooks::restoreDefaults() {
    current() = defaults();
}

std::string spriteAddress(std::string_view name) {
    const auto dot = name.rfind('.');
    // The length is tested before the last subtraction, which would wrap around for names under
    // four characters. For "a.png" the size is 5 and the dot is at 1, which equals 5 - 4, so "a"
    // remains; ".png" alone becomes empty.
    if (dot != std::string_view::npos && name.size() >= 4 && dot == name.size() - 4)
        return std::string(name.substr(0, name.size() - 4));
    return std::string(name);
}

namespace {
// Removes the text wherever it occurs, not just at the end: "x.png/y.png" becomes "x/y". After an
// erase the search resumes at the same index, where the following text has moved up. The match is
// case-sensitive.
std::string withoutPng(std::string name) {
    for (auto at = name.find(".png"); at != std::string::npos; at = name.find(".png", at))
        name.erase(at, 4);
    return name;
}
}  // namespace

// The extension has to go before the suffix is added: in "owl.png[main]" the dot is no longer
// fourth from the end, so spriteAddress would leave it in place.
std::string cardSpriteName(const std::string& nameImage) {
    return withoutPng(nameImage) + "[main]";
}

std::string cardDeckSpriteName(const std::string& nameImage) {
    return withoutPng(nameImage) + "[deck]";
}

// Without a champion the owner part is empty and the name starts with the underscore. Champion
// "Owl" with image "Red" gives "owl_red[main]".
std::string skinSpriteName(const Cosmetic& cosmetic) {
    const auto champion = cosmetic.getChampion();
    // The whole name is lower case: the atlases are named so, whatever the skin's image says.
    const std::string owner = champion ? champion->name : std::string();
    return utf8::toLower(owner + "_" + cosmetic.image + "[main]");
}

// Pairs each hook with its name as text for a visitor. The list is kept by hand, so a hook added
// to the struct needs a line here as well, or visitors will not see it.
void UiHooks::members(HookVisitor& v) {
    v.member("setSprite", setSprite);
    v.member("setCardSpriteNormal", setCardSpriteNormal);
    v.member("getTouches", getTouches);
    v.member("isHintAlreadyViewed", isHintAlreadyViewed);
    v.member("instantiateTemplate", instantiateTemplate);
    v.member("autotestingWithoutVfx", autotestingWithoutVfx);
    v.member("onCardSelected", onCardSelected);
    v.member("backView", backView);
    v.member("goToDialog", goToDialog);
    v.member("exitTopPopup", exitTopPopup);
    v.member("exitScreen", exitScreen);
    v.member("registerKeyListener", registerKeyListener);
    v.member("hideAllHeaderPanels", hideAllHeaderPanels);
    v.member("onUIAction", onUIAction);
    v.member("keyboardVisible", keyboardVisible);
    v.member("openUrl", openUrl);
    v.member("playSfx", playSfx);
    v.member("modalViews", modalViews);
    v.member("instantiateZoomView", instantiateZoomView);
    v.member("sessionTaskHost", sessionTaskHost);
    v.member("getCosmetic", getCosmetic);
    v.member("isMobileDevice", isMobileDevice);
    v.member("isMovingBattleObject", isMovingBattleObject);
    v.member("isShowingTutorialStepTooltip", isShowingTutorialStepTooltip);
    v.member("loadTemplate", loadTemplate);
    v.member("addChangedResolutionHandler", addChangedResolutionHandler);
    v.member("removeChangedResolutionHandler", removeChangedResolutionHandler);
    v.member("dialogViewType", dialogViewType);
    v.member("goToDialogForced", goToDialogForced);
    v.member("destroyDialog", destroyDialog);
    v.member("addRatioListener", addRatioListener);
    v.member("removeRatioListener", removeRatioListener);
    v.member("showYesOrNo", showYesOrNo);
    v.member("sendClientDevice", sendClientDevice);
    v.member("resetGame", resetGame);
    v.member("tutorialCheckpoint", tutorialCheckpoint);
    v.member("loopSfx", loopSfx);
    v.member("stopAudio", stopAudio);
    v.member("audioManagerExists", audioManagerExists);
    v.member("instantiateAsync", instantiateAsync);
    v.member("tooltipContainer", tooltipContainer);
}

namespace {
// The constant exists for its initialiser, which registers the table during static initialisation.
// The lambda looks up current() only when it is run, so a visit sees the hooks installed at that
// moment.
[[maybe_unused]] const bool kListed = HookTables::add(
    "UiHooks", [](HookVisitor& v) { UiHooks::current().members(v); }, sizeof(UiHooks));
}  // namespace

}  // namespace qm
