#pragma once
// The scrollable grid of champion portraits shared by the market's champion tab (store look), the
// solo selector, the new-deck choice and the arena choice (selector look). One cell per starter
// deck (the hidden champion never listed), ordered by the grid type's rule or by the global sort,
// an optional realm filter, and a callback for every selection. Without an inventory `setup`
// leaves the grid as it was; an empty grid selects nothing. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/json_enum.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/math.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Material;
class RectTransform;
class ScrollRect;
class Slider;
struct Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace engine
class Champion;
class StarterDeck;
class UserChampion;

QM_ENUM(ChampionGridType, COLLECTIONS = 0, STORE = 1, SELECTOR = 2)

struct ChampionGridItem {
    std::shared_ptr<StarterDeck> starterDeck;
    std::shared_ptr<UserChampion> userChampion;
    std::shared_ptr<Champion> champion;

    bool ownsChampion() const { return userChampion != nullptr; }
    std::string toString() const;
    // Negative when this comes first: the selected id first (not in a store grid), then owned
    // first (unowned first in a store grid), then the content name, ordinal.
    int compare(const ChampionGridItem& other, ChampionGridType gridType,
                const std::optional<std::string>& selectedChampionId) const;
};

class ChampionGridItemRefs : public engine::Component {
  public:
    static constexpr engine::Color kOwnedFrame{0.f, 200.f / 255.f, 0.f, 1.f};
    static constexpr engine::Color kCollectionsSelected{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Image> frame;
    std::shared_ptr<engine::Sprite> defaultFrame;
    std::shared_ptr<engine::Sprite> selectedFrame;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> newIcon;
    engine::Ref<engine::Text> textName;
    ChampionGridItem item;
    engine::Ref<engine::GameObject> cardZoomDetails;
    std::shared_ptr<engine::Material> greyMaterial;
    bool _useSkin = true;
    engine::Ref<engine::GameObject> _onSelectEffect;
    bool _disableNextClick = false;
    ChampionGridType gridType = ChampionGridType::COLLECTIONS;
    std::function<void(ChampionGridItemRefs&)> onClickHandler;

    const std::shared_ptr<Champion>& champion() const { return item.champion; }
    std::shared_ptr<UserChampion> userChampion() const;

    void setup(const ChampionGridItem& item, ChampionGridType gridType,
               std::function<void(ChampionGridItemRefs&)> clickHandler);
    // A free-standing cell in selector look, without a starter deck.
    void setup(std::shared_ptr<Champion> champion,
               std::function<void(ChampionGridItemRefs&)> clickHandler);
    void setSelected(bool selected);
    void refresh(const ChampionGridItem& item);
    void setOwnedChampion(bool owned);
    void setChampion(std::shared_ptr<Champion> champion);
    void onImageSet(engine::Image* image);
    void onClick();
    void disableNextClick() { _disableNextClick = true; }

  private:
    void listenToButton();
    bool listening_ = false;
};

// The tip panel of a selector cell: name, description, abilities, the user's ascension level and
// the champion's realms (texts past its realms hidden).
class ChampionGridItemZoom : public engine::Component {
  public:
    static constexpr const char* kShowAnim = "ChampionTipAlphaInAnim";

    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _subName;
    engine::Ref<engine::Text> _descritpion;
    engine::Ref<engine::Text> _ascensionLevel;
    std::vector<engine::Ref<engine::Text>> _realms;
    bool showRight = true;

    void setCardZoomDetails(const Champion& champion);
    void init(const Champion& champion) { setCardZoomDetails(champion); }

    void onEnable() override;
};

// A holder for the arena's champion choice; no behaviour of its own.
class ChampionArenaGridItemUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;
    engine::Ref<ChampionGridItemRefs> gridItem;
    bool _hasDeck = true;

    bool hasDeck() const { return _hasDeck; }
};

// The delayed detail tip of a selector cell.
class ChampionGridItemRollOver : public engine::Component,
                                 public engine::PointerEnterHandler,
                                 public engine::PointerExitHandler {
  public:
    static constexpr double kZoomTime = 0.75;

    engine::Ref<engine::GameObject> _championGridItemZoom;
    engine::Ref<engine::GameObject> _callTransform;  // the cell

    void init(const Champion& champion, engine::GameObject* cardZoomDetails,
              engine::GameObject* callTransform);
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData&) override { hideZoomDetails(); }
    void hideZoomDetails();
    // Moves the panel by the least amount that puts it inside the view manager's views panel
    // (nothing without a view manager); a panel larger than the window keeps its top-left in.
    static void clampToWindow(engine::GameObject& g);
    static void clampInside(engine::GameObject& g, const engine::RectTransform& window);

    void onDisable() override { hideZoomDetails(); }
    void onDestroy() override;

  private:
    engine::TaskHandle pending_;
};

class ChampionGrid : public engine::Component {
  public:
    engine::Ref<engine::GridLayoutGroup> championGridLayout;
    engine::Ref<engine::ScrollRect> championsScrollRect;
    engine::Ref<engine::Slider> slider;
    std::string cellTemplate;
    bool _startSelected = true;
    // Each toggle's object is named after a realm.
    std::vector<engine::Ref<engine::Toggle>> realmFilterToggles;
    bool _useGlobalSortChampions = false;
    std::function<void(ChampionGridItemRefs&)> championSelectedHandler;
    std::vector<engine::Ref<ChampionGridItemRefs>> championItems;
    engine::Ref<ChampionGridItemRefs> selectedItem;

    void setup(const std::optional<std::string>& selectedChampionId, bool hideUnownedChampions,
               std::function<void(ChampionGridItemRefs&)> onChampionSelected,
               ChampionGridType gridType);
    void onChampionAvatarClicked(ChampionGridItemRefs& cell);
    engine::Task scrollToSelectedItem();
    // 1 - floor(i / c) / ceil(n / c); 1 for an empty grid or no columns.
    static float rowPosition(int index, int columns, int count);
    void setColumnCount(int n);
    void onRealmFilterSelected();
    void onScrollRectValueChanged();
    bool isInitialized() const { return !championItems.empty(); }
};

}  // namespace qm
