#pragma once
// What the battle flow asks of the battle screen, by role: card movement and zones, effects and
// status, selections and choices, HUD and texts, and the duties towards the move controller and
// the server. A caller that needs one role includes that role's header from view/; BattleView
// is the whole screen, with the rules' sink and the host of the flow's frame-driven tasks. The
// battle screen implements it; tests, benchmarks and headless runs use HeadlessBattleScreen
// (view/headless_battle_screen.h).
#include <string>
#include <vector>

#include "battle/flow/view/battle_card_motion_view.h"
#include "battle/flow/view/battle_effects_view.h"
#include "battle/flow/view/battle_hud_view.h"
#include "battle/flow/view/battle_selections_view.h"
#include "battle/flow/view/battle_server_duties_view.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/battle_view_sink.h"

namespace qm {

namespace engine {
class Component;
}

class BattleView : public BattleViewSink,
                   public BattleCardMotionView,
                   public BattleEffectsView,
                   public BattleSelectionsView,
                   public BattleHudView,
                   public BattleServerDutiesView {
  public:
    // The component whose tasks carry the command queue's drain and the action playback; none
    // while the screen has no live object.
    virtual engine::Component* taskHost() = 0;
    // What the sync after a batch saw of the board: its fighting cards in order, and whether each
    // had a view. A screen whose refreshes show and keep nothing hands one out (and empties it
    // when its views change); the sync then skips a board it saw whole and unchanged, which
    // would only be refreshed again to no effect.
    struct BoardSyncMemo {
        std::vector<const CardInstance*> cards;
        std::vector<std::string> ids;  // of `cards`; entries past them are spare strings
        bool whole = false;
        void forget() {
            cards.clear();
            whole = false;
        }
        void note(const CardInstance* card, const std::string& id, bool shown) {
            if (ids.size() <= cards.size())
                ids.push_back(id);
            else
                ids[cards.size()] = id;
            cards.push_back(card);
            whole = whole && shown;
        }
    };
    virtual BoardSyncMemo* boardSyncMemo() { return nullptr; }
};

}  // namespace qm
