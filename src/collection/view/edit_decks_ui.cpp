/*
 * Builds the deck rows from DecksManager and turns clicks into opening, creating, deleting and
 * sorting decks. A refresh destroys the rows and makes new ones, so callbacks that may run later
 * hold an engine::Ref and test it before use. The list listens for removed cards only between
 * onShow and hiding or destruction, while each row listens for cosmetic changes from init until it
 * is destroyed. A row reports a confirmed deletion back to its list, and a static handle shared by
 * the rows records which one shows its delete button. The sort button stores the new mode in
 * DecksManager before it calls _onClick, so a list rebuilt there can use it.
 */
#include "collection/view/edit_decks_ui.h"

#include "collection/view/button_look.h"
#include "collection/view/craft/edit_craft_ui.h"
#include "collection/view/edit_deck_ui.h"

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_hooks.h"
#include "core/content/card.h"
#include "core/content/champion.h"
#include "core/content/json_enum.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "net/requests/collection_requests.h"
#include "shell/game_platform.h"
#include "shell/toast_text.h"
#include "ui/card_info_refs.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr engine::Color kIncompleteName{1.f, 0.45f, 0.4f, 1.f};
constexpr engine::Color kCompleteName{1.f, 1.f, 1.f, 1.f};

// Also gives null when the session has no inventory, and callers treat that like a champion the
// user does not own.
std::shared_ptr<UserChampion> ownedChampion(std::string_view championId) {
    const auto inventory = DataStore::session().GetData<UserInventory>();
    return inventory ? inventory->GetUserChampion(championId) : nullptr;
}

// Adding and removing the observer both build their callback here, so that the removal names the
// same method and object as the registration.
NotificationCallback removedCardsCallback(EditDecksUI* list) {
    return NotificationCallback::bind<&EditDecksUI::onUpdatedDecks>(list);
}

NotificationCallback cosmeticCallback(DeckUI* row) {
    return NotificationCallback::bind<&DeckUI::updateCosmetic>(row);
}

}  // namespace

void EditDecksUI::awake() {
    if (auto* button = _createButton.get())
        button->onClick.addListener([this] { onClickCreateDeck(); });
    if (auto* button = _craftButton.get())
        button->onClick.addListener([this] { clickGoToCraft(); });
    // The list starts in normal mode, where this hint has no use; updateChampion brings it up when
    // needed.
    if (auto* text = _textEmptyChampion.get())
        text->gameObject().setActive(false);
}

// Runs on hide, on destruction and at the start of onShow, so it has to cope with not being
// registered.
void EditDecksUI::removeListener() {
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::REMOVED_CARDS_FROM_DECK,
                            removedCardsCallback(this));
}

void EditDecksUI::onShow() {
    // Removing first leaves a single registration when the bar is shown twice without a hide in
    // between; otherwise one notification would rebuild the rows twice.
    removeListener();
    if (auto* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::REMOVED_CARDS_FROM_DECK, removedCardsCallback(this));
    initDecks();
}

void EditDecksUI::onUpdatedDecks() {
    // A hidden list can skip the rebuild, because onShow builds the rows anew anyway.
    if (gameObject().activeInHierarchy())
        initDecks();
}

void EditDecksUI::initDecks() {
    // The screen is set before addDecks fetches the decks, so that they come in the order kept for
    // this screen. The landing hook runs after the rows exist, and it runs again on each sort
    // click and deck update, not only when the bar opens.
    DecksManager::setSortScreen(DecksManager::VIEW_COLLECTION);
    addDecks();
    if (auto& land = CollectionViewHooks::current().onLandCollection)
        land();
}

void EditDecksUI::addDecks() {
    // A handle may already be empty if its row was destroyed elsewhere. The list is cleared before
    // the new rows are added, since addDeck names them by its size.
    for (const auto& ref : _decks)
        if (DeckUI* row = ref.get())
            engine::Object::destroy(&row->gameObject());
    _decks.clear();
    for (auto& deck : DecksManager::getDecksForEdit()) {
        if (!deck)
            continue;
        // Champion mode without a selected champion matches no deck, so the list stays empty.
        if (_mode == Mode::Champion &&
            (!_selectedChampion || deck->championId() != _selectedChampion->idString))
            continue;
        addDeck(std::move(deck));
    }
}

