/*
 * Fills one deck row, keeps its count label current and takes the row away when it leaves the
 * deck. init must run before addCard, because the first addCard hands the drag component and
 * editor stored by init to the drag set-up. A click and the start of a drag take the same path,
 * asking the editor to remove a copy. The row's own entry is lowered in removeCard, while
 * removedFromDeck decides whether the row goes now or waits for the drag to end.
 */
#include "collection/view/card_deck_ui.h"

#include <algorithm>

#include "collection/model/cards_manager.h"
#include "collection/view/deck_editor/card_deck_rollover.h"
#include "collection/view/deck_editor/card_drag_on_book_edit_deck.h"
#include "collection/view/edit_deck_ui.h"
#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "core/text/text_manager.h"
#include "core/user/card_count.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"

namespace qm {

void CardDeckUI::init(EditDeckUI& editor) {
    _editDeck = &editor;
    _cardDrag = engine::Ref<CardDragOnBookEditDeck>(getComponent<CardDragOnBookEditDeck>());
}

void CardDeckUI::addCard(std::shared_ptr<UserDeckCard> entry, bool fromInit) {
    if (!fromInit)
        PlayFxAdd();
    _card = std::move(entry);
    // The row is dressed once, by the first entry whose id resolves to a card. When the lookup
    // fails _setBackground stays false, so the next addCard tries again.
    if (!_setBackground)
        if (auto definition = getCard()) {
            setBackground(*definition);
            initCardDrag();
        }
    // Has to come last: initCardDrag reaches setFirstCard, which hides the count's holder. For an
    // entry of 2 copies the holder is hidden there and shown again here.
    updateTextCount();
}

void CardDeckUI::PlayFxAdd() {
    // Switching both effects off first means a second add in quick succession turns the effect off
    // and on again.
    stopAllFX();
    if (auto* fx = _fxAdd.get())
        fx->setActive(true);
}

void CardDeckUI::stopAllFX() {
    for (auto* fx : {_fxAdd.get(), _fxRemove.get()})
        if (fx)
            fx->setActive(false);
}

std::shared_ptr<Card> CardDeckUI::getCard() const {
    return _card ? JsonCardsManager::getAllyOrSpell(_card->id) : nullptr;
}

void CardDeckUI::setFirstCard(const Card& card) {
    if (auto* name = _textName.get())
        name->setText(TextManager::getText(card.nameKey));
    if (auto* mana = _textMana.get())
        mana->setText(std::to_string(card.mana));
    if (auto* count = _textCount.get())
        if (auto* parent = count->gameObject().parent())
            parent->setActive(false);
    setBackground(card);
}

void CardDeckUI::initCardDrag() {
    const auto definition = getCard();
    if (!definition)
        return;
    setFirstCard(*definition);
    if (CardDragOnBookEditDeck* drag = _cardDrag.get()) {
        // The callbacks hold a Ref and check it on every call, so a drag event that arrives after
        // the row is gone does nothing.
        engine::Ref<CardDeckUI> self(this);
        drag->init(
            definition, false,
            [self] {
                if (CardDeckUI* row = self.get())
                    row->startDragging();
            },
            [self] {
                if (CardDeckUI* row = self.get())
                    row->endDragging();
            },
            _editDeck ? _editDeck->cardDeckToInstance : std::string(),
            _editDeck ? _editDeck->_scrollRect.get() : nullptr);
    }
    if (auto* rollover = getComponent<CardDeckRollover>())
        rollover->init(definition);
    gameObject().setName(definition->name);
}

// Scrolling the list by dragging a row counts too, so onClick does not take a copy out when the
// pointer is released after a scroll.
bool CardDeckUI::isDragging() const {
    const CardDragOnBookEditDeck* drag = _cardDrag.get();
    return drag && (drag->isDraggin() || drag->isDragginScrollRect());
}

void CardDeckUI::setBackground(const Card& card) {
    // Shows the one child named exactly like the card's realm string. If no name matches, every
    // child ends up hidden.
    if (auto* background = _background.get())
        for (std::size_t i = 0; i < background->childCount(); ++i)
            if (engine::GameObject* child = background->child(i))
                child->setActive(child->name() == card.loreSphereNames);
    _setBackground = true;
}

void CardDeckUI::updateTextCount() {
    const int total = getCountCards();
    if (auto* count = _textCount.get()) {
        count->setText(std::to_string(total));
        if (auto* parent = count->gameObject().parent())
            parent->setActive(total != 1);
    }
}

void CardDeckUI::onClick() {
    if (_onDestroying || isDragging() || platform::Device::info().handheld || !_editDeck)
        return;
    _editDeck->removeCardDeckItem(*this, true);
}

void CardDeckUI::sortByManaAndName(std::vector<CardDeckUI*>& rows) {
    // The stable sort keeps rows that compare equal in their present order, so they do not swap
    // places between calls.
    std::stable_sort(rows.begin(), rows.end(), [](CardDeckUI* a, CardDeckUI* b) {
        const auto x = a->getCard();
        const auto y = b->getCard();
        return Card::compareByManaAndName(x.get(), y.get()) < 0;
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->gameObject().setSiblingIndex(static_cast<int>(i));
}

int CardDeckUI::getCountCards() const {
    return _card ? _card->getTotalAmount() : 0;
}

std::string CardDeckUI::getCardId() const {
    return _card ? _card->id : std::string{};
}

void CardDeckUI::hide() {
    gameObject().getOrAddComponent<engine::CanvasGroup>()->alpha = 0.f;
    // Moving the row up to its grandparent takes it out of the list's children while the object,
    // and the drag running on it, live on.
    if (engine::GameObject* parent = gameObject().parent())
        if (engine::GameObject* grand = parent->parent())
            gameObject().setParent(grand);
}

std::shared_ptr<UserDeckCard> CardDeckUI::removeCard() {
    if (_card)
        _card->amount -= 1;
    updateTextCount();
    return _card;
}

void CardDeckUI::startDragging() {
    if (_editDeck)
        _editDeck->removeCardDeckItem(*this, true);
}

void CardDeckUI::endDragging() {
    if (!hasCards())
        engine::Object::destroy(&gameObject());
}

void CardDeckUI::removedFromDeck() {
    // The drag component sits on this row's object, so destroying the row now would end the drag
    // before endDragging could run. A scroll drag does not count here.
    if (const CardDragOnBookEditDeck* drag = _cardDrag.get(); drag && drag->isDraggin()) {
        hide();
        return;
    }
    playFxRemoveAndDestroy();
}

void CardDeckUI::playFxRemoveAndDestroy() {
    // The object lives until the end of the frame; the flag makes onClick ignore it until then, so
    // a leaving row cannot remove another copy.
    _onDestroying = true;
    if (CardDragOnBookEditDeck* drag = _cardDrag.get())
        drag->setEnabled(false);
    // updateTextCount hides the holder only for a total of exactly 1, so a row that has dropped to
    // 0 would otherwise show "0" in its last frame.
    if (auto* count = _textCount.get())
        if (auto* parent = count->gameObject().parent())
            parent->setActive(false);
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        engine::Object::destroy(&gameObject());
    });
}

}  // namespace qm
