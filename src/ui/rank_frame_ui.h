#pragma once
// The arena rank frame of a champion (declared for the card views; progression owns it).
#include "engine/component.h"

namespace qm {

// The arena rank frame of a champion, chosen by rank points. The progression screens complete
// this class.
class RankFrameUI : public engine::Component {
  public:
    RankFrameUI() = default;
    RankFrameUI(const RankFrameUI&) = default;
    void setFrame(int points) { points_ = points; }
    int points() const { return points_; }

  private:
    int points_ = -1;
};

}  // namespace qm
