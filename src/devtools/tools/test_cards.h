#pragma once
// A card viewer for test scenes: steps the card view `cir` through every ally (or champion) of
// the content from `index` on, each shown `waitTime` seconds; a run stops on the last card, and
// the next starts from where the last stopped. One run at a time: asking again while one runs
// does nothing. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class CardBattleRefs;

class TestCards : public engine::Component {
  public:
    engine::Ref<CardBattleRefs> cir;
    int index = 0;
    float waitTime = 0.5f;
    engine::TaskHandle stepTask;

    void ShowAllAllies();
    void ShowAllChampions();
    void StopStepTasks();
    // Entry `index` of the Ally or Spell list at level 1, size LARGE, with the lore spheres.
    void SetAllyValues();
    void SetSpellValues();
    // Entry `index` of the Champion list as a battle champion of level 1 without experience.
    void SetChampionValues();

  private:
    template <class T>
    engine::Task stepThrough(void (TestCards::*show)());
    template <class T>
    void showEntry();
};

}  // namespace qm
