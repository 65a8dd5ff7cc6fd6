#pragma once
// The craft and break panels under the enlarged card of the craft zoom. CraftUI is their shared
// behaviour: the cost text ("-" cost, "+" gain), the button (off and grey while it cannot act or
// the card is blocked), and the animation: the panel's sound and burst, the zoom's "StartCraft",
// a wait of getTimeWaitAnim() seconds, then the zoom refreshed, "FinishCraft",
// "FINISH_CRAFT_BREAK", the button back on and, 1.5 s later, "ANIM_HEADER_VALUES".
//
// A craft waits for the server's confirmation: until it comes, a tap cannot skip the animation
// and, when the animation ends first, the waiting indicator shows. A failed craft never
// confirms: the flag stays, as the request layer reports the failure. A break never waits.
// A destroyed panel posts "ANIM_HEADER_VALUES" and then "ENABLE_UPDATE_HEADER_VALUES", so the
// header's counters follow the resources again. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Text;
namespace anim {
class ParticleSystem;
}
}  // namespace engine
class Card;
class CardCraftZoom;
class CraftingController;
class UserDeck;

class CraftUI : public engine::Component {
  public:
    static constexpr double kHeaderDelay = 1.5;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _loading;
    CardCraftZoom* _craftZoom = nullptr;
    engine::Ref<engine::GameObject> _inputBlocker;
    engine::Ref<engine::anim::ParticleSystem> _fx;
    engine::Ref<engine::Text> _essenceGivesText;
    std::shared_ptr<Card> _card;
    CraftingController* _craftController = nullptr;
    engine::TaskHandle _craftingAnim;
    bool _disableButtons = false;
    bool _waitingServer = false;

    virtual bool hasToBeActive() const { return true; }
    virtual bool hasToEnabledButton() const { return true; }
    virtual std::string getCostText() const { return {}; }
    virtual double getTimeWaitAnim() const { return 4.0; }
    virtual std::string getNameAudioFX() const { return {}; }

    void init(std::shared_ptr<Card> card, CraftingController* controller);
    void updateValues();
    void setButtons();
    void setCardEssenceText();
    void startCraftAnim();
    void skipAnimation();
    void setDisableButtons() { _disableButtons = true; }
    void stopAnimCraftFx();
    void onFinishAnim();
    void onStartExit();
    static void updateCraftingHeader();
    bool animating() const { return _craftingAnim.running(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    engine::Task doAnimCraft();
    void finishAnim();
    void hideFx();
};

class CraftSectionUI : public CraftUI {
  public:
    bool hasToBeActive() const override;
    bool hasToEnabledButton() const override;
    std::string getCostText() const override;
    double getTimeWaitAnim() const override { return 3.0; }
    std::string getNameAudioFX() const override { return "ui_collection_craft"; }

    void onClickCraft();
    void onFinishCrafting();
};

class BreakSectionUI : public CraftUI {
  public:
    bool hasToBeActive() const override;
    bool hasToEnabledButton() const override;
    std::string getCostText() const override;
    double getTimeWaitAnim() const override { return 3.0; }
    std::string getNameAudioFX() const override { return "ui_collection_break"; }

    void onClickBreak();
    void showWarningBreak(const std::vector<std::shared_ptr<UserDeck>>& decks);
    void breakCard();
    void ClickConfirmBreak() { breakCard(); }
    void ClickCancelBreak() {}
};

}  // namespace qm
