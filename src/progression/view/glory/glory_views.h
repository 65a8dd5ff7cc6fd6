#pragma once
// Puts the glory path screens into the running client: registers their templates, opens
// GLORY_PATH, FINISH_SEASON, SEASONS_UNLOCKED, GLORY_BONUS_INFO, PURCHASE_SEASON and
// SEASON_PACK_INFO through the view manager by view id (the calls fall through to the hooks
// installed before when there is no view manager), and makes the header's glory path button a
// GloryPathButton when the header places its left buttons. Installing twice changes nothing;
// uninstall puts the previous hooks back.
namespace qm {

void installGloryViews();
void uninstallGloryViews();

}  // namespace qm
