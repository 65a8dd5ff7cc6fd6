#pragma once
// One gameplay tip at a time on a loading screen. When first shown the component turns its text
// invisible and starts the tip cycle: after _timeWaitStart it writes the next tip of its
// `category` (exact match, with a text in the current language), fades it in over 1 s once,
// and replaces it every _timeShowTip, wrapping. Before the content's large lists are parsed, or
// with no tip of the category, it looks again every frame. Tips are chosen and (when
// `randomizeTips`) shuffled once. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class GameTip;

class GameTips : public engine::Behaviour {
  public:
    using Tips = std::vector<std::shared_ptr<GameTip>>;
    static constexpr const char* kDefaultCategory = "GeneralTip";
    static constexpr double kFirstFadeSeconds = 1.0;
    static constexpr double kFadeOutSeconds = 0.1;

    engine::Ref<engine::Text> gameTip_text;
    Tips gameTips;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int posTip = 0;
    std::string category = kDefaultCategory;
    double _timeWaitStart = 5.0;
    double _timeShowTip = 7.0;
    bool randomizeTips = true;
    bool isShowing = false;
    bool isHiding = false;

    // The selected tips, or none while they cannot be selected yet.
    const Tips* getGameTips();
    // Fisher-Yates with a generator seeded from the clock; a failure comes out as
    // "shuffle tips failing " and its message.
    static void shuffle(Tips& list);
    void fadeIn(double duration);
    void fadeOut();
    void setAlpha(float value);
    // Starts another run of the tip cycle.
    void loadJsonGameTip();

    void start() override;

  private:
    engine::Task cycle();
    engine::Task tween(float from, float to, double duration);

    engine::TaskHandle fadeInTask_;
    engine::TaskHandle fadeOutTask_;
};

}  // namespace qm
