#pragma once
// The reveal's next-pack button: shown with the count of packs of the kind left, hidden without
// one. A click turns what is left and waits (3.5 s when every card is to be broken and none has
// turned, 2.5 s with a legendary card, else 1.7 s; at once when nothing was left to turn),
// invisible and not interactable meanwhile, then closes the reveal without asking the tutorial
// and has the packs screen open the next pack of that kind.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
class CardPackDefinition;
class OpenPackPopup;

class NextPackButton : public engine::Component {
  public:
    static constexpr float kWaitAutoBreak = 3.5f;
    static constexpr float kWaitLegendary = 2.5f;
    static constexpr float kWaitDefault = 1.7f;

    NextPackButton() = default;
    NextPackButton(const NextPackButton&) = default;

    engine::Ref<engine::Text> _textCount;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<CardPackDefinition> _cardPack;
    std::function<void()> _openBackCallBack;

    void awake() override;
    void init(std::shared_ptr<CardPackDefinition> pack, std::function<void()> callback);
    void onClick();
    void nextPack();
    static void openNextPack();
    void updateCount(int count);

  private:
    OpenPackPopup* popup() const;
    bool listening_ = false;
};

}  // namespace qm