// Makes one row at the end of the list. Returns null and leaves _decks as it was when there is no
// parent, no instantiate hook or no DeckUI on the created object.
DeckUI* EditDecksUI::addDeck(std::shared_ptr<DeckForEdit> deck) {
    auto* parent = content.get();
    auto& instantiate = UiHooks::current().instantiateTemplate;
    engine::GameObject* object =
        parent && instantiate ? instantiate(deckToInstance, parent) : nullptr;
    DeckUI* row = object ? object->getComponent<DeckUI>() : nullptr;
    if (!row) {
        // An object without a DeckUI would otherwise remain under the content with nothing in
        // _decks to remove it later.
        if (object)
            engine::Object::destroy(object);
        return nullptr;
    }
    // The size is read before the row is stored, so the first row is named "Deck 0".
    object->setName("Deck " + std::to_string(_decks.size()));
    object->setActive(true);
    row->init(*this, std::move(deck));
    engine::Ref<DeckUI> held(row);
    if (auto* button = object->getComponent<engine::Button>())
        button->onClick.addListener([this, held] {
            if (DeckUI* r = held.get())
                clickDeck(*r);
        });
    _decks.push_back(held);
    return row;
}

void EditDecksUI::setModeNormal() {
    if (_mode == Mode::Normal)
        return;
    _mode = Mode::Normal;
    // _selectedChampion may still be set here, but addDecks looks at it only in champion mode.
    addDecks();
    enableCreateButton(true);
    if (auto* text = _textEmptyChampion.get())
        text->gameObject().setActive(false);
}

void EditDecksUI::setModeChampion(std::shared_ptr<Champion> champion) {
    // Does nothing when champion mode is already on, even for another champion; a change within
    // the mode goes through updateChampion.
    if (_mode == Mode::Champion)
        return;
    // Forgets the champion of an earlier visit. Without this, coming back with the same one would
    // make updateChampion return early and leave the rows of normal mode in place.
    _selectedChampion = nullptr;
    _mode = Mode::Champion;
    updateChampion(std::move(champion));
}

void EditDecksUI::updateChampion(std::shared_ptr<Champion> champion) {
    if (champion == _selectedChampion)
        return;
    _selectedChampion = std::move(champion);
    addDecks();
    // Decks can be created only for an owned champion. Otherwise the button is disabled and the
    // hint tells the player where to get the champion.
    const bool owned = _selectedChampion && ownedChampion(_selectedChampion->idString);
    enableCreateButton(owned);
    if (auto* text = _textEmptyChampion.get()) {
        text->gameObject().setActive(!owned);
        if (!owned && _selectedChampion)
            text->setText(
                TextManager::getText("collection_visit_store_add_champion",
                                     FormatArgs{TextManager::getText(_selectedChampion->nameKey)}));
    }
}

void EditDecksUI::onClickCreateDeck() {
    // Every deck of the user counts, in champion mode too.
    if (static_cast<int>(DecksManager::getDecks().size()) >= DecksManager::MAX_SPELLBOOKS_ALLOWED) {
        ToastText::show(TextManager::getText("toast_full_deck",
                                             FormatArgs{DecksManager::MAX_SPELLBOOKS_ALLOWED}));
        return;
    }
    // The champion is already known in this mode, so the chooser is skipped and the realm name
    // stays empty.
    if (_mode == Mode::Champion) {
        if (_selectedChampion)
            onSelectedChampion(_selectedChampion->idString, "");
        return;
    }
    // The chooser may answer after this list is gone, so the callback goes through a handle and
    // not the raw pointer.
    engine::Ref<EditDecksUI> self(this);
    if (auto& choose = CollectionViewHooks::current().selectChampionForDeck)
        choose([self](const std::string& championId, const std::string& loreName) {
            if (EditDecksUI* list = self.get())
                list->onSelectedChampion(championId, loreName);
        });
}

