#pragma once
// The base of the battle screen's move components: it is given the screen and the game instance
// when the screen builds it, and the battle controller once the battle has started.
namespace qm {

class BattleController;
class BattleView;
class GameInstance;

class BattleViewComponent {
  public:
    virtual ~BattleViewComponent() = default;

    void init(BattleView* view, GameInstance* instance) {
        battleView = view;
        gameInstance = instance;
        onInit();
    }
    void onBattleStarted(BattleController& controller) {
        battleController = &controller;
        onBattleStarted();
    }
    bool isBattleStarted() const { return battleController != nullptr; }

    BattleView* battleView = nullptr;
    GameInstance* gameInstance = nullptr;
    BattleController* battleController = nullptr;

  protected:
    virtual void onInit() {}
    virtual void onBattleStarted() {}
};

}  // namespace qm
