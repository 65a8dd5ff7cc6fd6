#pragma once
// The header's back button: registered once per header and hidden at first. A click runs the
// replacement action when one is set (and nothing else); otherwise it tells the tutorial of a
// user-interface action and goes back one view. The registration and the action are shared by
// the whole program (per engine: a destroyed button is no longer the instance).
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class BackButton : public engine::Component {
  public:
    BackButton() = default;
    BackButton(const BackButton&) = default;

    std::function<void()> actionOnClickBack;  // kept for the screens' wiring; never called
    engine::Ref<engine::GameObject> _content;

    static inline engine::Ref<BackButton> instance;
    static inline std::function<void()> _action;

    void init();
    static void show(bool visible);
    // None restores the default (back one view).
    static void addClickAction(std::function<void()> action) { _action = std::move(action); }
    void onClickButton();
};

}  // namespace qm
