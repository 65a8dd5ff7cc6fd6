#pragma once
// The common part of the battle's selectors: the state machine and the fade of the popup. A fade
// runs a value from 0 (hidden) to 1 (shown) along exponential ease-out over 0.3 s scaled by the
// animation-speed preference; the popup is opaque from two thirds of the fade on. Every new fade
// stops the running one. A dismissal ends in onDismissComplete when one is given (the caller
// then destroys the selector), else the selector destroys its own object.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
}  // namespace engine
class BattleScreen;
class GameUser;

enum class BattleSelectorState { NONE, PRESENTING, SHOWING, PRESENTED, HIDING, HIDDEN, DISMISSING };

const char* toString(BattleSelectorState state);

class BattleSelectorBase : public engine::Component {
  public:
    BattleSelectorBase() = default;
    BattleSelectorBase(const BattleSelectorBase&) = default;

    static constexpr float FADE_ALPHA_CLEAR = 0.f;
    static constexpr float FADE_ALPHA_FULL = 1.5f;
    static constexpr float FADE_DURATION = 0.3f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> blackBackground;
    engine::Ref<engine::Canvas> blackBackgroundCanvas;
    // The selector's own canvas (buttons and texts), sorted two below its layer, and the
    // canvases that hold its card views, with the background: a card view on a layer draws its
    // art two below the layer, so its frame must sort lower and its art over both.
    engine::Ref<engine::Canvas> canvas;
    std::vector<engine::Ref<engine::Canvas>> cardCanvases;
    engine::Ref<BattleScreen> battleView;
    GameUser* gameUser = nullptr;
    BattleSelectorState state = BattleSelectorState::NONE;
    std::function<void(GameUser*)> onSelectorPresented;
    std::function<void()> onDismissComplete;
    float currentFadeProgress = 0.f;

    void prepareToShow(BattleScreen* view, GameUser* side,
                       std::function<void(GameUser*)> presented);
    void dismiss(bool animated, std::function<void()> dismissComplete);
    void fadeIn();
    void fadeOut();
    void fadeInComplete();
    void fadeOutComplete() { OnFadeOutComplete(); }
    void setBattleViewLayer(int layer);
    int battleViewLayer() const { return layer_; }
    void SetState(BattleSelectorState newState) { state = newState; }
    bool isPresented() const { return state == BattleSelectorState::PRESENTED; }
    static float adjustFadeDuration();
    // Fades from `from` to `to`, then calls `onComplete`.
    void setupFade(float from, float to, std::function<void()> onComplete);
    bool isFading() const { return fade_.running(); }
    void stopFade() { fade_.stop(); }

    virtual void setFadeValue(float value);
    virtual void SetAlphaValue(float alpha);
    virtual bool ShouldFadeBlackBackground() const { return true; }
    virtual void OnFadeInComplete(BattleSelectorState) {}
    virtual void OnFadeOutComplete() { CallDismissCompleteOrDestroy(); }

    void CallDismissCompleteOrDestroy();
    static void playSwooshSFX();
    static void playSfx(const char* clip);

  private:
    engine::anim::TweenHandle fade_;
    int layer_ = 0;
};

}  // namespace qm
