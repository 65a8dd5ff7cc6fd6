#pragma once
// The versus champion choice inside the lobby: a button with the chosen champion's name that
// toggles a panel with the grid of every champion (unowned shown, selector look). Picking an
// owned champion shows it in the lobby, saves it as "versusChampion" and hides the panel;
// picking an unowned one stores it in the session and opens MARKET_CHAMPIONS with
// "ui_gen_store", leaving the lobby and the preference as they were. Main thread only.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}
class Champion;
class ChampionGrid;
class ChampionGridItemRefs;
class ChampionVersusUI;
class UserChampion;
class VersusSelectChampionUI;

class VersusSelectChampionButton : public engine::Component {
  public:
    engine::Ref<VersusSelectChampionUI> _selectChampion;
    engine::Ref<engine::Text> _name;

    void init(const std::shared_ptr<UserChampion>& userChampionChampion);
    void setNameChampion();
    void onClickSelect();
    void onClickClose();
    bool isShowingSelect() const;
};

class VersusSelectChampionUI : public engine::Component {
  public:
    std::shared_ptr<Champion> _selectedChampion;
    engine::Ref<ChampionVersusUI> championUI;
    engine::Ref<ChampionGrid> championGrid;
    std::vector<engine::Ref<ChampionGridItemRefs>> _champions;
    bool _initSelect = false;

    void init();
    std::shared_ptr<Champion> getSelectedChampion();
    void onClickChampion(ChampionGridItemRefs& obj);

    void start() override { init(); }
};

}  // namespace qm
