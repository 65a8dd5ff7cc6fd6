#pragma once
// The champion book's zoom page: the page's own champion panel, the button that opens the
// ascension table and the elixir button. An unowned champion's elixir button is greyed and only
// toasts; the first owned click (the elixir unlock still pending) explains the potions first and
// opens the panel when that message is dismissed; later clicks toggle the panel. An elixir used
// ("USED_ELIXIR") redraws the panel from the raised record while the page is enabled. Main thread
// only.
#include <any>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class Champion;
class ChampionPanelUI;
class ElixirPanelUI;

class ChampionZoomnBookUI : public engine::Component {
  public:
    static constexpr const char* kLockedToast = "toast_elixir_champion_locked";

    engine::Ref<ChampionPanelUI> _championPanelUI;
    std::shared_ptr<Champion> _currentChampion;
    engine::Ref<ElixirPanelUI> _elixirPanel;
    // Carries a SetImageMaterial for the greyed look.
    engine::Ref<engine::GameObject> _buttonElixirPanel;

    void setChampion(std::shared_ptr<Champion> champion);
    const std::shared_ptr<Champion>& getChampion() const { return _currentChampion; }
    // The user owns the zoomed champion.
    bool enableElixirButton() const;
    void onClickShowRewards();
    void onClickElixirButton();
    void showElixirPanel();
    void usedElixir(const std::any&);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm
