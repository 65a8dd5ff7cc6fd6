#pragma once
// A realm choice button of the ascension panel family: the realm's image, the realm's description
// as its tooltip, and a click that plays "click", stops taking clicks and hands the button to its
// callback. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
namespace anim {
class Animator;
}
}  // namespace engine
class Lore;

class AscensionRealmButton : public engine::Component {
  public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DESCRIPTION_PREFIX = "realm_description_";

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    std::shared_ptr<Lore> lore;
    std::string realmName;
    std::function<void(AscensionRealmButton&)> callback;

    // The invoker is the panel that made the button; nothing here reads it.
    void setup(std::shared_ptr<Lore> realm, std::function<void(AscensionRealmButton&)> onClick,
               engine::GameObject* invoker);
    void onClick();
    void setAlpha(float alpha);
    // The button's group, added when it has none.
    engine::CanvasGroup& canvasGroup();

  private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

// The empty component of the panel's templates.
class AssencionPanelScript : public engine::Component {};

}  // namespace qm
