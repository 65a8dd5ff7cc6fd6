#pragma once
// The sounds of the user-interface controls: each component sits beside a control and plays a
// one-shot effect through the audio manager's instance (nothing without one) in answer to
// pointer events. The clip names are template settings with the defaults below.
//   ButtonAudio   hover (when playRollOver), press and click; a locked button (its Button
//                 disabled or not interactable, or setDisableButton called) sounds only its
//                 refusal on click
//   CheckBoxAudio the toggle's new state on click; a click that leaves it off is silent
//   AudioSlider   at most one value-change sound per minTimeToPlayAudio (when asked for), and
//                 one on every release
//   OnClickAudio  every click
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_data.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace qm {

class ButtonAudio : public engine::Component,
                    public engine::PointerEnterHandler,
                    public engine::PointerDownHandler,
                    public engine::PointerClickHandler {
  public:
    ButtonAudio() = default;
    ButtonAudio(const ButtonAudio&) = default;

    std::string onClickAudio = "ui_gen_big_click";
    std::string onRollOverAudio = "ui_gen_hover";
    std::string onPressAudio;
    std::string onClickLocked = "ui_gen_locked";
    bool playRollOver = false;

    void setDisableButton() { disableButton = true; }
    void setDisableButton(bool disable) { disableButton = disable; }
    bool isLocked() const;
    void playAudio(const std::string& audio) const;

    void awake() override;
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;

  private:
    engine::Ref<engine::Button> button;
    bool disableButton = false;
};

class CheckBoxAudio : public engine::Component, public engine::PointerClickHandler {
  public:
    CheckBoxAudio() = default;
    CheckBoxAudio(const CheckBoxAudio&) = default;

    std::string audioCheck = "ui_gen_check";
    std::string audioUnCheck = "ui_gen_uncheck";

    void start() override;
    void onPointerClick(engine::PointerEventData& e) override;

  private:
    engine::Ref<engine::Toggle> toggle;
    bool lastState = false;
};

class AudioSlider : public engine::Component, public engine::PointerUpHandler {
  public:
    AudioSlider() = default;
    AudioSlider(const AudioSlider& o)
        : Component(o),
          audioName(o.audioName),
          minTimeToPlayAudio(o.minTimeToPlayAudio),
          playAudioOnValueChange(o.playAudioOnValueChange) {}

    std::string audioName = "ui_gen_scroll_bar";
    float minTimeToPlayAudio = 1.f;
    bool playAudioOnValueChange = false;

    void start() override;
    void onDestroy() override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onValueChanged(float value);
    void playSound() const;

  private:
    engine::Ref<engine::Slider> slider;
    int listener = 0;
    double nextUpdateSound = 0.0;
};

class OnClickAudio : public engine::Component, public engine::PointerClickHandler {
  public:
    OnClickAudio() = default;
    OnClickAudio(const OnClickAudio&) = default;

    std::string onClickAudio = "ui_gen_close_window";

    void onPointerClick(engine::PointerEventData& e) override;
};

}  // namespace qm
