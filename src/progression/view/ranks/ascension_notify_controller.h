#pragma once
// The ascension notice (ASCENSION_NOTIFY): the new level's icon ("ui_ascension_icon") and
// "notify_champion_ascend" with the champion's name. Continue closes it; once it has closed it
// posts "ANIM_ASCENSION" and plays "ui_ascension_sequence". Main thread only.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}
class Champion;
class ShowAscImg;

class AscensionNotifyController : public engine::Component {
  public:
    static constexpr const char* SOUND_ICON = "ui_ascension_icon";
    static constexpr const char* SOUND_SEQUENCE = "ui_ascension_sequence";

    engine::Ref<ShowAscImg> _icon;
    engine::Ref<engine::Text> _text;

    void init(int level, const Champion* champion);
    void onClickContinue();
    void finishExiting();

  private:
    bool closing_ = false;
};

}  // namespace qm
