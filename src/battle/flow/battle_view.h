#pragma once
// What the battle flow asks of the battle screen, by role: card movement and zones, effects and
// status, selections and choices, HUD and texts, and the duties towards the move controller and
// the server. A caller that needs one role includes that role's header from view/; BattleView
// is the whole screen, with the rules' sink and the host of the flow's frame-driven tasks. The
// battle screen implements it; tests, benchmarks and headless runs use HeadlessBattleScreen
// (view/headless_battle_screen.h).
#include <array>
#include <cstddef>
#include <optional>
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
    // The last value shown for each side (true: the local player's), read like a map by side.
    class SideValues {
      public:
        int& operator[](bool playerSide) {
            shown_[playerSide] = true;
            return values_[playerSide];
        }
        std::size_t count(bool playerSide) const { return shown_[playerSide] ? 1 : 0; }
        bool shows(bool playerSide, int value) const {
            return shown_[playerSide] && values_[playerSide] == value;
        }
        bool empty() const { return !shown_[0] && !shown_[1]; }
        void clear() { *this = {}; }

      private:
        std::array<int, 2> values_{};
        std::array<bool, 2> shown_{};
    };
    // What the sync after a batch saw of the board: its fighting cards in order, with their ids,
    // and whether each had a view. A screen whose refreshes show and keep nothing hands one out
    // (and empties it when its views change); the sync then skips a board it saw whole and
    // unchanged, which would only be refreshed again to no effect. Such a screen also points the
    // memo at the values its side displays show, which the sync then compares with instead of
    // asking leaveShown for each side.
    struct BoardSyncMemo {
        struct Seen {
            const CardInstance* card;
            std::string id;
        };
        bool whole = false;
        const SideValues* shownMana = nullptr;
        const SideValues* shownBlood = nullptr;
        const SideValues* shownPileSize = nullptr;
        void forget() {
            size_ = 0;
            seen_[0].card = nullptr;
            whole = false;
        }
        void note(const CardInstance* card, const std::string& id, bool shown) {
            // Entries past the size keep their strings, so a board noted again allocates nothing:
            // the id is assigned into the kept string, never through a temporary entry.
            seen_[size_].card = card;
            seen_[size_].id = id;
            ++size_;
            if (size_ == seen_.size())
                seen_.push_back({nullptr, {}});
            else
                seen_[size_].card = nullptr;
            whole = whole && shown;
        }
        const Seen* begin() const { return seen_.data(); }
        // The entry at end() is always there and names no card: a walk comparing each board card
        // with the next entry stops on it without testing for the end.
        const Seen* end() const { return seen_.data() + size_; }
        std::size_t size() const { return size_; }

      private:
        std::vector<Seen> seen_{Seen{nullptr, {}}};
        std::size_t size_ = 0;
    };
    virtual BoardSyncMemo* boardSyncMemo() { return nullptr; }
    // What the sync shows of a side after every batch: its champion's mana and blood (none
    // without a champion) and its pile size.
    struct SideDisplay {
        std::optional<int> mana, blood, pileSize;
    };
    // Clears from `display` the values the screen shows already, which showing again would not
    // change; the sync shows the rest. A screen that cannot tell clears none.
    virtual void leaveShown(bool playerSide, SideDisplay& display) const {
        (void)playerSide;
        (void)display;
    }
};

}  // namespace qm
