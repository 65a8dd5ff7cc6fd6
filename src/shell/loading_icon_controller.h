#pragma once
// The waiting screens.
//   LoadingIconController (LOADING_ICON): with an on-done action pending it checks, when enabled
//     and every frame, whether the device reaches the network: then it runs the action, forgets
//     it and closes the icon; otherwise it shows "Check your internet connection" and the retry
//     button. Retry runs the button's own action (the icon stays), or without one restarts the
//     client and turns the asset preload off.
//   LoadingIconOnClickController: a click reveals its content.
//   LoadingPopController (LOADING): cross-fades the music to "loading_loop", at once or when the
//     start-up video ends.
//   LoadingController (LOADING_BATTLE): fades in and shows the opponent champion's art, name and
//     long description, or nothing without battle information.
//   LoadingScript: keeps the application running in the background.
//   LoadMain (the loader scene): loads "Main" single from the asset catalogue, activated at once,
//     priority 100.
// Main thread only.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

class LoadingIconController : public engine::Component {
  public:
    static constexpr const char* NO_NETWORK_TITLE = "Check your internet connection";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Text> textButton;
    engine::Ref<engine::Button> retryButton;
    std::function<void()> onDoneLoad;
    std::function<void()> actionClick;

    void show(const std::string& text, std::function<void()> cancelAction,
              const std::string& buttonText);
    void clickRetry();

    void awake() override;
    void onEnable() override { checkWait(); }
    void update() override { checkWait(); }

  private:
    void checkWait();
};

class LoadingIconOnClickController : public engine::Component, public engine::PointerClickHandler {
  public:
    engine::Ref<engine::GameObject> content;
    void onPointerClick(engine::PointerEventData&) override {
        if (content)
            content->setActive(true);
    }
};

class LoadingPopController : public engine::Component {
  public:
    static constexpr const char* MUSIC = "loading_loop";
    static constexpr const char* FINISH_PLAYING_VIDEO = "FINISH_PLAYING_VIDEO";
    void start() override;
    void onDestroy() override;
    void onVideoFinished();

  private:
    bool listening_ = false;
};

class LoadingController : public engine::Component {
  public:
    enum class LoadingMode { INITIAL_LOADING = 0, PRELOAD_TEMPLATES = 1 };

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Image> cardArt;

    void setMode(LoadingMode mode) { mode_ = mode; }
    void onFinishInitGame() { finished_ = true; }

    void awake() override;
    void start() override;

  private:
    LoadingMode mode_ = LoadingMode::INITIAL_LOADING;
    bool finished_ = false;
};

class LoadingScript : public engine::Component {
  public:
    void start() override;
};

class LoadMain : public engine::Component {
  public:
    static constexpr const char* SCENE = "Main";
    static constexpr int PRIORITY = 100;
    void start() override;
};

}  // namespace qm
