#pragma once
// The collection's champions tab: pages of champion entries in the global sort order (two rows,
// the columns from the book area's width), and a zoom mode of one champion per page that drives
// the deck list bar to that champion's decks. The back key and a re-shown book leave the zoom.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/view/book_ui.h"
#include "engine/component.h"
#include "engine/object.h"
#include "market/champions_manager.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class Champion;
class ChampionIconUI;
class ChampionPanelUI;
class ChampionRealmsUI;
class ChampionZoomnBookUI;
class EditDecksUI;
class NotificationIconUI;
class SortChampionsButton;
class UserDeck;

class ChampionOnBookUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<ChampionRealmsUI> _championsRealms;
    engine::Ref<ChampionIconUI> _championIcon;
    engine::Ref<NotificationIconUI> _notificationIcon;
    bool _enableClick = true;
    bool _isOpponent = false;
    std::shared_ptr<Champion> _champion;
    std::function<void(std::shared_ptr<Champion>)> _onClickEvent;
    bool _zoomOnClick = true;
    std::shared_ptr<UserDeck> _deck;

    void init(std::shared_ptr<Champion> champion, bool zoomOnClick,
              std::function<void(std::shared_ptr<Champion>)> onClickEvent,
              std::shared_ptr<UserDeck> deck);
    // The badge, for an owned champion only, shows while the elixir unlock is pending.
    void setNotifications();
    void setToBuyFX();
    void setEnableClick(bool enable);
    void onClickButton();
};

class ChampionBookUI : public BookUI {
  public:
    enum class Mode { Normal = 0, Zoom = 1 };
    static constexpr const char* kSelectSound = "ui_collection_champ_select.wav";
    static constexpr float kWideRatio = 1.7f;

    std::string entryTemplate;
    std::vector<engine::Ref<ChampionOnBookUI>> _championsUI;
    ChampionsManager::Champions _champions;
    engine::Ref<engine::GameObject> _nextButton;
    engine::Ref<engine::GameObject> _backButton;
    engine::Ref<ChampionZoomnBookUI> championZoomBook;
    engine::Ref<ChampionZoomnBookUI> _championBookNormal;
    engine::Ref<ChampionZoomnBookUI> _championBookWidth;
    engine::Ref<SortChampionsButton> _sortButtonNormal;
    engine::Ref<SortChampionsButton> _sortButtonWidth;
    engine::Ref<SortChampionsButton> _currentSortButton;
    engine::Ref<EditDecksUI> _decks;
    Mode _mode = Mode::Normal;

    void init() override;
    void showPage(int page) override;
    void checkBookNeedsUpdate() override;
    void updateAmountOfItemsPerPage() override;
    bool onBackButtonPressed() override;
    // Signing out (a session without a user) leaves the deck list bar as it is.
    void onDisable() override;

    // k = round-half-even((width + 100) / cell); k - 1 columns; 0 for no cell width.
    static int columnsFor(float areaWidth, float cellWidth);
    static bool isWide(int screenWidth, int screenHeight);
    void calculateChampionsPerPage();
    void next();
    void back();
    void onClickSortChampions();
    void onClickChampion(std::shared_ptr<Champion> champion);
    void showPageOnZoomMode(const std::shared_ptr<Champion>& champion);
    void showPageOnNormalMode();
    Mode getMode() const { return _mode; }
    int getPageForChampion(const std::shared_ptr<Champion>& champion) const;
    ChampionsManager::Champions getChampionsForPage(int page) const;
    int getCountPages() const;
};

}  // namespace qm
