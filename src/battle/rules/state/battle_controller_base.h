#pragma once
// The part of the battle controller that the battle state's own operations use: the battle and
// its view. The battle flow's controller derives from it and adds the command queue and the
// random generator.
#include <memory>

namespace qm {

class BattleViewSink;
class GameInstance;

class BattleControllerBase {
  public:
    virtual ~BattleControllerBase() = default;

    std::shared_ptr<GameInstance> gameInstance;
    BattleViewSink* battleView = nullptr;
};

}  // namespace qm
