#pragma once
// Puts the arena and versus views behind the hooks the lower areas reach them through: their
// templates, VERSUS, SEEK_GAME and MARKET_CHAMPIONS opened through the view manager for the mode
// managers, and the arena button's parts on the main menu's combat button. Other views keep the
// hook that was there. The client calls install() once at start-up, after the mode managers;
// tools and tests call it in their set-up.
namespace qm {

struct VersusViews {
    static void install();
};

}  // namespace qm
