#pragma once
// The deck information popup of the deck editor, opened by a click on the deck's title: the
// mana curve, the champion's abilities panel and the deck's title, with buttons to rename the
// deck, open the deck details dialog (CHAMPION_DECK) and delete the deck. Each button's action
// runs once the popup has faded out (its object disabled), never before. Made once per editor.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class DeckForEdit;
class EditDeckTitleUI;
class EditDeckUI;
class ManaCurveUI;

class DeckInfoController : public engine::Component {
  public:
    engine::Ref<ManaCurveUI> _manaCurve;
    engine::Ref<engine::GameObject> _abilities;
    engine::Ref<EditDeckTitleUI> _deckTitle;
    std::shared_ptr<DeckForEdit> _deck;
    bool _onExit = false;
    engine::Ref<EditDeckUI> _editDeck;
    std::function<void()> _actionOnDisable;

    void init(std::shared_ptr<DeckForEdit> deck, EditDeckUI& editor);
    void exit();
    void onClickEditName();
    void onClickExpand();
    void onClickDelete();

    void onDisable() override;
};

}  // namespace qm
