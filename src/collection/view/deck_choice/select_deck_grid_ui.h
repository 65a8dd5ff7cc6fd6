#pragma once
// The grid of the deck choice before a battle (SELECT_DECK): one item per deck of the user, in
// the deck choice's own sort mode, only the decks of one champion when the battle fixes it. One
// item is selected at a time; each selection is reported to the grid's action, a repeated one
// too. The realm toggles (one per realm, named after it) show only the decks whose champion
// belongs to a realm that is on; with none on, every deck shows again in the sorted order.
//
// SelectDeckItemUI is one deck: the champion's portrait with the deck's skin, the name (red
// while the deck is incomplete), the incomplete cross (only while selected), the selection
// effect and the optional arena rank frame. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class DeckForEdit;
class RankFrameUI;
class SelectDeckGridUI;
class ToggleGroupCustom;

class SelectDeckItemUI : public engine::Component {
  public:
    static constexpr const char* kSoundComplete = "ui_gen_select";
    static constexpr const char* kSoundIncomplete = "ui_gen_select_invalid";

    engine::Ref<engine::Image> _avatar;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _cross;
    engine::Ref<RankFrameUI> _rankFrameIUI;
    engine::Ref<engine::GameObject> _selectEfectNormal, _selectEfectOnRank, _vfxSelect;
    SelectDeckGridUI* _selectDeckGrid = nullptr;
    engine::Ref<engine::GameObject> _currentSelectEffect;
    std::shared_ptr<DeckForEdit> deck;

    void init(std::shared_ptr<DeckForEdit> shown, SelectDeckGridUI* grid, bool showRankFrame);
    void setSelected(bool on);
    void setIcon();
    void onClick();
};

class SelectDeckGridUI : public engine::Component {
  public:
    using OnSelected = std::function<void(std::shared_ptr<DeckForEdit>)>;

    engine::Ref<engine::GameObject> _content;
    std::string itemTemplate;
    engine::Ref<ToggleGroupCustom> realmFilterToggleGroup;
    engine::Ref<SelectDeckItemUI> _currentSelected;
    OnSelected _onSelected;
    std::vector<engine::Ref<SelectDeckItemUI>> _listDecksUI;
    std::string _idChampionFilter;
    bool _showRankChampions = false;

    void init(const std::string& idChampionFilter, bool showRanksChampions);
    void setDecks();
    void scrollToSelected();
    void reset();
    static std::vector<std::shared_ptr<DeckForEdit>> filterByIdChampion(
        const std::vector<std::shared_ptr<DeckForEdit>>& decks, const std::string& idChampion);
    void select(SelectDeckItemUI* item);
    void select(const std::string& deckId);
    void onClickSort();
    void addDeck(std::shared_ptr<DeckForEdit> deck);
    std::shared_ptr<DeckForEdit> getSelectedDeck() const;
    void setActionOnSelect(OnSelected action) { _onSelected = std::move(action); }
    void onRealmFilterSelected();
    const std::vector<engine::Ref<SelectDeckItemUI>>& listDecksUi() const { return _listDecksUI; }
};

}  // namespace qm
