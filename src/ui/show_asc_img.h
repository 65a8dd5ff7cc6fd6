#pragma once
// The ascension level of a champion shown as one of a few images. The progression screens
// complete this class.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class UserChampion;

class ShowAscImg : public engine::Component {
  public:
    ShowAscImg() = default;
    ShowAscImg(const ShowAscImg&) = default;

    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> levelImages;

    // Level 1 is the first image; a level outside the images is clamped to them with the error
    // "Ascension icon level incorrect {0}".
    void showAscensionLevel(int level);
    // The record's level; level 1 without one.
    void init(const UserChampion* champion);
    int shownLevel() const { return shown_; }

  private:
    int shown_ = 0;
};

}  // namespace qm
