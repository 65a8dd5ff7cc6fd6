/*
 * Connects the packs button to the shell's header by replacing hook functions that the shell
 * calls. The button is built later, when placeOpenPackButton receives its holder; the other hooks
 * reach it through OpenPackButton::instance and do nothing while that is null. install and
 * uninstall work as a pair around the saved hooks.
 */
#include "market/packs/pack_services.h"

#include <optional>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/packs/open_pack_button.h"
#include "market/packs/pack_counter_ui.h"
#include "market/packs/pack_templates.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_hooks.h"
#include "shell/view_hooks.h"

namespace qm {

namespace {

struct Previous {
    std::function<void(engine::GameObject&)> placeOpenPackButton;
    std::function<void(int)> setPackCounter;
};
// Holds the replaced menu hooks and also marks that they are replaced; empty means there is
// nothing to put back.
std::optional<Previous> previous;

// The header's pack holder becomes the open-pack button: its item's content is the button, a
// badge in the content's corner counts the unopened packs.
void placeOpenPackButton(engine::GameObject& holder) {
    // A holder that already has the button is left alone, so repeated calls add no second badge.
    if (holder.getComponent<OpenPackButton>())
        return;
    auto* item = holder.getComponent<HeaderItemUI>();
    engine::GameObject* content = item ? item->content.get() : nullptr;
    // Filled in before it wakes, as a template's fields would be.
    holder.setActive(false);
    auto* button = holder.addComponent<OpenPackButton>();
    button->_content = content;
    button->button = content ? content->getComponent<engine::Button>() : nullptr;
    auto* counter = holder.addComponent<PackCounterUI>();
    // Without an item or content the badge hangs on the holder itself, and the button field above
    // stays null.
    engine::Image* badge = engine::UiFactory::image("Count", content ? content : &holder,
                                                    {0.9f, 0.25f, 0.2f, 1.f}, {34.f, 34.f});
    engine::UiFactory::place(badge->gameObject(), {58.f, 26.f}, {34.f, 34.f});
    counter->_content = &badge->gameObject();
    counter->_counterText = engine::UiFactory::text("Text", &badge->gameObject(), "", 20);
    engine::UiFactory::stretch(counter->_counterText->gameObject());
    counter->_counterText->setAlignment(engine::TextAnchor::MiddleCenter);
    badge->gameObject().setActive(false);
    button->packCounter = counter;
    holder.setActive(true);
    // Runs last, when the fields are filled and the holder is active again.
    button->init();
}

}  // namespace

void PackServices::install() {
    registerPackTemplates();
    ShellViewHooks::current().showOpenPackButton = [](bool show) {
        if (OpenPackButton* button = OpenPackButton::instance.get())
            button->show(show);
    };
    // A second install must not save again: previous would then hold our own functions, and
    // uninstall would put those back instead of the shell's.
    if (previous)
        return;
    auto& menus = MenuHooks::current();
    previous = Previous{menus.placeOpenPackButton, menus.setPackCounter};
    menus.placeOpenPackButton = placeOpenPackButton;
    menus.setPackCounter = [](int packs) {
        OpenPackButton* button = OpenPackButton::instance.get();
        // With no button or counter the number is dropped, not kept for a button placed later.
        if (PackCounterUI* counter = button ? button->packCounter.get() : nullptr) {
            counter->setAmount(packs);
            counter->pauseUpdate = true;
        }
    };
}

void PackServices::uninstall() {
    ShellViewHooks::current().showOpenPackButton = [](bool) {};
    if (!previous)
        return;
    MenuHooks::current().placeOpenPackButton = std::move(previous->placeOpenPackButton);
    MenuHooks::current().setPackCounter = std::move(previous->setPackCounter);
    // Emptied so that a later install saves the hooks afresh.
    previous.reset();
}

}  // namespace qm
