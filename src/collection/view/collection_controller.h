#pragma once
// The collection screen (COLLECTION): the side bars beside the books. On its first frame it
// opens the first bar, takes the back key and the start of its exit, puts the header in its
// background mode when the screen hides the main content, crossfades to "music_collection"
// (looping) and marks the pending action Collection done. Every frame the arrow-key navigation
// is active exactly while no popup is open. The back key closes the first of: the top popup, an
// own panel, an object of the drag layer, what the active book handles, else the current bar
// goes back (from the deck list: out of the screen).
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class BooksUI;
class DeckForEdit;
class EditBarsUI;
class MenuController;

class CollectionController : public engine::Component {
  public:
    static constexpr const char* MUSIC = "music_collection";
    static constexpr int PENDING_ACTION_COLLECTION = 3;

    engine::Ref<EditBarsUI> editBars;
    engine::Ref<BooksUI> booksUI;
    std::vector<engine::Ref<engine::GameObject>> popups;
    engine::Ref<engine::GameObject> dragLayer;
    bool showHudMainContent = true;
    std::shared_ptr<DeckForEdit> deckForEdit;

    void startFromSelectDeck(std::shared_ptr<DeckForEdit> deck, const std::string& championId);
    void setStartCreatChampion(const std::string& championId);
    void setDeckForEdit(std::shared_ptr<DeckForEdit> deck);
    void updateDeckName();
    bool hasActivePopup() const;
    void onBackButtonPressed();
    void onExit();
    void onStartExiting();
    engine::Task testDisableParticles();

    void start() override;
    void update() override;

  private:
    MenuController* menuController() const;
    void setHeaderBackground(bool on);

    bool started_ = false;
};

}  // namespace qm
