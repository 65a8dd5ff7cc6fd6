/*
 * Builds the table of market hooks with defaults that need no screen: they note each request in
 * the engine's recorder and answer the questions from a small static state. That state holds
 * whether a loading popup counts as open and the button of the last message popup. One static
 * table serves all callers through current(), and others replace single hooks in it. At static
 * initialisation the table is also listed under its name with HookTables, which reaches the hooks
 * through members().
 */
#include "market/market_hooks.h"

#include <string>
#include <utility>

#include "core/content/champion.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "shell/factory_popups.h"

namespace qm {

namespace {

struct HeadlessState {
    bool loadingOpen = false;
    std::function<void()> messageButton;
};

// Static and shared by the default lambdas, so it outlives a replaced table; restoreDefaults()
// clears it separately.
HeadlessState& headless() {
    static HeadlessState state;
    return state;
}

void record(std::string_view name, std::string_view payload = {}) {
    engine::Recorder::current().record(name, payload);
}

MarketHooks makeDefaults() {
    HookDefaults asDefaults;
    MarketHooks h;
    h.createLoadingPopup = [](const std::string& text) {
        headless().loadingOpen = true;
        record("loading popup", text);
    };
    h.removeLoadingPopup = [] {
        // Reads the flag and clears it in one step, so a second close in a row records nothing.
        if (!std::exchange(headless().loadingOpen, false))
            return;
        record("loading popup closed");
    };
    h.isLoadingPopupOpen = [] { return headless().loadingOpen; };
    h.setLoadingPopupText = [](const std::string& text) {
        if (!headless().loadingOpen)
            return false;
        record("loading popup text", text);
        return true;
    };
    h.removeMessagePopup = [] {
        // Noted only while a button is kept. The button is then dropped without being run.
        if (headless().messageButton)
            record("message popup closed");
        headless().messageButton = nullptr;
    };
    h.removeMessagePopup.keep(kDefaultIsReal);
    h.showMessagePopup = [](const std::string& body, const std::string& title,
                            std::function<void()> onButton) {
        // Recorded before the choice below, so both ways leave the same entry. The title goes
        // first although it is the second argument: body "Sure?" and title "Buy" give "Buy|Sure?".
        record("message popup", title + "|" + body);
        // In the window the factory's popup carries the button.
        if (FactoryPopups::instance.get()) {
            FactoryPopups::CreateMessagePopup(body, title, std::move(onButton));
            return;
        }
        // An empty button still closes the popup: keep a callable so the press is seen.
        headless().messageButton = onButton ? std::move(onButton) : [] {};
    };
    h.showMessagePopup.keep(kDefaultIsReal);
    h.showMessagePopupWait = [](const std::string& body, const std::string& title) {
        record("message popup wait", title + "|" + body);
    };
    h.tutorialAtBuyPack = [] { return false; };
    h.updateMarketBadge = [](const std::string& state) { record("market badge", state); };
    h.startExitBattle = [](bool switchChampion) {
        record("exit battle", switchChampion ? "switch" : "stay");
    };
    h.tutorialPackEvent = [](const std::string& call) { record("tutorial", call); };
    h.tutorialKeepsOpenPack = [] { return false; };
    h.tutorialActive = [] { return false; };
    h.tutorialPackId = [] { return std::string(); };
    h.addTutorialWidget = [](engine::GameObject*, int widget, bool) {
        record("tutorial widget", std::to_string(widget));
    };
    // An amount of 50 of "gold" is recorded as "50 gold"; the object it starts from is left out.
    h.flyRewardToHeader = [](int amount, const std::string& resource, engine::GameObject*) {
        record("reward flight", std::to_string(amount) + " " + resource);
    };
    h.initAscensionInfo = [](engine::GameObject*, const std::shared_ptr<Champion>& champion) {
        record("ascension info", champion ? champion->idString : std::string());
    };
    return h;
}

}  // namespace

bool MarketHooks::pressMessageButton() {
    // Taken out before it runs, so a button that opens another message popup does not lose the new
    // popup's button when it returns.
    auto button = std::exchange(headless().messageButton, nullptr);
    if (!button)
        return false;
    button();
    return true;
}

MarketHooks& MarketHooks::current() {
    static MarketHooks hooks = makeDefaults();
    return hooks;
}

void MarketHooks::restoreDefaults() {
    // A pending button is forgotten here without being run, and the loading popup counts as
    // closed.
    headless() = {};
    current() = makeDefaults();
}

// The names are written by hand: a hook added to the struct needs its line here, or a visitor will
// not see it.
void MarketHooks::members(HookVisitor& v) {
    v.member("createLoadingPopup", createLoadingPopup);
    v.member("removeLoadingPopup", removeLoadingPopup);
    v.member("isLoadingPopupOpen", isLoadingPopupOpen);
    v.member("setLoadingPopupText", setLoadingPopupText);
    v.member("removeMessagePopup", removeMessagePopup);
    v.member("showMessagePopup", showMessagePopup);
    v.member("showMessagePopupWait", showMessagePopupWait);
    v.member("tutorialAtBuyPack", tutorialAtBuyPack);
    v.member("updateMarketBadge", updateMarketBadge);
    v.member("startExitBattle", startExitBattle);
    v.member("tutorialPackEvent", tutorialPackEvent);
    v.member("tutorialKeepsOpenPack", tutorialKeepsOpenPack);
    v.member("tutorialActive", tutorialActive);
    v.member("tutorialPackId", tutorialPackId);
    v.member("addTutorialWidget", addTutorialWidget);
    v.member("flyRewardToHeader", flyRewardToHeader);
    v.member("initAscensionInfo", initAscensionInfo);
}

namespace {
// The constant exists for the call that initialises it. The lambda fetches the table when it is
// visited, so it lists the hooks installed at that moment and not those present at registration.
[[maybe_unused]] const bool kListed = HookTables::add(
    "MarketHooks", [](HookVisitor& v) { MarketHooks::current().members(v); }, sizeof(MarketHooks));
}  // namespace

}  // namespace qm
