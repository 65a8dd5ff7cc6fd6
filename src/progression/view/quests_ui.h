#pragma once
// The arena lobby's quest panel: one row per objective quest not yet both completed and
// collected (completed quests stay so that their claim can play), made from the row template
// under `_content`; a row that collected itself leaves the list. With no rows the empty state
// fades in and counts down to the next objective quest; that countdown's end refreshes the
// quests once per panel (topmost loading, 0.5 s, "RefreshQuest") and rebuilds the rows.
// playClaimAnims plays the rows' collections 0.8 s apart, then waits 1.5 s when one played.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "progression/view/quest_objective_ui.h"

namespace qm {

class TimerText;

class QuestsUI : public engine::Component {
  public:
    static constexpr double kRefreshDelaySeconds = 0.5;
    static constexpr double kClaimStaggerSeconds = 0.8;
    static constexpr double kClaimTailSeconds = 1.5;

    std::string _questTemplate;  // the row template's name
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _emptyQuests;
    engine::Ref<TimerText> timer;
    std::vector<engine::Ref<QuestObjectiveUI>> _quests;
    bool finishedNewQuestsTimer = false;

    // The panel fills itself when it starts (its template wires the parts first).
    void start() override { initQuestObjectives(); }

    // Rows made earlier are replaced.
    void initQuestObjectives();
    void addQuest(std::shared_ptr<UserQuest> quest, int pos);
    void checkShowNoQuests();
    void onRemovedQuest(QuestObjectiveUI* row);
    void onFinishNewQuestsTime();
    void onDoneGetNewQuests();
    void onFinishQuestTimer(QuestObjectiveUI*) {}
    void playClaimAnims(std::function<void()> onComplete);
    void playNewQuest(std::function<void()> onComplete);

  private:
    engine::Task claimRows(std::vector<engine::Ref<QuestObjectiveUI>> rows,
                           std::function<void()> onComplete);
};

}  // namespace qm
