#pragma once
// The create-account popup (CREATE_ACCOUNT, "CreateAccountInfo Popup"), shown to guests where a
// registered account is needed: create leads to SIGN_UP, sign-in to SIGN_IN, the others only
// close. Escape closes, Return creates.
#include "engine/component.h"
#include "engine/object.h"
#include "shell/view_type.h"

namespace qm {

class MenuController;

class CreateAccountController : public engine::Component {
  public:
    engine::Ref<MenuController> menuController;

    void onClickCreate();
    void onClickSignIn();
    void onClickClose();

    void start() override;

  private:
    void openThenClose(ViewType type);
};

}  // namespace qm
