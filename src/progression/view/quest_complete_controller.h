#pragma once
// The quest completion dialog QUEST_COMPLETE: a quest row of its own (description, progress,
// reward, title); a press anywhere exits it, and its end opens the next queued completion or ends
// the dialog chain.
#include <memory>

#include "engine/ui/event_data.h"
#include "progression/progression_hooks.h"
#include "progression/view/quest_objective_ui.h"

namespace qm {

class QuestCompleteController : public QuestObjectiveUI,
                                public engine::PointerClickHandler,
                                public QuestCompleteDialog {
  public:
    engine::Ref<engine::Text> _textTitle;

    void onPointerClick(engine::PointerEventData& e) override;
    void onPress();
    void finishExit();
    void initQuestRow(std::shared_ptr<UserQuest> quest, int position) override {
        init(std::move(quest), position, nullptr, nullptr);
    }
    void onDestroy() override;

  private:
    bool exiting_ = false;
};

}  // namespace qm
