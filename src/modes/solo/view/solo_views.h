#pragma once
// Puts the solo screens behind the mode managers' view hook: ARENA_SOLO_ACTIVATE and ARENA_SOLO
// open through the view manager, and CHAMPION_SELECTOR opens the champion selector with its
// click bridged to the run champion's choice (a selector that goes before the choice's reply
// closes the loading icon). Other views keep the hook that was there. The
// client calls install() once at start-up, after the mode managers; tools and tests call it in
// their set-up.
namespace qm {

struct SoloViews {
    static void install();
};

}  // namespace qm
