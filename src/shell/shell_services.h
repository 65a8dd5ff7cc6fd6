#pragma once
// Puts the shell's real services behind the hooks the layers below declared:
//   - SessionHooks: the client version (CurrentAppVersion), the analytics user's session at each
//     login (AnalyticsController::configureUser), and the session object's components (the
//     analytics controller, the attribution controller and the remote-configuration manager),
//     each added after whatever the hook attached before;
//   - EndBattleHooks: the mission and tutorial-step events of a finished battle;
//   - the client-version check's remote values (store and review addresses);
//   - the crash reporter's metadata (HMConfig's environment and user id);
//   - UiHooks: whether the on-screen keyboard shows, opening web addresses, and sprites and
//     object templates through the asset manager, templates by id from the template factory,
//     sound effects and loops (the audio manager's instance, the defaults without one), and
//     the screen's size and ratio announcements;
//   - the views and popups (view_services.h).
// install() is idempotent per process state; uninstall() puts the defaults back (tests).
// Main thread only.
namespace qm {

class ShellServices {
  public:
    static void install();
    static void uninstall();
};

}  // namespace qm
