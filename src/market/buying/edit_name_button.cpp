/*
 * Wires the button when the component starts: a press goes to the dialog hook, and the price label
 * is filled once from the price hook.
 */
#include "market/buying/edit_name_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/monetization_price_ui.h"

namespace qm {

void EditNameButton::start() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.addListener([this] { onClick(); });
    auto* label = _monetizationUI.get();
    // The hook may be unset or return no price; the label then keeps what it had.
    auto& price = BuyingHooks::current().monetizationChangeName;
    if (label && price)
        if (const auto monetization = price())
            label->setMonetization(*monetization);
}

void EditNameButton::onClick() {
    if (auto& go = BuyingHooks::current().goToDialog)
        go(ViewType::CHANGE_USERNAME, {});
}

}  // namespace qm
