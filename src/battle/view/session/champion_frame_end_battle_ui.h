#pragma once
// The result popups' champion frame: the champion card's picture (in the deck's skin when a deck
// is given) and the champion's level bar. The bar belongs to the screens above the battle (the
// rank views), which dress the popup with it and animate it through the result popup's hooks;
// a popup without them still shows the picture. Main thread only.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class GameObject;
class Image;
}  // namespace qm::engine

namespace qm {

class BattleInfo;
class UserChampion;
class UserDeck;

class ChampionFrameEndBattleUI : public engine::Component {
  public:
    static constexpr const char* OBJECT_NAME = "ChampionFrame";

    engine::Ref<engine::Image> championImage;

    // The champion card's image (`Card.image`), the deck's skin over it when the deck has one;
    // without a champion the frame hides.
    void loadChampion(const std::shared_ptr<UserChampion>& champion,
                      const std::shared_ptr<UserDeck>& deck);
    // The bar animated from the started to the finished champion (the popup's playAnimLevel
    // hook); false, without calling onFinish, when there is no bar.
    bool playAnimLevel(const BattleInfo& battle, std::function<void()> onFinish);
    // The animation stopped, the bar at its final state.
    void stopAnimLevel();

    // Builds the frame under `parent`, its centre at (x, y) (the popups' templates).
    static ChampionFrameEndBattleUI* build(engine::GameObject& parent, float x, float y);
};

}  // namespace qm
