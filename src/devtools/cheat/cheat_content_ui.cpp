/*
 * Builds and maintains the button lists of the cheat panels. The base class clones a template for
 * each button and filters the buttons by label. One panel lists all known cards and passes clicks
 * to a handler; the other shows a side's draw pile, removes a card when clicked and uses the first
 * panel to choose cards to add. The pile panel keeps the ids it last showed and rebuilds its
 * buttons when the live pile differs.
 */
#include "devtools/cheat/cheat_content_ui.h"

#include <algorithm>

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "core/services/data_store.h"
#include "devtools/cheat/cheat_button.h"
#include "devtools/console/command_line.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace qm {
namespace {

// Keeps one entry per pile position, empty where a card has no definition, so that a change in
// length or order shows up in a comparison too.
std::vector<std::string> definitionIds(const std::vector<CardInstancePtr>& pile) {
    std::vector<std::string> ids;
    for (const auto& card : pile)
        ids.push_back(card && card->card ? card->card->idString : std::string());
    return ids;
}

}  // namespace

void CheatContentUI::onClickClose() {
    gameObject().setActive(false);
}

// The template is switched off before cloning, so it stays hidden, and the copy is then switched
// on. Returns null when the template or the content parent is missing.
engine::GameObject* CheatContentUI::createButton() {
    engine::GameObject* source = _buttonCheatTemplate.get();
    engine::GameObject* parent = _content.get();
    if (!source || !parent)
        return nullptr;
    source->setActive(false);
    engine::GameObject* copy = source->engine().instantiate(*source, parent);
    copy->setActive(true);
    return copy;
}

// Buttons made here are recorded in _buttons, which is the list filterButtonsByName searches.
CheatButton* CheatContentUI::addButton(std::shared_ptr<CheatButtonCommand> command) {
    engine::GameObject* object = createButton();
    CheatButton* button = object ? object->getOrAddComponent<CheatButton>() : nullptr;
    if (!button)
        return nullptr;
    button->init(std::move(command), nullptr);
    _buttons.emplace_back(button);
    return button;
}

// Matches any part of the label, ignoring case; an empty text matches every button. The result
// counts list entries, so a button listed twice adds 2.
int CheatContentUI::filterButtonsByName(const std::string& text) {
    const std::string wanted = CommandLine::lowerCase(text);
    int shown = 0;
    for (const auto& ref : _buttons) {
        CheatButton* button = ref.get();
        if (!button)
            continue;
        const bool match = CommandLine::lowerCase(button->getText()).find(wanted) != std::string::npos;
        button->gameObject().setActive(match);
        shown += match ? 1 : 0;
    }
    return shown;
}

// _init becomes true only once addCards has built the list. A call before that stops the panel's
// tasks and starts the build again.
void CheatContentCardsPanelUI::init() {
    if (_init)
        return;
    stopAllTasks();
    startTask([this]() { return addCards(); });
}

void CheatContentCardsPanelUI::addCard(std::shared_ptr<Card> card) {
    _cards.push_back(std::move(card));
}

engine::Task CheatContentCardsPanelUI::addCards() {
    for (const auto& ref : _buttons)
        if (CheatButton* button = ref.get())
            engine::Object::destroy(&button->gameObject());
    _buttons.clear();
    // Sorts a copy, which leaves the manager's own order alone. Null entries sort as empty names
    // and are skipped below, and cards with equal names keep their order.
    std::vector<std::shared_ptr<Card>> cards(JsonCardsManager::getCards().begin(),
                                             JsonCardsManager::getCards().end());
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return (a ? a->name : std::string()) < (b ? b->name : std::string());
    });
    for (const auto& card : cards) {
        if (!card)
            continue;
        // The handler captures the card's shared pointer, so the definition stays alive while the
        // button can still be clicked.
        CheatButton* button = addButton(std::make_shared<CheatButtonCommand>(
            card->name, [this, card] { onClickCard(card); }, panelType));
        addCard(card);
        // The card's button is listed twice, as the panel has always listed it.
        if (button)
            _buttons.emplace_back(button);
    }
    _init = true;
    // All buttons exist before this first suspension; the wait also makes the function a
    // coroutine, as its Task return type requires.
    co_await engine::endOfFrame();
}

