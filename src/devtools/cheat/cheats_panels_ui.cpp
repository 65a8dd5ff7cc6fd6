/*
 * Removes the cheat panels as soon as their holders start, and answers which side a cheat is aimed
 * at. The win and lose buttons pass one word to the console's command table, while the side is
 * read from the enemy toggle of the first live panel found.
 */
#include "devtools/cheat/cheats_panels_ui.h"

#include "devtools/console/command_line.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/toggle.h"

namespace qm {

void InitCheatsButtons::start() {
    if (CheatsPanelsUI* pane = _cheatsPane.get())
        engine::Object::destroy(&pane->gameObject());
}

void BattleViewCheats::start() {
    for (engine::GameObject* object : {cheatsContainer.get(), cheatsButton.get()})
        if (object)
            engine::Object::destroy(object);
    engine::Object::destroy(&gameObject());
}

void BattleViewCheatsUI::init(bool) {
    engine::Object::destroy(&gameObject());
}

BattleViewCheatsUI* BattleViewCheatsUI::addTo(engine::GameObject& screen, bool visible) {
    engine::GameObject* object = engine::GameObject::create("BattleViewCheatsUI", &screen);
    auto* panel = object->addComponent<BattleViewCheatsUI>();
    // The object is marked for removal here but lasts until the engine's next step, so the
    // returned pointer is good only until then.
    panel->init(visible);
    return panel;
}

void BattleViewCheatsUI::onClickWin() {
    CommandLine::executeCommand("win");
}

void BattleViewCheatsUI::onClickLose() {
    CommandLine::executeCommand("lose");
}

bool BattleViewCheatsUI::playerCheat() const {
    const engine::Toggle* toggle = enemyToggle.get();
    // A panel without a toggle counts as the player's side.
    return !toggle || !toggle->isOn();
}

bool BattleViewCheatsUI::isPlayerSelected() {
    // The search can still turn up a panel that is destroyed but not yet gone; such a panel is
    // passed over.
    for (BattleViewCheatsUI* panel : engine::Engine::current().findObjectsOfType<BattleViewCheatsUI>())
        if (panel && !panel->gameObject().isDestroyed())
            return panel->playerCheat();
    return true;
}

}  // namespace qm
