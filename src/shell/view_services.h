#pragma once
// Puts the views and popups behind the hooks the layers below declared:
//   - NetPopups: ShellNetPopups (the error popup, CONNECTIVITY, MAINTENANCE, yes-or-no, message,
//     loading icon);
//   - MemoryManager: dropping the cached views when memory is released;
//   - SessionHooks: hide the loading icon, the message popup without close button, the restart
//     (MenuManager::LoadMainScene) and back to the main menu dropping every other view;
//   - UiHooks: back, open by number (forced too), close the top popup or a screen, a screen's
//     key listeners, a dialog's view type, destroying a dialog, the localised yes-or-no popup and
//     the modal panel.
// Each goes through MenuManager::Instance() when it runs; without a manager it does what the
// hook's default did. install() is idempotent; uninstall() puts the defaults back (tests).
namespace qm {

class ViewServices {
  public:
    static void install();
    static void uninstall();
};

}  // namespace qm
