#pragma once
// The deck details dialog (CHAMPION_DECK): every copy of the deck as a small card with its mana
// cost, sorted by mana and name, the mana curve, the champion panel drawn with the skin chosen
// in the editor (the deck's own put back at once), and an input for the deck's name. It holds
// the editor's DeckForEdit, so a rename here is saved with the deck; closing it asks the
// collection screen, when it is the current view, to show the name in the editor's title. A
// ratio change across 1.7 rebuilds it (the view table's narrow variant below) on the same deck.
#include <memory>
#include <vector>

#include "collection/view/deck_editor/edit_deck_title_ui.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Card;
class DeckForEdit;
class ManaCurveUI;

// The dialog's name input: renames the deck as the editor's title does.
class ChampionDeckNameInput : public EditDeckTitleUI {
  public:
    void onSubmit() override { EditDeckTitleUI::onSubmit(); }
};

class ChampionViewCard : public engine::Component {
  public:
    engine::Ref<engine::Text> _manaText;
    engine::Ref<engine::GameObject> _contentCard;

    void init(const std::shared_ptr<Card>& card, float scaleX, float scaleY);
};

class ChampionDeckUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _content;
    std::vector<std::shared_ptr<Card>> _userCards;
    std::shared_ptr<DeckForEdit> _deck;
    std::string _prefCards = "ChampionDeckCard";
    engine::Vector2 _scale{1.f, 1.f};

    void init(std::shared_ptr<DeckForEdit> deck);
    void addCards();
    void addCard(const std::shared_ptr<Card>& card);
};

class ChampionController : public engine::Component {
  public:
    engine::Ref<ChampionDeckUI> _championDeckUI;
    engine::Ref<ChampionDeckNameInput> _inputName;
    engine::Ref<engine::GameObject> _championPanel;
    engine::Ref<ManaCurveUI> _manaCurve;
    std::shared_ptr<DeckForEdit> _deck;

    void init(std::shared_ptr<DeckForEdit> deck);
    void onClickClose();
    void onStartExit();
    // The dialog rebuilt for a new screen ratio shows the same deck.
    void onReloadDialog(engine::GameObject* dialog);
};

}  // namespace qm
