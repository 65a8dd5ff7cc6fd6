#pragma once
// The card zoom, as far as the card views reach it: a click on a view with zoom asks it to open.
// The zoom's own screens complete this class; until then the hook records the request.
#include <memory>

namespace qm {

namespace engine {
class GameObject;
}
class Card;

class CardsZoomFactory {
  public:
    static void OnCardSelected(const std::shared_ptr<Card>& card, engine::GameObject* view);
};

}  // namespace qm