void CheasBattleCardsUI::init() {
    if (CheatContentCardsPanelUI* list = _cardsPanel.get())
        list->setOnClickCard([this](std::shared_ptr<Card> card) { onClickAddCard(card); });
    if (!_init)
        setCards();
}

// Points into the live battle, so changes made through it change the real pile. Callers fetch it
// again for each use and must handle null when there is no battle or side.
std::vector<CardInstancePtr>* CheasBattleCardsUI::getCardsPile() const {
    const auto battle = DataStore::session().GetData<GameInstance>();
    if (!battle)
        return nullptr;
    GameUser* side = battle->GetGameUser(player);
    return side ? &side->pileCards : nullptr;
}

// Old buttons and remembered ids go first, so without a pile the panel ends up empty.
void CheasBattleCardsUI::setCards() {
    for (const auto& ref : _cards)
        if (CheatButton* button = ref.get())
            engine::Object::destroy(&button->gameObject());
    _cards.clear();
    _pile.clear();
    const std::vector<CardInstancePtr>* pile = getCardsPile();
    if (!pile)
        return;
    const std::vector<CardInstancePtr> copy = *pile;
    for (const auto& card : copy)
        if (card && card->card)
            addCard(card->card);
    // Records the whole pile, including cards that got no button. Leaving those out would make
    // update see a difference every time and rebuild without end.
    _pile = definitionIds(copy);
}

// Recorded in _cards, not _buttons, so the name filter does not touch these buttons.
void CheasBattleCardsUI::addCard(const std::shared_ptr<Card>& card) {
    engine::GameObject* object = createButton();
    CheatButton* button = object ? object->getOrAddComponent<CheatButton>() : nullptr;
    if (!button)
        return;
    button->init(std::make_shared<CheatButtonCommand>(
                     card->name, [this, card] { onClickCard(card); }, panelType),
                 nullptr);
    _cards.emplace_back(button);
}

// Compares ids by position and rebuilds only on a difference, which also catches draws and changes
// made elsewhere. While there is no pile the old buttons stay.
void CheasBattleCardsUI::update() {
    const std::vector<CardInstancePtr>* pile = getCardsPile();
    if (pile && definitionIds(*pile) != _pile)
        setCards();
}

// Removes the first copy with the same id, so one of two equal cards remains. The rebuild comes
// last because it destroys the clicked button too, whose command holds the card being searched
// for.
void CheasBattleCardsUI::onClickCard(const std::shared_ptr<Card>& card) {
    if (std::vector<CardInstancePtr>* pile = getCardsPile()) {
        const auto it = std::find_if(pile->begin(), pile->end(), [&](const CardInstancePtr& c) {
            return c && c->card && card && c->card->idString == card->idString;
        });
        if (it != pile->end())
            pile->erase(it);
    }
    setCards();
}

void CheasBattleCardsUI::onClickAddCards() {
    if (CheatContentCardsPanelUI* list = _cardsPanel.get()) {
        list->gameObject().setActive(true);
        // Sets the handler again on opening, so clicks in the list reach this panel even if
        // another one has set its own in the meantime.
        list->setOnClickCard([this](std::shared_ptr<Card> card) { onClickAddCard(card); });
    }
}

// Adds through the console instead of touching the pile; for the player's side the line reads
// "addcardbattle player" followed by the card's name.
void CheasBattleCardsUI::onClickAddCard(const std::shared_ptr<Card>& card) {
    if (card)
        CommandLine::executeCommand("addcardbattle " + std::string(player ? "player" : "opponent") +
                                    " " + card->name);
}

// Only empties the pile. The buttons go at the next update, when the empty id list no longer
// matches _pile.
void CheasBattleCardsUI::removeAllCards() {
    if (std::vector<CardInstancePtr>* pile = getCardsPile())
        pile->clear();
}

}  // namespace qm
