#pragma once
// The deck list bar: one row per deck of the user in the collection's sort order (in champion
// mode only that champion's), a create button, a craft button and the sort button. A click on a
// row opens the deck editor unless it ended a long press. A row's delete button shows while the
// pointer is over it (desktop) or after a press of more than 1.0 s (mobile, hidden 4.0 s after
// release); one row shows it at a time; deleting asks first, then removes the row and the deck
// and sends "RemoveDeck" without waiting. Creation is refused with "toast_full_deck" once the
// user holds 50 decks, all decks counted in champion mode too. Deck names show as typed (no
// rich tags).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/model/decks_manager.h"
#include "collection/view/edit_bar_ui.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Champion;
class DeckUI;

class EditDecksUI : public EditBarUI {
  public:
    enum class Mode { Normal = 0, Champion = 1 };

    engine::Ref<engine::GameObject> content;
    std::string deckToInstance;
    engine::Ref<engine::Button> _craftButton, _createButton;
    engine::Ref<engine::Text> _textEmptyChampion;
    std::vector<engine::Ref<DeckUI>> _decks;
    std::shared_ptr<Champion> _selectedChampion;
    Mode _mode = Mode::Normal;

    void onShow() override;
    void onHide() override { removeListener(); }
    void removeListenersOnDestroy() override { removeListener(); }

    void initDecks();
    void addDecks();
    DeckUI* addDeck(std::shared_ptr<DeckForEdit> deck);
    void setModeNormal();
    void setModeChampion(std::shared_ptr<Champion> champion);
    void updateChampion(std::shared_ptr<Champion> champion);
    void onClickSort() { initDecks(); }
    void onClickCreateDeck();
    void onSelectedChampion(const std::string& championId, const std::string& selectedLoreName);
    void clickDeck(DeckUI& row);
    void clickedRemoveDeck(DeckUI& row);
    void removeDeck(DeckUI& row);
    static void deleteDeck(const DeckForEdit& deck);
    static void serviceRemoveDeck(const std::string& idDeck, const std::string& idChampion);
    void clickGoToCraft();
    void enableCreateButton(bool on);
    void setupTutorialDeckButton(engine::GameObject& rowObject, engine::GameObject& copyObject);
    void onUpdatedDecks();

    void awake() override;

  private:
    void removeListener();
};

class DeckUI : public engine::Component,
               public engine::PointerEnterHandler,
               public engine::PointerExitHandler {
  public:
    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<EditDecksUI> _editDecksUI;
    bool _enableDelete = true;
    engine::TaskHandle _cRHiddeDeleteButton;
    float _timeWaitForShakeDeleteMobile = 1.0f;
    float _timeForRemoveDeleteOnTap = 4.0f;
    double _timePressed = 0.0;
    bool _onPressing = false;
    bool _disableClick = false;
    static inline engine::Ref<DeckUI> _showingDeckToDelete;
    bool _isDestroyed = false;
    std::shared_ptr<DeckForEdit> deckForEdit;

    void init(EditDecksUI& list, std::shared_ptr<DeckForEdit> deck);
    static void setIcon(engine::Component& owner, const DeckForEdit& deck, engine::Image* image);
    void updateCosmetic();
    bool isDestroyed() const { return _isDestroyed; }
    bool isActiveDelete() const;
    static bool tapForDelete();
    void showDeleteButton();
    void hideDeleteButton();
    void stopHideDeleteButtonDelayed();
    void onClickDelete();
    // The delete question ("popup_delete_deck_title"); yes runs `onYes`.
    static void askDeleteDeck(std::function<void()> onYes);
    void confirDeleteDeck();
    bool isEnableClick() const { return !_disableClick; }

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void update() override;
    void onDestroy() override;

  private:
    void removeCosmeticListener();
};

class SortDecksButton : public engine::Component {
  public:
    std::function<void()> _onClick;
    int _pos = 0;
    std::vector<SortDeckBy> _listStates;
    engine::Ref<engine::Button> _button;

    void setState(int pos);
    void onClick();
    void goNextState();
    void disableAllChild();

    void onEnable() override;

  private:
    bool bound_ = false;
};

}  // namespace qm
