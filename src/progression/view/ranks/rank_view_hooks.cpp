/*
 * Supplies the default behaviour behind the rank screens' requests to the shell, held in one
 * shared table of replaceable hooks. Opening a view goes through the menu manager when there is
 * one and otherwise instantiates the view's template directly.
 */
#include "progression/view/ranks/rank_view_hooks.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

// These strings must equal the names used in registerRankViewTemplates, or the path without a
// manager finds no template.
const char* rankViewTemplate(ViewType type) {
    switch (type) {
        case ViewType::RANK_INFO: return "RanksInfo Popup";
        case ViewType::ASCENSION_INFO: return "Ascension Info Popup";
        case ViewType::ASCENSION_NOTIFY: return "Ascension Notify Popup";
        case ViewType::ASCENSION_REWARD: return "Ascension Reward Popup";
        default: return "";
    }
}

namespace {

RankViewHooks defaults() {
    HookDefaults asDefaults;
    RankViewHooks h;
    h.openView = [](ViewType type, std::function<void(engine::GameObject&)> onOpen) {
        if (MenuManager* manager = MenuManager::Instance()) {
            manager->goToDialog(type, [onOpen = std::move(onOpen)](MenuController* view) {
                if (view && onOpen)
                    onOpen(view->gameObject());
            });
            return;
        }
        engine::Engine& engine = engine::Engine::current();
        const char* name = rankViewTemplate(type);
        if (!engine.hasTemplate(name))
            return;
        // On this path onOpen runs before openView returns, whereas with a manager it runs when
        // goToDialog calls back.
        if (engine::GameObject* made = engine.instantiate(name); made && onOpen)
            onOpen(*made);
    };
    h.openView.keep(kDefaultIsReal);
    h.setBlockInput = [](bool on) {
        if (MenuManager* manager = MenuManager::Instance())
            manager->setBlockInputLayer(on);
    };
    h.setBlockInput.keep(kDefaultIsReal);
    return h;
}

}  // namespace

RankViewHooks& RankViewHooks::current() {
    static RankViewHooks hooks = defaults();
    return hooks;
}

void RankViewHooks::restoreDefaults() {
    // Assigns into the existing table, so references obtained from current() stay valid.
    current() = defaults();
}

void RankViewHooks::members(HookVisitor& v) {
    v.member("openView", openView);
    v.member("setBlockInput", setBlockInput);
}

namespace {
// Registration happens during static initialisation, but the table itself is first touched when
// the lambda is called.
[[maybe_unused]] const bool kListed = HookTables::add(
    "RankViewHooks", [](HookVisitor& v) { RankViewHooks::current().members(v); }, sizeof(RankViewHooks));
}  // namespace

}  // namespace qm
