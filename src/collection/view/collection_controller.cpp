/*
 * Runs the collection screen: it starts the side bars, passes back presses to whatever is open,
 * and leads the way out. A deck or champion chosen elsewhere is handed in through
 * startFromSelectDeck(), and start() passes the stored deck on to the bars. Work that must wait
 * for the bars watches started_, which start() sets last. Hooks and scene references are tested
 * before use, so a screen without some of them still runs.
 */
#include "collection/view/collection_controller.h"

#include "collection/view/deck_editor/drag_layer_collection_ui.h"
#include "collection/view/deck_editor/edit_deck_drop.h"
#include "collection/view/edit_deck_ui.h"

#include "collection/model/deck_for_edit.h"
#include "collection/view/book_ui.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/edit_bar_ui.h"
#include "collection/view/edit_decks_ui.h"
#include "collection/view/navigation_book.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/view_hooks.h"
#include "ui/multi_particle_effect.h"

namespace qm {

MenuController* CollectionController::menuController() const {
    return gameObject().getComponentInParent<MenuController>(true);
}

// Does nothing unless the shell reports that a header exists; a missing headerExists hook counts
// as no header.
void CollectionController::setHeaderBackground(bool on) {
    const auto& exists = ShellViewHooks::current().headerExists;
    if (!exists || !exists())
        return;
    if (auto& set = CollectionViewHooks::current().setHeaderBackgroundMode)
        set(on);
}

void CollectionController::start() {
    // Ours are the layers the drags use from now on, whichever screen woke first.
    if (engine::GameObject* layer = dragLayer.get())
        if (auto* drag = layer->getComponent<DragLayerCollectionUI>())
            DragLayerCollectionUI::_instance = engine::Ref<DragLayerCollectionUI>(drag);
    if (EditBarsUI* bars = editBars.get())
        if (auto* editor = bars->getBar<EditDeckUI>())
            if (EditDeckDrop* zone = editor->_dropZone.get())
                EditDeckDrop::_instance = engine::Ref<EditDeckDrop>(zone);
    // The bars receive the stored deck here, so it has to be set before the first frame. The
    // controller lets go of its own pointer only afterwards; clearing it earlier would open the
    // bars without the deck.
    if (EditBarsUI* bars = editBars.get())
        bars->init(deckForEdit, [this] { onExit(); });
    deckForEdit = nullptr;
    if (MenuController* controller = menuController()) {
        controller->overrideBackButtonCallback([this] { onBackButtonPressed(); });
        controller->addStartTransitionExit([this] { onStartExiting(); });
    }
    setHeaderBackground(!showHudMainContent);
    if (auto& music = CollectionViewHooks::current().crossfadeMusic)
        music(MUSIC, true);
    if (auto& done = CollectionViewHooks::current().donePendingAction)
        done(PENDING_ACTION_COLLECTION);
    // Set at the very end: the task in setStartCreatChampion() waits for this flag and needs the
    // bars to be initialised.
    started_ = true;
}

// Compares before switching, so the navigation object is touched only when a popup opens or
// closes.
void CollectionController::update() {
    if (NavigationBook* navigation = NavigationBook::instance.get()) {
        const bool active = !hasActivePopup();
        if (navigation->gameObject().activeSelf() != active)
            navigation->gameObject().setActive(active);
    }
}

// Counts both the shell's popups and the screen's own panels; a panel whose reference has gone
// empty is passed over.
bool CollectionController::hasActivePopup() const {
    if (MenuManager* menus = MenuManager::Instance(); menus && menus->hasPopups())
        return true;
    for (const auto& ref : popups)
        if (auto* panel = ref.get(); panel && panel->activeSelf())
            return true;
    return false;
}

void CollectionController::onBackButtonPressed() {
    MenuController* controller = menuController();
    if (!controller) {
        Logger::error(this, "onBackButtonPressed MenuController empty");
        return;
    }
    // The callback is registered again before anything else, because every branch below may return
    // and the next press must arrive here too.
    controller->overrideBackButtonCallback([this] { onBackButtonPressed(); });
    MenuManager* menus = MenuManager::Instance();
    if (menus && menus->getTopPopup()) {
        menus->startExitingTopPopup();
        return;
    }
    // A press closes only the first active panel; with two open, the second takes another press.
    for (const auto& ref : popups)
        if (auto* panel = ref.get(); panel && panel->activeSelf()) {
            panel->setActive(false);
            return;
        }
    if (auto* layer = dragLayer.get())
        for (auto* dragged : layer->children())
            if (dragged->activeSelf()) {
                // The dragged object is switched off, not destroyed.
                dragged->setActive(false);
                return;
            }
    BookUI* book = booksUI.get() ? booksUI->getActiveBook() : nullptr;
    if (book && book->onBackButtonPressed())
        return;
    if (EditBarsUI* bars = editBars.get())
        if (EditBarUI* bar = bars->getCurrentBar())
            bar->onClickBack();
}

void CollectionController::onStartExiting() {
    setHeaderBackground(false);
}

// The books are told before the view goes back, while the screen is still in place.
void CollectionController::onExit() {
    setHeaderBackground(false);
    if (BooksUI* books = booksUI.get())
        books->onExit();
    if (MenuManager* menus = MenuManager::Instance())
        menus->backView();
}

// A deck wins over a champion: the champion id is used only when it is not empty and no deck was
// given.
void CollectionController::startFromSelectDeck(std::shared_ptr<DeckForEdit> deck,
                                               const std::string& championId) {
    deckForEdit = deck;
    if (EditBarsUI* bars = editBars.get())
        bars->setEnterToEdit();
    if (!championId.empty() && !deck)
        setStartCreatChampion(championId);
}

// Creates a deck for the champion once the bars are ready. The id is captured by value because the
// task outlives this call, and the wait goes frame by frame until start() has finished, however
// late that is.
void CollectionController::setStartCreatChampion(const std::string& championId) {
    startTask([this, championId]() -> engine::Task {
        co_await engine::endOfFrame();
        // The bars open their first bar when the screen starts; the new deck comes after that.
        while (!started_)
            co_await engine::nextFrame();
        if (EditBarsUI* bars = editBars.get())
            if (auto* list = bars->getBar<EditDecksUI>())
                list->onSelectedChampion(championId, "");
    });
}

void CollectionController::setDeckForEdit(std::shared_ptr<DeckForEdit> deck) {
    if (EditBarsUI* bars = editBars.get())
        bars->checkStartMode(std::move(deck));
}

// Has an effect only while the deck editor is the current bar; for another bar the cast gives
// null.
void CollectionController::updateDeckName() {
    if (EditBarsUI* bars = editBars.get())
        if (auto* editor = dynamic_cast<EditDeckUI*>(bars->getCurrentBar()))
            editor->updateDeckName();
}

// Waits two seconds, then switches off the objects of all particle effects below this one,
// inactive ones included.
engine::Task CollectionController::testDisableParticles() {
    co_await engine::seconds(2.0);
    for (auto* effect : gameObject().getComponentsInChildren<MultiParticleEffect>(true))
        effect->gameObject().setActive(false);
}

}  // namespace qm
