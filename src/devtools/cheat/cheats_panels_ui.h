#pragma once
// The cheat panels and their holders. Every holder removes its panels in its first frame:
// InitCheatsButtons destroys the tabbed panel it holds, BattleViewCheats destroys its container,
// its show button and itself, BattleViewCheatsUI::init destroys its own object; so no cheat
// panel shows. What a button would do goes through CommandLine::executeCommand. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/moves/battle_view_component.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class InputField;
class Toggle;
}  // namespace qm::engine

namespace qm {

class CheatButtonCommand;
class CheatButtonHeader;
class CheatContentUI;

class CheatsPanelsUI : public engine::Component {
  public:
    enum class Mode { None = 0, Normal = 1, Battle = 2 };

    engine::Ref<engine::GameObject> _showButton, _content, _headerContent, _buttonHeaderTemplate,
        _templatePanelContent, _panelsContent;
    std::vector<engine::Ref<CheatButtonHeader>> _headersButtons;
    std::vector<engine::Ref<CheatContentUI>> _panels;
    engine::Ref<engine::InputField> _input;
    std::string _selectedType;
    Mode _mode = Mode::None;
    engine::Ref<CheatButtonHeader> _selectedHeader;
};

class CheatsButtonShow : public engine::Component {
  public:
    engine::Ref<CheatsPanelsUI> panel;
    engine::Ref<engine::GameObject> _cheatsButton;
};

class InitCheatsButtons : public engine::Component {
  public:
    engine::Ref<CheatsPanelsUI> _cheatsPane;
    std::string _templateTestCards, _templateTranslation;
    bool testDisable = false;
    std::vector<std::shared_ptr<CheatButtonCommand>> _commands;

    void start() override;
};

class BattleViewCheats : public engine::Component, public BattleViewComponent {
  public:
    engine::Ref<engine::GameObject> cheatsContainer;
    engine::Ref<engine::GameObject> cheatsButton;

    void start() override;
};

class BattleViewCheatsUI : public engine::Component {
  public:
    engine::Ref<BattleViewCheats> cheats;
    engine::Ref<engine::Toggle> enemyToggle;

    // Called by the battle view's set-up; the panel removes itself.
    void init(bool visible);
    // The battle view's panel: added under the screen's object and set up as the view asks.
    static BattleViewCheatsUI* addTo(engine::GameObject& screen, bool visible);
    void onClickWin();
    void onClickLose();
    void onClickDraw() {}
    void onClickDiscard() {}
    void onClickHeal() {}
    void onClickMana() {}
    void onClickBlood() {}
    void onClickKill() {}
    bool playerCheat() const;
    // True when no battle cheat panel exists or its enemy toggle is off.
    static bool isPlayerSelected();
};

}  // namespace qm
