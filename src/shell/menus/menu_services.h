#pragma once
// Puts the menus behind the hooks the views declared: the header bar (through HeadersInstanceUI),
// the main menu's start mode, the intro popups on focus and the main menu's hide of the header
// panels; registers the menus' templates; adds the pending-action manager and the notification
// service to the session object; answers the login status's pending-action question. The
// start-up calls install() once and addHeader() on the menus' part of the main scene.
// uninstall() puts the defaults back (tests).
namespace qm {

namespace engine {
class GameObject;
}

class MenuServices {
  public:
    static void install();
    static void uninstall();
    // The header template under the menus' root (once); null when the template is missing.
    static engine::GameObject* addHeader(engine::GameObject& menusRoot);
};

}  // namespace qm
