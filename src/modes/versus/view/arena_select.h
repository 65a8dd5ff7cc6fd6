#pragma once
// The arena selector popup (ARENA_SELECTOR, "Arena Popup"): the list of the two modes, opening on
// Versus, and the chosen mode's frame (the picture named after the lower-case mode, the text
// "<mode>_description"). Play closes the popup and, once it has left, opens VERSUS or routes to
// the solo arena (SoloManager::goToSoloView(false)); close opens nothing. The popup reports the
// arrival in the arena to the tutorial. The locked-arena popup (LOCKED_ARENA) only closes itself.
#include <vector>

#include "core/content/json_enum.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

QM_ENUM(ArenaMode, Solo = 0, Versus = 1)

class ArenaFrameUI;
class ArenaSelectScrollerUI;

class ArenaSelectButton : public engine::Component {
  public:
    ArenaMode arena = ArenaMode::Solo;
    engine::Ref<engine::GameObject> _selectedImage;
    engine::Ref<ArenaSelectScrollerUI> _arenaSelect;

    void init(ArenaSelectScrollerUI* arenaSelect);
    void onClick();
    void selected();
    void unSelected();
};

class ArenaSelectController : public engine::Component {
  public:
    engine::Ref<ArenaSelectScrollerUI> _arenaSelectScroll;
    engine::Ref<ArenaFrameUI> _arenaFrame;
    bool _goToArena = false;

    void goToArena();
    void onClickClose();
    void onFinishExit();

    void start() override;
};

class ArenaSelectScrollerUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _content;
    engine::Ref<ArenaFrameUI> _arenaFrame;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<ArenaSelectButton> _selected;
    std::vector<engine::Ref<ArenaSelectButton>> _arenas;

    void init();
    engine::Task setContent();
    engine::Task setBackScrollRect(float pos);
    void onSelectMode(ArenaSelectButton* arenaSelectButton);
    void onSelectMode(ArenaMode mode);
    ArenaSelectButton* getButtonMode(ArenaMode mode) const;
};

class ArenaFrameUI : public engine::Component {
  public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
    std::vector<engine::Ref<engine::GameObject>> _spModes;
    ArenaMode _mode = ArenaMode::Versus;
    engine::Ref<ArenaSelectController> _arenaSelect;

    void init(ArenaSelectController* arenaSelectController) { _arenaSelect = arenaSelectController; }
    void setSelected(ArenaMode mode);
    void onClickPlay();
    ArenaMode getSelectedMode() const { return _mode; }
};

class LockedArenaController : public engine::Component {
  public:
    void onClickClose();
};

}  // namespace qm