// The row and the editor share one wrapper, so edits reach the deck that the row holds. The new
// row goes to the end whatever the sort order and is not registered with DecksManager here.
void EditDecksUI::onSelectedChampion(const std::string& championId,
                                     const std::string& selectedLoreName) {
    auto deck = std::make_shared<UserDeck>(true, championId, std::string());
    auto wrapper = std::make_shared<DeckForEdit>(deck, championId, selectedLoreName);
    wrapper->isNew = true;
    addDeck(wrapper);
    if (editBars)
        if (auto* editor = editBars->showBar<EditDeckUI>())
            editor->setDeck(wrapper);
}

void EditDecksUI::clickDeck(DeckUI& row) {
    // _disableClick is set by a long press, so the click that ends the press does not open the
    // editor as well.
    if (!row.isEnableClick() || !editBars)
        return;
    if (auto* editor = editBars->showBar<EditDeckUI>())
        editor->setDeck(row.deckForEdit);
}

void EditDecksUI::clickedRemoveDeck(DeckUI& row) {
    // Takes its own share of the deck before removeDeck destroys the row that holds it, because
    // deleteDeck still needs its ids.
    auto deck = row.deckForEdit;
    removeDeck(row);
    if (deck)
        deleteDeck(*deck);
}

void EditDecksUI::removeDeck(DeckUI& row) {
    // Dropping the handle before the destroy keeps a dying row out of _decks.
    std::erase_if(_decks, [&row](const engine::Ref<DeckUI>& ref) { return ref.get() == &row; });
    engine::Object::destroy(&row.gameObject());
}

void EditDecksUI::deleteDeck(const DeckForEdit& deck) {
    // The id is copied first, as both the local removal and the request need it. The deck leaves
    // DecksManager at once, whatever the reply turns out to be.
    const std::string id = deck.idDeck();
    DecksManager::removeDeck(id);
    serviceRemoveDeck(id, deck.championId());
}

void EditDecksUI::serviceRemoveDeck(const std::string& idDeck, const std::string& idChampion) {
    RemoveDeckService::sendRemoveDeckMessage(idDeck, idChampion);
}

void EditDecksUI::clickGoToCraft() {
    if (!editBars)
        return;
    if (auto* craft = editBars->showBar<EditCraftUI>())
        craft->init();
}

void EditDecksUI::enableCreateButton(bool on) {
    auto* button = _createButton.get();
    if (!button)
        return;
    ButtonLook::setEnabled(*button, on);
}

// Makes a click on the copy act as a click on the original row, so the original's deck and its
// blocked-click state apply. If a component or the row's deck is missing, the copy gets no
// listener.
void EditDecksUI::setupTutorialDeckButton(engine::GameObject& rowObject,
                                          engine::GameObject& copyObject) {
    auto* copy = copyObject.getComponent<DeckUI>();
    auto* row = rowObject.getComponent<DeckUI>();
    if (!copy || !row || !row->deckForEdit)
        return;
    auto* button = copyObject.getComponent<engine::Button>();
    if (!button)
        return;
    engine::Ref<DeckUI> held(row);
    button->onClick.addListener([this, held] {
        if (DeckUI* r = held.get())
            clickDeck(*r);
    });
}

void DeckUI::init(EditDecksUI& list, std::shared_ptr<DeckForEdit> deck) {
    _editDecksUI = engine::Ref<EditDecksUI>(&list);
    deckForEdit = std::move(deck);
    if (auto* text = _textName.get()) {
        text->setSupportRichText(false);
        text->setText(deckForEdit ? deckForEdit->getName() : std::string());
        // A row without a deck gets the incomplete colour too, with an empty name.
        text->setColor(deckForEdit && deckForEdit->isComplete() ? kCompleteName : kIncompleteName);
    }
    if (auto* button = _deleteButton.get()) {
        button->gameObject().setActive(false);
        // init can run again on the same row. A second listener would ask the delete question
        // twice for one click.
        if (button->onClick.listenerCount() == 0)
            button->onClick.addListener([this] { onClickDelete(); });
    }
    if (deckForEdit)
        setIcon(*this, *deckForEdit, _icon.get());
    // As in the list, removing before adding keeps one registration when init is repeated.
    removeCosmeticListener();
    if (auto* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::SELECTED_COSMETIC_FAVORITE, cosmeticCallback(this));
}

