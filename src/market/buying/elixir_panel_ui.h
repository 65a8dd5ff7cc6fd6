#pragma once
// The elixir panel of the champion view: one entry per experience elixir of the catalogue, made
// once, and the use of one on the selected champion. A use: at the champion's final level only
// the toast "toast_elixir_champion_maxed_level"; an elixir the user has none of is refused
// (logged); else the loading popup, "useItem" with the count one lower at once, and on the reply:
// loading closed, input blocked, the effect flying 0.7 s to the ascension icon, 2.3 s after the
// reply "USED_ELIXIR" and the bar's experience animation with the input back, Idle when the bar
// ends. Showing and hiding are ignored while not Idle. A failed use keeps the panel waiting until
// the next init. Counts follow "UPDATE_INVENTORY", registered once however often init runs.
#include <any>
#include <string>
#include <vector>

#include "core/content/json_enum.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class ElixirItemUI;

class ElixirPanelUI : public engine::Component {
  public:
    QM_NESTED_ENUM(State, Idle = 0, ElixirXpWaitServer = 1, ElixirXpAnim = 2)

    static constexpr double FLY_SECONDS = 0.7;
    static constexpr double BAR_DELAY = 2.3;

    engine::Ref<engine::GameObject> _content;
    std::string entryTemplate;
    std::string _idSelectedChampion;
    engine::Ref<ElixirItemUI> selectedItem;
    std::vector<engine::Ref<ElixirItemUI>> _items;
    bool _init = false;
    State _state = State::Idle;

    void init(const std::string& idChampion);
    void show(bool show);
    void hide() { show(false); }
    void onClickItem(ElixirItemUI& entry);
    void onClick();
    bool isMaxLevelChampion() const;
    void removeItem(ElixirItemUI& entry);
    void onSuccess();
    void onFinishElixirXpAnim() { _state = State::Idle; }
    void updatedInventory(const std::any&);

    void onDestroy() override;
};

}  // namespace qm
