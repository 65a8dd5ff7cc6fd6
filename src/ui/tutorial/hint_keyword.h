#pragma once
// The keyword tooltip of a text whose rich text wraps keywords in links (the link id is the
// keyword's translated name): while the pointer is over such a link it shows the keyword, in
// the keyword colour as written, and its description. What lies under the pointer is checked
// at most every TIME_CHECK; a link already looked up is not looked up again. It shows on the
// next frame and hides kTimeToHide after the pointer leaves (desktop), at the next touch
// (mobile), or kClickHideSeconds after a click while it is about to hide. The panel sits half its
// height above the top of the keyword. Main thread only.
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace engine {
class Text;
}

class HintKeyword : public TooltipCore {
  public:
    static constexpr double TIME_CHECK = 0.1;
    static constexpr const char* _colorKeyword = "#04AEFF";
    static constexpr float kTimeToHide = 0.2f;
    static constexpr double kClickHideSeconds = 0.1;

    engine::Ref<engine::Text> _textToCheck;
    int _selectedWord = -1;
    bool _isSelectedKeyword = false;
    double _timeLastCheckOver = 0.0;
    engine::Vector3 _lastPositionClick{};
    std::string _title;
    engine::Vector3 _offsetMobileV{0.f, 50.f, 0.f};
    engine::Vector3 _offsetNormal{0.f, 15.f, 0.f};

    // "<color=#04AEFF>" + keyword + "</color>".
    static std::string titleFor(std::string_view keyword);

    void init() override;
    void show() override;
    void checkHide() override;
    void hide() override;
    TooltipCoreUI* getTooltipUI() override;
    bool isOverHotspot() override;
    void onUpdate() override;
    void setPositionUI() override;

  private:
    engine::Task hideAfterClick();
    engine::Task placeAtFrameEnd();
    engine::Vector3 pointerInWorld(engine::Vector2 screen) const;

    engine::TaskHandle clickHide_;
};

}  // namespace qm