// The sprite is looked up by the name in the owned champion's definition together with the deck's
// skin. For a champion that is not owned the image keeps what it shows.
void DeckUI::setIcon(engine::Component&, const DeckForEdit& deck, engine::Image* image) {
    if (!image)
        return;
    const auto owned = ownedChampion(deck.championId());
    const auto definition = owned ? owned->card() : nullptr;
    if (!definition)
        return;
    if (auto& set = CollectionViewHooks::current().setChampionDeckSprite)
        set(definition->name, image, deck.skinId);
}

void DeckUI::updateCosmetic() {
    if (!_isDestroyed && _icon.get() && deckForEdit) {
        setIcon(*this, *deckForEdit, _icon.get());
        return;
    }
    // Reached when the row is destroyed or has no icon or deck left; it then stops listening,
    // since later notifications could not change anything.
    removeCosmeticListener();
}

void DeckUI::removeCosmeticListener() {
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::SELECTED_COSMETIC_FAVORITE,
                            cosmeticCallback(this));
}

bool DeckUI::isActiveDelete() const {
    auto* button = _deleteButton.get();
    return button && button->gameObject().activeSelf();
}

bool DeckUI::tapForDelete() {
    return GamePlatform::isMobileDevice();
}

void DeckUI::showDeleteButton() {
    // Hiding the other row clears the shared handle, after which this row claims it. A destroyed
    // row reads as null here and is skipped.
    if (DeckUI* other = _showingDeckToDelete.get(); other && other != this)
        other->hideDeleteButton();
    _showingDeckToDelete = engine::Ref<DeckUI>(this);
    if (auto* button = _deleteButton.get())
        button->gameObject().setActive(true);
}

void DeckUI::hideDeleteButton() {
    // Only the row that holds the shared handle releases it, so a late hide timer on one row
    // cannot drop the claim of another.
    if (_showingDeckToDelete.get() == this)
        _showingDeckToDelete = {};
    if (auto* button = _deleteButton.get())
        button->gameObject().setActive(false);
}

void DeckUI::stopHideDeleteButtonDelayed() {
    _cRHiddeDeleteButton.stop();
}

void DeckUI::onPointerEnter(engine::PointerEventData&) {
    if (!_enableDelete)
        return;
    // A touch only starts the clock here and update decides when the press was long enough; with a
    // mouse, hovering is enough.
    if (tapForDelete()) {
        _timePressed = engine::Time::time();
        _onPressing = true;
        return;
    }
    showDeleteButton();
}

void DeckUI::onPointerExit(engine::PointerEventData&) {
    if (!_enableDelete)
        return;
    // The click block lasts until the pointer leaves, so a click delivered before that is still
    // ignored. On mobile the delete button stays up and the delayed task hides it.
    _onPressing = false;
    _disableClick = false;
    if (!tapForDelete())
        hideDeleteButton();
}

void DeckUI::update() {
    if (!_enableDelete || !_onPressing || !tapForDelete())
        return;
    // Exactly 1.0 s is not yet a long press with the default limit. A press starting at 10.0 s
    // counts from the first frame after 11.0 s.
    if (engine::Time::time() - _timePressed <= _timeWaitForShakeDeleteMobile)
        return;
    // _onPressing stays true while the finger is down, so this runs each frame and restarts the
    // hide timer. If a press from 10.0 s is held until 13.0 s, the button hides about 4.0 s later,
    // near 17.0 s. Without the stop, an earlier timer would hide it during the press.
    stopHideDeleteButtonDelayed();
    const double wait = _timeForRemoveDeleteOnTap;
    _cRHiddeDeleteButton = startTask([this, wait]() -> engine::Task {
        co_await engine::seconds(wait);
        hideDeleteButton();
    });
    _disableClick = true;
    showDeleteButton();
}

