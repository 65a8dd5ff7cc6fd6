#pragma once
// A quest row: one UserQuest's description, progress, reward and (weekly quests) time left.
// A quest not yet viewed fades in after pos x 0.4 + 0.2 s and is marked viewed; an objective
// quest can be rerolled (fade-out, wait for the server, the new quest in the same row); a
// completed quest plays its collection and removes the row. The quests popup, the arena panel
// and the completion dialog host rows. Main thread only; every wait ends with the row.
#include <functional>
#include <memory>

#include "progression/view/bus_listener.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "progression/quest_manager.h"
#include "ui/timer_text.h"

namespace qm {

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
struct Sprite;
class Text;
}  // namespace engine
class ProgressBarUI;
class RewardsLoaderUI;

// A weekly quest's time left (the base's days-or-hours form); zero without a quest.
class QuestTimeLeftUI : public TimerLeftUI {
  public:
    std::shared_ptr<UserQuest> _userQuest;
    void setQuest(std::shared_ptr<UserQuest> quest) { _userQuest = std::move(quest); }

  protected:
    TimeSpan getTimeSpan() const override;
};

class QuestObjectiveUI : public engine::Component {
  public:
    using RowAction = std::function<void(QuestObjectiveUI*)>;

    static constexpr float kNewQuestStagger = 0.4f;
    static constexpr float kNewQuestDelay = 0.2f;
    static constexpr float kFadeInSeconds = 1.f;
    static constexpr float kFadedAlpha = 0.1f;

    engine::Ref<engine::Text> _textDescription;
    engine::Ref<QuestTimeLeftUI> _textTimeLeft;
    engine::Ref<RewardsLoaderUI> _rewardItem;
    engine::Ref<engine::Button> _reloadButton;
    engine::Ref<engine::Text> _title;
    float _timeAnimReRoll = 1.f;
    engine::Ref<ProgressBarUI> _progressBar;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _vfxNew;
    engine::Ref<engine::GameObject> _vfxReRoll;
    std::shared_ptr<engine::Sprite> _reloadSp;
    std::shared_ptr<engine::Sprite> _reloadLockedSp;
    std::shared_ptr<UserQuest> _userQuest;
    bool _waitingReRoll = false;
    std::shared_ptr<UserQuest> _reRolledQuest;
    RowAction _onFinishTimer;
    RowAction _onRemovedQuest;
    int _pos = 0;

    // A null quest hides the row.
    virtual void init(std::shared_ptr<UserQuest> userQuest, int pos, RowAction onFinishTimer,
                      RowAction onRemovedQuest);
    // Starts the collection; whether the quest is completed and not yet collected.
    bool checkPlayClaimAnim();
    void showReloadButton(bool show);
    void disableReRoll() { showReloadButton(false); }
    void onClickReRoll();
    void doneReRoll(std::shared_ptr<UserQuest> rerolled, const QuestManager::Quests& quests);
    void updateValue(float alpha);
    void updateShowReloadButton() { showReloadButton(QuestManager::isRerollAvailable()); }
    void setTimer(const std::shared_ptr<UserQuest>& quest);
    void onFinishTimer();
    void startFadeOut();
    void startFadeIn();
    engine::CanvasGroup* canvasGroup();

    void onDestroy() override;

  private:
    engine::Task checkNewQuest();
    engine::Task waitReRoll();
    engine::Task collect();
    void fade(float from, float to, float seconds);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::TaskHandle newQuestTask_;
    BusListener usedReroll_;
};

}  // namespace qm
