#pragma once
// The deck's mana curve: one bar per child of `_manaBars`, lowest mana first, the last bar
// collecting every higher cost. Each bar's fill is its count over the tallest bar's (0 for an
// empty deck) and its text the count. The bars are collected on the first init.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class DeckForEdit;

class ManaBarUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _fillImage;

    void setCountCards(int cards, int totalCards);
};

class ManaCurveUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _manaBars;
    std::vector<engine::Ref<ManaBarUI>> _listBars;

    void init(const DeckForEdit& deck);
};

}  // namespace qm
