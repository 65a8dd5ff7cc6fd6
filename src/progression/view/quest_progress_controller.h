#pragma once
// The quest progress dialog QUEST_PROGRESS among the battle result steps: one entry per quest of
// the battle's progress list, in list order, each showing the description and "progress/total"
// of the first objective and playing "QuestProgressAnimOut" after `_secondsToShow`; 3.5 s after
// it was filled the dialog exits and posts "NEXT_BATTLE_RESULT_STEP" once. A quest the list names
// but the quest list lacks logs an error and its entry still plays out.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "progression/progression_hooks.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ProgressBarUI;
class UserQuest;

class QuestProgressUI : public engine::Component {
  public:
    static constexpr const char* OUT_STATE = "QuestProgressAnimOut";

    float _secondsToShow = 3.f;
    engine::Ref<ProgressBarUI> _progressBar;
    engine::Ref<engine::Text> _textDescription;
    std::shared_ptr<UserQuest> _userQuest;

    void init(std::shared_ptr<UserQuest> userQuest);

  private:
    engine::Task playAnimFinishShowing();
};

class QuestProgressController : public engine::Component, public QuestProgressDialog {
  public:
    static constexpr double kExitSeconds = 3.5;

    engine::Ref<engine::GameObject> _content;
    std::string _entryTemplate;  // a template whose root carries a QuestProgressUI

    void init(const std::vector<std::shared_ptr<QuestProgressData>>& list);
    void addQuestProgress(std::shared_ptr<UserQuest> userQuest);
    void onFinishAnimShowing();
    static void showQuestComplete(std::shared_ptr<UserQuest> userQuest);

    // The models' dialog: the whole list, or one quest.
    void setQuestsProgress(const std::vector<std::shared_ptr<QuestProgressData>>& list) override {
        init(list);
    }
    void setQuest(std::shared_ptr<UserQuest> quest) override;

  private:
    engine::Task waitExitDialog();
    bool exitStarted_ = false;
};

}  // namespace qm
