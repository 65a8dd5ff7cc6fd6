#pragma once
// One elixir of the champion view's elixir panel: picture, name, the use button reading
// "elixir_use_button" with the owned count (locked at 0, with the locked material on the button
// and the picture), and the use effect "<imagePath>_use_a_vfx", made under the picture on first
// use, that flies to the ascension icon.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ElixirPanelUI;
class Item;
class ItemImageUI;

class ElixirItemUI : public engine::Component {
  public:
    static constexpr const char* VFX_SUFFIX = "_use_a_vfx";

    engine::Ref<engine::Text> _textButton;
    engine::Ref<ItemImageUI> _itemImageUI;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Image> _background;
    int _amount = 0;
    engine::Ref<ElixirPanelUI> _panel;
    std::shared_ptr<Item> item;
    engine::Ref<engine::GameObject> _targetFlyUseMissile;
    engine::Ref<engine::GameObject> _useVFX;

    void init(std::shared_ptr<Item> elixir, ElixirPanelUI* panel);
    int updateCount();
    void onClickUse();
    void setLocked(bool locked);
    void playUseVFX(engine::GameObject* target, double seconds) { playUseVFXDelay(target, seconds); }
    void playUseVFXDelay(engine::GameObject* target, double seconds);
    void loadUserVFX();

    void awake() override;
};

}  // namespace qm
