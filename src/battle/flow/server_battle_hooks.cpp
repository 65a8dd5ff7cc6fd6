/*
 * Supplies the hooks a battle uses until others are installed: apart from getText, the defaults
 * write their call to a shared list that can be read afterwards. All users share the one set that
 * current() returns, and restoreDefaults puts it back together with an empty list.
 */
#include "battle/flow/server_battle_hooks.h"

#include "core/services/logger.h"

namespace qm {

namespace {
ServerBattleHooks defaults() {
    HookDefaults asDefaults;
    ServerBattleHooks hooks;
    // The list is a static member, so the lambdas can go on using it after this function returns.
    auto& calls = ServerBattleHooks::calls;
    hooks.showLoadingPopup = [&calls](const std::string& text) {
        calls.push_back("showLoadingPopup(" + text + ")");
    };
    hooks.hideLoadingPopup = [&calls] { calls.push_back("hideLoadingPopup()"); };
    // The two callbacks have no names and are dropped, so neither button's action runs.
    hooks.showYesNoPopup = [&calls](const std::string& title, const std::string& message,
                                    const std::string& first, std::function<void()>,
                                    const std::string& second, std::function<void()>) {
        calls.push_back("showYesNoPopup(" + title + ", " + message + ", " + first + ", " + second +
                        ")");
    };
    hooks.getText = [](std::string_view key) { return std::string(key); };
    hooks.exitBattleAbruptly = [&calls](const std::string& message) {
        Logger::info("BattleView", "Leaving the battle {0}", message);
        calls.push_back("exitBattleAbruptly(" + message + ")");
    };
    hooks.leaveBattle = [&calls] { calls.push_back("leaveBattle()"); };
    hooks.resetGame = [&calls](bool hard) {
        calls.push_back(std::string("resetGame(") + (hard ? "true" : "false") + ")");
    };
    hooks.startBattle = [&calls](std::shared_ptr<BattleInfo>) { calls.push_back("startBattle()"); };
    return hooks;
}
}  // namespace

ServerBattleHooks& ServerBattleHooks::current() {
    // Built on the first call, which makes it usable while other static objects are still being
    // set up.
    static ServerBattleHooks hooks = defaults();
    return hooks;
}

void ServerBattleHooks::restoreDefaults() {
    // Assigns into the same object, so references taken from current() stay valid.
    current() = defaults();
    calls.clear();
}

void ServerBattleHooks::members(HookVisitor& v) {
    v.member("showLoadingPopup", showLoadingPopup);
    v.member("hideLoadingPopup", hideLoadingPopup);
    v.member("showYesNoPopup", showYesNoPopup);
    v.member("getText", getText);
    v.member("exitBattleAbruptly", exitBattleAbruptly);
    v.member("leaveBattle", leaveBattle);
    v.member("resetGame", resetGame);
    v.member("startBattle", startBattle);
}

namespace {
// Initialising this constant is what registers the table. The lambda asks for current() when it
// runs, so it lists the hooks in place at that moment.
[[maybe_unused]] const bool kListed = HookTables::add(
    "ServerBattleHooks", [](HookVisitor& v) { ServerBattleHooks::current().members(v); }, sizeof(ServerBattleHooks));
}  // namespace

}  // namespace qm
