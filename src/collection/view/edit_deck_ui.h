#pragma once
// The deck editor's bar: one deck, held as a DeckForEdit, edited beside the card book.
//
// setDeck opens it: the rows are built from the deck's entries in their order (no add effect),
// then sorted by mana and name. addCard adds one copy unless the deck refuses it
// ("toast_deck_full"), plays "ui_collection_add_rune" and, at the end of the frame, scrolls the
// rows to the new one; removeCardDeckItem takes one copy off a row ("ui_collection_remove_rune").
// The count text is
// "{0}/{1}", the count in red while the deck is incomplete; the auto-complete button is the last
// sibling of the rows and shows exactly while the deck is incomplete.
//
// Leaving (done, back, home, the screen closing) saves a complete deck at once; an incomplete one
// first asks whether to complete it: yes adds the missing cards one by one 0.2 s apart and saves,
// no saves 0.1 s later. setDeck registers a quit check with the engine (dropped by the clean-up
// of back, home and the bar going away): while a new deck's first save is on its way it refuses,
// and the confirmed save then quits. On "FINISH_CRAFT_BREAK" the rows drop to the owned counts;
// the deck itself was already mended.
//
// In cosmetic mode the bar of one deck cosmetic (card back, skin) replaces the rows; the lore
// book marks and auto-completion bring the rows back. The title's click opens the deck
// information popup (deck_editor/deck_info_controller.h), made once and reused.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/view/edit_bar_ui.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
class Card;
class CardBookEditDeckUI;
class CardDeckUI;
class Cosmetic;
class DeckInfoController;
class EditDeckCosmeticUI;
class EditDeckDrop;
class EditDeckTitleUI;
class UserDeckCard;

class EditDeckUI : public EditBarUI {
  public:
    enum class Mode { None = 0, Decks = 1, Cosmetic = 2 };
    static constexpr double COMPLETE_STEP_SECONDS = 0.2;
    static constexpr double NO_FINISH_SAVE_DELAY = 0.1;
    static constexpr double FROM_COSMETIC_DELAY = 0.3;

    engine::Ref<engine::GameObject> content;
    engine::Ref<CardBookEditDeckUI> _cardBooksEditDeckUI;
    std::string cardDeckToInstance = "CollectionDeckCardRow";
    engine::Ref<engine::Text> _textCount;
    engine::Ref<EditDeckTitleUI> _title;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GameObject> _loading, _fxLayer, _blockLayer, _containerDeck;
    engine::Ref<engine::Button> _doneButton, _autoCompleteButton;
    std::vector<engine::Ref<EditDeckCosmeticUI>> _cosmeticBars;
    engine::Ref<EditDeckDrop> _dropZone;
    std::string deckInfoTemplate = "CollectionDeckInfo";
    engine::Ref<engine::GameObject> _topLayer;
    engine::Ref<DeckInfoController> _deckInfo;
    int _cosmeticMode = 0;  // Cosmetic::type
    Mode _mode = Mode::None;
    bool settingInitCards = false;
    std::vector<engine::Ref<CardDeckUI>> _cardsDeckUI;
    bool _goHomeWhenFinishSaving = false;
    bool _quittingApp = false;
    bool _toCosmeticOnExit = false;
    static inline bool _cantQuit = true;
    // The engine's id of our quit check; 0 while none is registered.
    int _quitCheck = 0;
    std::shared_ptr<DeckForEdit> deck;

    void setDeck(std::shared_ptr<DeckForEdit> deckForEdit);
    void checkMode() { setDecksMode(); }
    void setDecksMode();
    // `type` is a Cosmetic::type.
    void setCosmeticMode(int type);
    EditDeckCosmeticUI* getCosmeticBar(int type) const;
    void hideCosmeticItems();
    // A cosmetic dropped on the editor goes to the bar of its type.
    void dropCosmetic(const std::shared_ptr<Cosmetic>& cosmetic);

    void addCard(const Card& card);
    CardDeckUI* addCardUI(const std::string& id, int amount);
    CardDeckUI* addCardUIAndSort(const std::string& id, int amount);
    CardDeckUI* getCardDeckUI(const std::string& idCard) const;
    void removeCardDeckItem(CardDeckUI& row, bool removeFromDeck);
    void playRemoveCardFX(CardDeckUI& row);
    void destroyCardDeck(CardDeckUI& row);
    void removeAllCards();
    std::vector<CardDeckUI*> rows() const;

    int getContCardsShowing() const;
    int getCountCardsOnDeck(const Card& card) const;
    const std::vector<std::shared_ptr<UserDeckCard>>& getCardsInDeck() const;
    engine::GameObject* getCardObject(const std::string& cardName) const;
    // The quit check: a refusal (a new deck's first save on its way) makes the confirmed save
    // quit the application.
    bool canQuitGame();

    void updateCountCardsText();
    void updateAutoCompleteButton();
    void showLoading(bool on);
    void updateName();
    void updateDeckName() { updateName(); }

    void clickCompleteDeck();
    engine::Task completeDeck(std::function<void()> onFinish);
    void onClickDone() { exitingStartSaving(); }
    void exitingStartSaving();
    void clickCompleteDeckFromNotification();
    void clickNoFinishDeck();
    void save();
    void onFinishSaving();
    void onCloseBar();
    void checkGoHome();
    // A fresh wrapper around the same deck and champion, without a realm name, that keeps the
    // name and realm of the one it replaces and is saved whatever it holds.
    void resetDeck();
    void onApplicationQuitRequested();

    void onClickTitle();
    void hideDeckInfo();
    void clickDeleteDeck();
    void confirDeleteDeck();

    void updateOnBrokenCard(const std::any&);
    void checkIfUserCardWasBroken();
    static void showToastMessageFull();

    void onClickBack() override { onExit(); }
    void onClickHome() override;
    void cleanOnExit() override;
    void removeListenersOnDestroy() override;
    void onExit() override;
    void onStartExitingDialog() override;
    void onDisable() override;
    void onApplicationQuit() override;

  private:
    void sortRows();
    void recheckBookAtEndOfFrame();
    void removeBrokenListener();
    void registerQuitCheck();
    void unregisterQuitCheck();
};

}  // namespace qm
