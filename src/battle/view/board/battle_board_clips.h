#pragma once
// The animation clips of the board's own animators (card backs, the pile's deck holder and void,
// the discard widget, the attacker reference, a field slot's flying look): one table gives
// every clip its length and the times of its events, and the animator controllers are built
// from that table alone, so a clip can never lose the event an action waits for. Every clip
// plays at the animator speed `BattleSettings::ScaleSpeedBySpeedSetting(1)` that its owner sets
// before playing it. Card backs and field slots reach their clips by trigger (a transition from
// any state), the others by state name. Controllers are built once and shared.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qm::engine::anim {
struct AnimatorController;
}

namespace qm {

struct BoardClipEvent {
    double time = 0.0;
    std::string_view function{};
};

struct BoardClip {
    std::string_view controller{};
    std::string_view state{};
    // The trigger that starts it; empty for clips played by state name.
    std::string_view trigger{};
    double length = 0.0;
    std::vector<BoardClipEvent> events{};
};

struct BoardClips {
    static constexpr std::string_view CARD_BACK = "BattleCardBack";
    static constexpr std::string_view DECK_HOLDER = "BattleCardPileDeckHolder";
    static constexpr std::string_view PILE_VOID = "BattleCardPileVoid";
    static constexpr std::string_view DISCARD = "BattleCardDiscard";
    static constexpr std::string_view ATTACKER_REFERENCE = "BattleAttackerReference";
    static constexpr std::string_view DROP_ZONE = "DropZone";

    static std::span<const BoardClip> all();
    // The clip of a controller by state name; null when there is none.
    static const BoardClip* find(std::string_view controller, std::string_view state);
    // The controller of that name, built from the table; null for an unknown name.
    static std::shared_ptr<const engine::anim::AnimatorController> controller(
        std::string_view name);
};

}  // namespace qm
