#pragma once
// The arena rank frame around a champion portrait. A Small frame only takes the rank's colour
// (`colors[order - 1]`); Big and Battle frames load "arena_frame_" / "champion_frame_" + the
// rank's lower-case name into the image and may fade it in. A selection effect, when set, is
// tinted with the rank's colour. A rank order outside `colors` keeps the current colour, with
// one warning. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/color.h"

namespace qm {

namespace engine {
class Image;
}
class ArenaRank;
class MultiParticleEffect;
class UserChampion;

class RankFrameUI : public engine::Component {
  public:
    enum class type { Big = 0, Small = 1, Battle = 2 };
    static constexpr const char* BIG_PREFIX = "arena_frame_";
    static constexpr const char* BATTLE_PREFIX = "champion_frame_";
    static constexpr float kFadeSeconds = 0.5f;

    RankFrameUI() = default;
    RankFrameUI(const RankFrameUI&) = default;

    engine::Ref<engine::Image> image;
    std::vector<engine::Color> colors;
    type _type = type::Big;
    engine::Ref<MultiParticleEffect> selectVFX;

    // No champion hides the frame's object.
    void init(const UserChampion* champion, MultiParticleEffect* selectEffect);
    void setFrame(const ArenaRank* rank, bool fadeIn);
    // The rank of those points, no fade.
    void setFrame(int points);
    // The rank's colour; none (with the warning) outside the list.
    std::optional<engine::Color> getColor(const ArenaRank& rank) const;
    // The sprite a Big or Battle frame loads for the rank; empty for a Small frame.
    std::string spriteName(const ArenaRank& rank) const;
    int points() const { return points_; }

  private:
    engine::Image* frameImage();
    int points_ = -1;
};

}  // namespace qm
