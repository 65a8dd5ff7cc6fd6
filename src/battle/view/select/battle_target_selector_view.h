#pragma once
// The second-target choice of a played card: the card views of the valid targets are lifted out
// of the board into a popup over a darkened background, the ability's text is shown, and the
// target-selection gesture asks which target lies under the release. The chosen slot goes to the
// choice's handler once; the lifted views always go back to their board parents when the popup
// has faded out, whether a target was chosen or not. A target slot without a card is still
// chosen by its zone. (The flow's BattleTargetSelectorController fills the targets.)
// Main thread only.
#include <memory>
#include <vector>

#include "battle/view/select/battle_selector_base.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
struct BattleSelectTargetData;
class BattleDropZone;
class CardBattleRefs;
class GameInstance;

struct BattleTargetSelectorItem {
    BattleTargetSelectorItem(BattleDropZone* zone, CardBattleRefs* view);
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;
    engine::Ref<engine::GameObject> originalCardParent;
    void BeginSelecting() {}
    void FinishSelecting() {}
};

class BattleTargetSelectorView : public BattleSelectorBase {
  public:
    BattleTargetSelectorView() = default;
    BattleTargetSelectorView(const BattleTargetSelectorView&) = default;

    engine::Ref<engine::GameObject> cardParent;
    engine::Ref<engine::Text> text;
    std::shared_ptr<BattleSelectTargetData> data;
    std::shared_ptr<GameInstance> gameInstance;
    std::vector<BattleTargetSelectorItem> items;

    static void LoadData(BattleSelectTargetData& data, const GameInstance& gameInstance);

    void selectTarget(BattleScreen* view, GameUser* side,
                      std::shared_ptr<BattleSelectTargetData> choice);
    void init();
    void LoadItems();
    void PutItemsInSelector();
    void HighlightItems();
    bool IsSelecting() const { return state != BattleSelectorState::DISMISSING; }
    bool IsValidTargetPosition(engine::Vector2 pointer) const;
    bool OnClickPosition(engine::Vector2 pointer);
    void OnFadeOutComplete() override;
    void TakeItemsOutOfSelector();

  private:
    const BattleTargetSelectorItem* itemAt(engine::Vector2 pointer) const;
};

}  // namespace qm
