#pragma once
// Puts the friends screens into the running client: registers their templates; the header's
// friends part gets its FriendsButton and banner template, its friends panel is the "Friends
// Panel" made under the header's canvas on first use, and its profile holder becomes the
// ProfileButton; the challenge manager's CHALLENGE and CHALLENGED open through the view manager
// with a ChallengedController (other views fall through to the hook installed before).
// Installing twice changes nothing; uninstall puts the previous hooks back.
namespace qm {

class FriendsMainPanelUI;

void installSocialViews();
void uninstallSocialViews();
// The panel made by the header's first showing; null before.
FriendsMainPanelUI* friendsPanel();

}  // namespace qm
