#pragma once
// The zoom of a deck row: while the pointer rests on the row (0.75 s), or at once after a long
// tap, a large view of the card with its keyword explanations shows on the drag layer, to the
// left of the row (the row-space offset (-450, 0, 0)), or as far to its right when the left would
// leave the screen (a bar at the screen's left edge). Moving from row to row within 0.75 s of
// the last zoom going away shows the next zoom at once, off mobile platforms. Nothing zooms while
// a card is dragged. The zoom is made once per row and destroyed with it.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class GameObject;
}
class Card;

class ZoomCardOnDeck : public engine::Component {
  public:
    static constexpr engine::Vector3 KEYWORDS_OFFSET{0.f, 100.f, 0.f};
    std::string _abilitiesZoomTemplate = "AbilitiesZoom";
    engine::Ref<engine::GameObject> _card, _abilities;

    void init(const std::shared_ptr<Card>& card);
};

class CardDeckRollover : public engine::Component,
                         public engine::PointerEnterHandler,
                         public engine::PointerExitHandler,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler {
  public:
    static constexpr double ZOOM_DELAY = 0.75;
    static constexpr double FOLLOW_WINDOW = 0.75;
    static constexpr engine::Vector3 ZOOM_OFFSET{-450.f, 0.f, 0.f};
    static constexpr double LONG_TAP = 0.5;
    static inline double _timeLasZoomOut = -1.0e9;

    engine::Ref<engine::GameObject> _zoomedCard;
    engine::TaskHandle _zoomTask, _longTapTask;
    bool _isZooming = false;
    std::shared_ptr<Card> _userCard;
    std::string zoomCardToInstance = "CollectionDeckCardZoom";

    void init(std::shared_ptr<Card> card) { _userCard = std::move(card); }
    const std::shared_ptr<Card>& getUserCard() const { return _userCard; }
    void onLongTap() { showZoomCard(); }
    void showZoomCard();
    engine::Task showZoomCardDelayed();
    void stopShowingZoomCard();

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onDestroy() override;
};

}  // namespace qm
