/*
 * Shows how many packs of one kind the user still holds and leads from one reveal into the next.
 * init decides whether the button is visible. onClick has the reveal turn its remaining cards,
 * then calls nextPack at once or from a task after the wait. nextPack closes the reveal, and the
 * end of that close runs openNextPack.
 */
#include "market/packs/next_pack_button.h"

#include <string>

#include "core/content/card_pack_definition.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "market/card_pack_manager.h"
#include "market/packs/open_pack_popup.h"
#include "market/packs/packs_controller.h"
#include "shell/menu_manager.h"

namespace qm {

void NextPackButton::awake() {
    // The flag keeps a repeated awake from adding a second listener, which would run onClick twice
    // per press.
    if (auto* b = button.get(); b && !listening_) {
        listening_ = true;
        b->onClick.addListener([this] { onClick(); });
    }
}

void NextPackButton::init(std::shared_ptr<CardPackDefinition> pack,
                          std::function<void()> callback) {
    _cardPack = std::move(pack);
    _openBackCallBack = std::move(callback);
    // Without a pack the count is 0, so the button hides.
    const int count = _cardPack ? CardPackManager::getCountUserPacks(_cardPack->idString) : 0;
    if (count <= 0) {
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    updateCount(count);
}

void NextPackButton::updateCount(int count) {
    if (auto* text = _textCount.get())
        text->setText(std::to_string(count));
}

OpenPackPopup* NextPackButton::popup() const {
    if (MenuManager* manager = MenuManager::Instance())
        if (engine::GameObject* open = manager->getPopup(ViewType::OPEN_PACK))
            return open->getComponent<OpenPackPopup>();
    return getComponentInParent<OpenPackPopup>(true);
}

void NextPackButton::onClick() {
    OpenPackPopup* open = popup();
    if (!open)
        return;
    // Read before the turn: a back without a turn animation finishes turning at once.
    const bool allToBreak = open->hasToAutoBreak();
    if (!open->turnCardsFromNext()) {
        nextPack();
        return;
    }
    // The auto-break wait is chosen first: five cards all to be broken, one of them legendary,
    // wait 3.5 s and not 2.5 s.
    const float wait = allToBreak                 ? kWaitAutoBreak
                       : open->hasLegendaryCard() ? kWaitLegendary
                                                  : kWaitDefault;
    if (auto* group = canvasGroup.get()) {
        group->alpha = 0.f;
        group->interactable = false;
    }
    if (auto* b = button.get())
        b->interactable = false;
    startTask([this, wait]() -> engine::Task {
        co_await engine::seconds(wait);
        nextPack();
    });
}

void NextPackButton::nextPack() {
    // Forced, because turnCardsFromNext has switched the popup's input off and an unforced close
    // would return without closing.
    if (OpenPackPopup* open = popup())
        open->onClickedClose([] { openNextPack(); }, true);
}

// Static, so the callback run after the reveal's exit needs no pointer to this button.
void NextPackButton::openNextPack() {
    if (PacksController* packs = PacksController::current())
        packs->reopenCurrentSelected();
}

}  // namespace qm
