#pragma once
// The chapter panel beside the map: the campaign's chapters (a header per run of missions of one
// chapter, so a chapter number that comes back gets a second header), each opening to its
// mission entries, and the difficulty row with locking. The panel and the map select the same
// mission: a choice on the map opens its chapter here; one made before the entries exist is
// handled right after they are built. The whole panel collapses to a title, kept in the
// preference "CollapsedChapters" (1 expanded; an opening starts as stored, without animation).
// It is rebuilt only when the campaign or its difficulty changes. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class Campaign;
class CampaignDifficultyUI;
class CampaignUI;
class ChapterItemUI;
class Mission;

class ChaptersUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _contentItems;
    std::string _chapterTemplate;
    engine::Ref<engine::GameObject> _collapseContent;
    engine::Ref<engine::GameObject> _collapsedTitle;
    engine::Ref<CampaignDifficultyUI> _difficultyUI;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<CampaignUI> _campaignUi;

    void init(std::shared_ptr<Campaign> campaign);
    void onClick() { showUnCollapsed(!_unCollapsed, true); }
    void onClickMissionButton(const std::shared_ptr<Mission>& mission);
    void onSelectedDifficulty(int difficulty);
    void selectMission(const std::shared_ptr<Mission>& mission);
    ChapterItemUI* getChapter(int pos) const;
    bool isUnCollapsed() const { return _unCollapsed; }
    void showUnCollapsed(bool show, bool playAnim);
    void checkShowCollapsed();
    void checkSelectChapterAndLevel(const std::shared_ptr<Campaign>& campaign);
    CampaignUI* getCampaignController() const { return _campaignUi.get(); }
    const std::vector<engine::Ref<ChapterItemUI>>& chapters() const { return _chapters; }
    bool finishedLoadingButtons() const { return _finishLoadingButtons; }
    int builds() const { return _builds; }

  private:
    void addChapters(const std::shared_ptr<Campaign>& campaign);

    std::vector<engine::Ref<ChapterItemUI>> _chapters;
    int _currentDifficulty = 0;
    std::shared_ptr<Campaign> _campaign;
    int _difficulty = 0;
    bool _unCollapsed = true;
    bool _finishLoadingButtons = false;
    std::shared_ptr<Mission> _toSelectMission;
    int _builds = 0;
};

}  // namespace qm
