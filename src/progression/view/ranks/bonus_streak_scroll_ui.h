#pragma once
// The win-streak banner of the rank widget: playAnimIn shows "rank_bonus_amount" with the bonus
// points ("ScrollAnimIn", "ui_arena_win_streak_show"); playAnimOut leaves ("ScrollAnimOut",
// "ui_arena_win_streak_hide"). Main thread only.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}

class BonusStreakScrollUI : public engine::Component {
  public:
    static constexpr const char* SOUND_SHOW = "ui_arena_win_streak_show";
    static constexpr const char* SOUND_HIDE = "ui_arena_win_streak_hide";

    engine::Ref<engine::Text> _text;

    void playAnimIn(int points);
    void playAnimOut();
};

}  // namespace qm
