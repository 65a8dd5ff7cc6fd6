#pragma once
// The change-name popup (CHANGE_USERNAME, "ChangeUserName Popup"): one user-name field and either
// the free button (no change made yet, "change_username_body") or the buy button
// ("change_username_buy_body"); both texts carry the price. Invalid names never leave it.
//
// The paid path asks for confirmation on a button of this popup, so the popup stays until the
// purchase ran (the name changed) or is closed by the player; a price that cannot be paid shows
// its popup and this one closes.
#include <any>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class BuyChangeNameButton;
class LogField;
class MenuController;

class ChangeUserNameController : public engine::Component {
  public:
    engine::Ref<engine::Text> _bodyText;
    engine::Ref<LogField> _logField;
    bool _hasFreeChange = false;
    engine::Ref<BuyChangeNameButton> _buttonBuy;
    engine::Ref<engine::GameObject> _buttonFree;
    engine::Ref<MenuController> _menu;

    void onClickFree();
    void onClickBuy();
    void onClickCancel();
    void exitDialog();
    void onSuccess() {}
    void onServiceFailed(const std::any&) {}

    void start() override;

  private:
    bool validName();
    bool _exiting = false;
};

}  // namespace qm
