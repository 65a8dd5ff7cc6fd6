#pragma once
// The stand-alone rank icon (the profile's): a copy of "icon_rank_" + the rank's lower-case name
// put in the holder, added beside what is there; its roll-over works only when asked. A load
// that arrives after the icon is gone does nothing. RankUIRollOver swaps the image between two
// sprites as the pointer enters and leaves (only with both set). RankInfoController is the
// RANK_INFO popup's close. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace engine
class ArenaRank;

class RankIconUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> icon;
    bool onDestroy_ = false;

    void setRank(int order, bool rollover);
    void setRank(const std::shared_ptr<ArenaRank>& rank, bool rollover);
    void onDestroy() override { onDestroy_ = true; }
};

class RankUIRollOver : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler {
  public:
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> normalSp;
    std::shared_ptr<engine::Sprite> rollOverSp;

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
};

class RankInfoController : public engine::Component {
  public:
    void onClickClose();
};

}  // namespace qm
