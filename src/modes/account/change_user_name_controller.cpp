/*
 * Lets the player pick a new name and sends it either as the free change or through the buy
 * button. start() picks the path once, from the user's free change, and both paths check the name
 * first. The popup closes by a handler or by the notification that the name changed; as both can
 * happen for one change, exitDialog() acts once.
 */
#include "modes/account/change_user_name_controller.h"

#include <any>

#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button_campaign.h"
#include "market/monetization_pack_manager.h"
#include "modes/account/log_field.h"
#include "modes/account/user_manager.h"
#include "shell/menu_controller.h"

namespace qm {

void ChangeUserNameController::start() {
    if (!_menu)
        _menu = gameObject().getComponent<MenuController>();
    _hasFreeChange = UserManager::hasFreeNameChange();
    BuyChangeNameButton* buy = _buttonBuy.get();
    // Initialised before the next step may switch it off.
    if (buy)
        buy->init();
    if (buy)
        buy->gameObject().setActive(!_hasFreeChange);
    if (engine::GameObject* free = _buttonFree.get())
        free->setActive(_hasFreeChange);
    // Without a price the text gets an empty string in its place.
    const auto price = UserManager::getMonetizationChangeName();
    const std::string priceText = price ? Monetization::getMonetizationText(*price) : std::string();
    if (engine::Text* body = _bodyText.get())
        body->setText(TextManager::getText(
            _hasFreeChange ? "change_username_body" : "change_username_buy_body",
            FormatArgs{priceText}));
    // The listener holds a Ref, so a notification after the popup's end finds null.
    engine::Ref<ChangeUserNameController> self(this);
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::UPDATED_NAME_USER, [self] {
            if (auto* popup = self.get())
                popup->exitDialog();
        });
}

// Also refreshes the field's error mark, so a refused name is shown as such. Without a field
// nothing is valid.
bool ChangeUserNameController::validName() {
    LogField* field = _logField.get();
    if (!field)
        return false;
    field->updateIsValidImage();
    return field->_isValid;
}

void ChangeUserNameController::onClickFree() {
    if (!validName())
        return;
    UserManager::changeUserName(_logField->getText(), {});
    exitDialog();
}

void ChangeUserNameController::onClickBuy() {
    BuyChangeNameButton* buy = _buttonBuy.get();
    if (!buy || !validName())
        return;
    // The name has to be on the button before the purchase starts.
    buy->setName(_logField->getText());
    // The confirmation's Yes runs on the buy button: it must outlive the answer.
    const bool asks = buy->_monetization && buy->_showConfirmation &&
                      MonetizationPackManager::canPurchase(*buy->_monetization);
    // asks is worked out before this call, which may change what the player can pay.
    buy->onClickPurchase();
    if (!asks)
        exitDialog();
}

void ChangeUserNameController::onClickCancel() {
    exitDialog();
}

void ChangeUserNameController::exitDialog() {
    if (_exiting)
        return;
    // Set before onExit(), so a call that comes back in from there ends at once.
    _exiting = true;
    if (MenuController* menu = _menu.get())
        menu->onExit({});
}

}  // namespace qm
