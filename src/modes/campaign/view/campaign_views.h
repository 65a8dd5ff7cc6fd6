#pragma once
// Puts the campaign views behind the hooks the lower areas reach them through: the main menu's
// campaign calls (show, hide, the selection's init, the focus and mouse-wheel switch, the exit
// transition) and its campaign screen, the deck choice's request to reopen the brief, and the
// buy frame's refresh of the selection. Operations of the main menu that these views do not
// answer keep the hook that was there. The client calls install() once at start-up, after the
// mode managers; tools and tests call it in their set-up.
namespace qm {

struct CampaignViews {
    static void install();
};

}  // namespace qm
