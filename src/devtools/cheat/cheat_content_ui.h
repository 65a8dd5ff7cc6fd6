#pragma once
// The panels of the cheat panel: a list of buttons with a name filter; the card list (every card
// by name); the battle pile list of one side, rebuilt whenever that side's draw pile changes.
// The holders remove these panels when they are made (cheats_panels_ui.h), so nothing shows them;
// they are kept whole for a developer who puts them back. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class Card;
class CardInstance;
class CheatButton;
class CheatButtonCommand;

class CheatContentUI : public engine::Component {
  public:
    std::string panelType;
    engine::Ref<engine::GameObject> _buttonCheatTemplate;
    engine::Ref<engine::GameObject> _content;
    std::vector<engine::Ref<CheatButton>> _buttons;
    bool _init = false;
    bool excludeSearch = false;

    // Called whenever the panel becomes active.
    virtual void init() {}
    void onClickClose();
    // A copy of the (deactivated) template under _content, activated.
    engine::GameObject* createButton();
    CheatButton* addButton(std::shared_ptr<CheatButtonCommand> command);
    // Shows the buttons whose label holds `text` (case ignored); the number shown.
    virtual int filterButtonsByName(const std::string& text);
};

class CheatContentCardsPanelUI : public CheatContentUI {
  public:
    std::function<void(std::shared_ptr<Card>)> onClickAddCard;
    std::vector<std::shared_ptr<Card>> _cards;

    void init() override;
    void addCard(std::shared_ptr<Card> card);
    void setOnClickCard(std::function<void(std::shared_ptr<Card>)> callback) {
        onClickAddCard = std::move(callback);
    }
    void onClickCard(const std::shared_ptr<Card>& card) {
        if (onClickAddCard)
            onClickAddCard(card);
    }

  private:
    engine::Task addCards();
};

class CheasBattleCardsUI : public CheatContentUI {
  public:
    std::vector<engine::Ref<CheatButton>> _cards;
    engine::Ref<CheatContentCardsPanelUI> _cardsPanel;
    engine::Ref<engine::GameObject> _handObject;
    std::vector<std::string> _pile;
    bool player = true;

    void init() override;
    void update() override;
    void setCards();
    // The side's draw pile in the session's battle state; none without a battle.
    std::vector<std::shared_ptr<CardInstance>>* getCardsPile() const;
    void addCard(const std::shared_ptr<Card>& card);
    void onClickCard(const std::shared_ptr<Card>& card);
    void onClickAddCards();
    void onClickAddCard(const std::shared_ptr<Card>& card);
    void removeAllCards();
};

}  // namespace qm
