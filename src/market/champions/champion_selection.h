#pragma once
// The screens that pick a champion from the grid with the detail panel beside it: the base
// (the market's champion tab builds on it), the solo selector (owned only, a continue button),
// the new deck's champion popup (an unowned choice leads to the market's champion tab) and the
// switch offer after a lost campaign battle (the deck choice only the first time in a process).
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class Champion;
class ChampionGrid;
class ChampionGridItemRefs;
class ChampionPanelUI;
class SortChampionsButton;

class ChampionsBaseController : public engine::Component {
  public:
    engine::Ref<ChampionGrid> championGrid;
    engine::Ref<ChampionPanelUI> championPanel;
    std::shared_ptr<Champion> selectedChampion;
    std::string championId;
    bool forceChampionUpdate = false;

    void onChampionAvatarClicked(ChampionGridItemRefs& cell);
    virtual void onChampionSelected(ChampionGridItemRefs& /*cell*/) {}
    const std::string& getUserSelect() const { return championId; }
};

class SelectChampionController : public engine::Component {
  public:
    engine::Ref<ChampionGrid> championGrid;
    engine::Ref<ChampionPanelUI> _championPanel;
    engine::Ref<engine::GameObject> _messageNotCompleteDeck;
    engine::Ref<engine::GameObject> _buttonContinue;
    std::function<void(const Champion&)> _onClick;
    engine::Ref<SortChampionsButton> _sortButton;
    engine::Ref<ChampionGridItemRefs> _championSelected;

    void setOnClick(std::function<void(const Champion&)> onClick) { _onClick = std::move(onClick); }
    void start() override;
    void buildGrid();
    void onClickChampion(ChampionGridItemRefs& cell);
    void setCanSelectChampion(bool enable);
    void onClickSelect();
};

class SelectChampionEditDeckController : public engine::Component {
  public:
    engine::Ref<ChampionGrid> championGrid;
    std::function<void(const std::string& championId, const std::string& realm)>
        _notifyOnSelectedChampion;
    bool _init = false;
    std::shared_ptr<Champion> _selectedChampion;

    void start() override;
    void onClickChampion(ChampionGridItemRefs& cell);
    void goToMarket();
    void goToMarketOnDone();
    void exit();
    void onClickCancel() { exit(); }
};

class SuggestChampionController : public engine::Component {
  public:
    static inline bool _firstTimeLose = true;
    bool _test = false;

    void onClickSwitch();
    void onClickNoThanks() { onExit(false); }
    void setTest(bool test) { _test = test; }

  private:
    void onExit(bool switchChampion);
};

}  // namespace qm
