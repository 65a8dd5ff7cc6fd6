#pragma once
// The mass break bar of the collection (one of its side bars): per rarity row, the surplus copies
// above each card's deck limit and the essence they give ("x{0}", "{0:n0}"), the total essence
// and one button that breaks them all. While the bar is open the card book behind it is in craft
// mode. Rows are keyed by their object's name, a rarity name ("DRAGON_HUNTER_RARITY" counts as
// "EPIC_RARE").
//
// A break is applied locally at once: the rows drop 0.8 s later and the whole bar 1.6 s later,
// with the 0.1 s essence watcher paused meanwhile. An exit asked for before the server confirms
// waits behind a loading popup and happens on the reply; a reply that never comes leaves it
// waiting, as the request layer reports the failure. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "collection/view/edit_bar_ui.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class CardsBookUI;

class RarityCraftUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text1, _text2;
    std::string getRarityName() const;
    void setValues(int amountCards, int amountGives);
};

class RaritiesCraftUI : public engine::Component {
  public:
    std::vector<engine::Ref<RarityCraftUI>> _raritiesList;
    void init() { setValues(); }
    void setValues();

  private:
    bool built_ = false;
};

class CardBookEditCraftUI : public engine::Component {
  public:
    engine::Ref<CardsBookUI> _cardBookUI;
    void startEditMode();
    void stopEditMode();
    void finishMasBreak();
};

class EditCraftUI : public EditBarUI {
  public:
    static constexpr double kRowsDelay = 0.8;
    static constexpr double kBarDelay = 1.6;
    static constexpr double kWatchEvery = 0.1;

    engine::Ref<engine::Text> _totalEssence;
    engine::Ref<RaritiesCraftUI> _rarities;
    engine::Ref<CardBookEditCraftUI> _cardsBookCraftUI;
    engine::Ref<engine::Button> _craftButton;
    engine::Ref<engine::GameObject> _craftFX;
    int _currentEssence = 0;
    bool _checkChangeEssence = true;
    bool _waitingServerBreakResponse = false;
    std::function<void()> _waitingToExitMode;
    bool _destroyed = false;

    void init();
    void updateValues();
    void updateValuesRarities();
    void onClickMassBreak();
    void onDoneMasBreak();
    void onClickExit();
    void showLoading();

    void onShow() override { init(); }
    void onClickBack() override;
    void onExit() override { onClickBack(); }
    void onStartExitingDialog() override;
    void onDestroy() override;

    // "{0:n0}": the digits grouped, no decimals.
    static std::string formatEssence(int amount);

  private:
    engine::Task watchEssence();
    engine::TaskHandle watcher_;
};

}  // namespace qm
