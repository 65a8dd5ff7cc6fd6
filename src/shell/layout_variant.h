#pragma once
// What the layout selectors share: the generic getUI<T>() (the component of type T of the
// variant getUI() chooses, none without one) and switching a variant that may be missing.
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

template <class Selector>
class LayoutVariant {
  public:
    template <class T>
    T* getUI() const {
        engine::GameObject* ui = static_cast<const Selector*>(this)->getUI();
        return ui ? ui->getComponent<T>() : nullptr;
    }
};

inline void setVariantActive(const engine::Ref<engine::GameObject>& variant, bool on) {
    if (engine::GameObject* o = variant.get())
        o->setActive(on);
}

}  // namespace qm