void DeckUI::onClickDelete() {
    // The list may be rebuilt while the question is open. Yes then finds an empty handle and
    // deletes nothing.
    engine::Ref<DeckUI> self(this);
    askDeleteDeck([self] {
        if (DeckUI* row = self.get())
            row->confirDeleteDeck();
    });
}

void DeckUI::askDeleteDeck(std::function<void()> onYes) {
    UiHooks::YesOrNo popup;
    popup.title = TextManager::getText("popup_delete_deck_title");
    popup.message = TextManager::getText("popup_delete_deck_body");
    popup.yesText = TextManager::getText("button_delete");
    popup.noText = TextManager::getText("button_cancel");
    popup.onYes = std::move(onYes);
    // An empty function and not an unset one, because calling an unset std::function throws.
    popup.onNo = [] {};
    if (auto& show = UiHooks::current().showYesOrNo)
        show(std::move(popup));
}

// Goes through the list so that the row also leaves _decks; once the list is gone, nothing is
// deleted.
void DeckUI::confirDeleteDeck() {
    if (EditDecksUI* list = _editDecksUI.get())
        list->clickedRemoveDeck(*this);
}

void DeckUI::onDestroy() {
    // The flag makes a cosmetic notification that still arrives skip the icon. The shared handle
    // is cleared so that it does not go on naming a dead row.
    _isDestroyed = true;
    if (_showingDeckToDelete.get() == this)
        _showingDeckToDelete = {};
    removeCosmeticListener();
}

void SortDecksButton::onEnable() {
    // Enabling can happen many times, and each further listener would advance the sort by one more
    // step per click.
    if (bound_)
        return;
    bound_ = true;
    // The order here is the order in which clicks cycle.
    _listStates = {SortDeckBy::Alphabetically, SortDeckBy::Champion, SortDeckBy::Chronologically};
    if (!_button.get())
        _button = engine::Ref<engine::Button>(getComponent<engine::Button>());
    if (auto* button = _button.get())
        button->onClick.addListener([this] { onClick(); });
    const SortDeckBy mode = DecksManager::getSortMode();
    // A stored mode that is not in the list falls back to the first state. setState only displays
    // the mode and does not write it back to DecksManager.
    int pos = 0;
    for (std::size_t i = 0; i < _listStates.size(); ++i)
        if (_listStates[i] == mode)
            pos = static_cast<int>(i);
    setState(pos);
}

void SortDecksButton::disableAllChild() {
    for (auto* child : gameObject().children())
        child->setActive(false);
}

// Shows the child named after the state and hides the others. A position outside the list changes
// nothing, so _pos keeps its last valid value.
void SortDecksButton::setState(int pos) {
    if (pos < 0 || pos >= static_cast<int>(_listStates.size()))
        return;
    disableAllChild();
    const std::string name(enumName(_listStates[static_cast<std::size_t>(pos)]));
    if (auto* state = gameObject().find(name)) {
        state->setActive(true);
        // The former target graphic may belong to a child that was just hidden, so the button is
        // pointed at the visible one.
        if (auto* button = _button.get())
            button->targetGraphic =
                engine::Ref<engine::Graphic>(state->getComponent<engine::Graphic>());
    }
    _pos = pos;
    // A state named Champion gives the text key "collection_sort_champion".
    if (auto* tooltip = getComponent<TooltipCore>())
        tooltip->setText(TextManager::getText("collection_sort_" + utf8::toLower(name)), false);
}

void SortDecksButton::goNextState() {
    const int count = static_cast<int>(_listStates.size());
    // With three states the last one wraps round: (2 + 1) % 3 = 0. An empty list avoids the
    // division by zero, and setState then rejects position 0.
    setState(count == 0 ? 0 : (_pos + 1) % count);
}

void SortDecksButton::onClick() {
    goNextState();
    // The range check covers a click before onEnable has filled the list. The mode is stored
    // before _onClick runs, because a rebuild started there reads the decks again.
    if (_pos >= 0 && _pos < static_cast<int>(_listStates.size()))
        DecksManager::selectSortMode(_listStates[static_cast<std::size_t>(_pos)]);
    if (_onClick)
        _onClick();
}

}  // namespace qm
