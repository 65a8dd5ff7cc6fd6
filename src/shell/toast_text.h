#pragma once
// One fading line of text (one in the main scene), with a queue of texts to show later. A toast
// stays fully visible for the fade delay (2 s), fades out over the fade duration (0.5 s) on
// scaled time, so it is frozen while the error popup stops game time, and then hides. A new
// toast replaces the one on screen; without an instance nothing shows (and nothing queues).
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class ToastText : public engine::Component {
  public:
    static inline engine::Ref<ToastText> instance;
    static constexpr float FADE_DELAY = 2.0f;
    static constexpr float FADE_DURATION = 0.5f;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float timer = 0.f;
    float currentFadeDelay = FADE_DELAY;
    float currentFadeDuration = FADE_DURATION;
    engine::Ref<engine::GameObject> _content;

    static void show(const std::string& message);
    static void show(const std::string& message, float fadeDelay);
    static void showById(const std::string& id);
    static void addToShowToast(const std::string& text) { queue().push_back(text); }
    // Shows the first queued text and drops it; false when none waits.
    static bool showQueuedToast();
    // A toast is on screen (not yet faded out).
    static bool isShowing();
    static std::vector<std::string>& queue();

    void setAlpha(float alpha);
    // A self-fading line's alpha `timer` seconds after it showed: 1 until `fadeDelay`, then
    // falling linearly to 0 over `fadeDuration`; none once that has passed.
    static std::optional<float> fadingAlpha(float timer, float fadeDelay, float fadeDuration);

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void showNow(const std::string& message, float fadeDelay, float fadeDuration);
};

}  // namespace qm
