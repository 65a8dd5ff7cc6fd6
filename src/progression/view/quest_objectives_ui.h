#pragma once
// The quests popup (QUEST_LOGIN): its objective rows show the objective quests that are not
// completed (extra rows hide), one weekly row, and a come-back panel, shown exactly when there are
// fewer quests than rows, counting to the next objective quest (the last one added plus a day,
// less the user's offset and the client/server difference). A row's countdown end refreshes the
// quests under the topmost loading icon and then closes the popup as the back key does.
#include <functional>
#include <vector>

#include "progression/view/bus_listener.h"
#include "engine/component.h"
#include "engine/object.h"
#include "progression/view/quest_objective_ui.h"
#include "ui/timer_text.h"

namespace qm {

// Hours, minutes and seconds left to `_timeFinish`, local clock, less the client/server gap.
class QuestTimeLeftTomorrowUI : public TimerLeftUI {
  public:
    DateTime _timeFinish{};

  protected:
    TimeSpan getTimeSpan() const override;
    std::string getTimeStr(const TimeSpan& span) const override;
};

class QuestObjectiveComebackUI : public engine::Component {
  public:
    using PanelAction = std::function<void(QuestObjectiveComebackUI*)>;

    engine::Ref<QuestTimeLeftTomorrowUI> _timeNext;
    PanelAction _aOnFinishQuestTime;

    void init(PanelAction action);
    void start() override { initTimeNext(); }

  private:
    void initTimeNext();
};

class QuestObjectivesUI : public engine::Component {
  public:
    static constexpr double kRefreshDelaySeconds = 0.5;

    std::vector<engine::Ref<QuestObjectiveUI>> _objectivesQuests;
    engine::Ref<QuestObjectiveUI> _weekQuests;
    engine::Ref<QuestObjectiveComebackUI> _objectiveComeback;

    void init();
    void initQuestObjectives();
    void initQuest(QuestType type, QuestObjectiveUI* row);
    void onReRolled();
    void onFinishQuestTimer(QuestObjectiveUI* row);
    void onFinishQuestTimerComeBack(QuestObjectiveComebackUI* panel);
    void onDoneRefresh();

    void onDestroy() override;

  private:
    void startRefresh();
    QuestObjectiveUI::RowAction rowTimerAction();

    BusListener rerolled_;
};

// Controller of QUEST_LOGIN.
class QuestController : public engine::Component {
  public:
    engine::Ref<QuestObjectivesUI> _objectivesUI;

    void start() override;
};

}  // namespace qm
