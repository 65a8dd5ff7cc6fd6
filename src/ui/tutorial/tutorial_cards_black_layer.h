#pragma once
// The collection's black layer behind the cards a crafting step lifts. The newest one created
// is `instance`; it starts hidden and the collection's tutorial handler shows or hides it.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class TutorialCardsBlackLayer : public engine::Behaviour {
  public:
    static inline engine::Ref<TutorialCardsBlackLayer> instance;

    engine::Ref<engine::GameObject> _image;

    void awake() override;
    void showLayer(bool show);
};

}  // namespace qm
