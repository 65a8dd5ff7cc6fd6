/*
 * Builds a grid of champion cells from the starter decks and keeps one of them selected.
 * ChampionGrid::setup() gathers and sorts the items, creates a cell for each and hands it a click
 * handler; a click then runs from the button through the cell to the grid, which moves the
 * selection and calls its owner's handler. The grid type decides the order, how ownership is drawn
 * and how selection looks. Selector cells also get a roll-over that shows a details panel after a
 * delay and keeps it inside the window. Callbacks that may run late hold a weak-style reference
 * and check it, since setup() destroys the old cells.
 */
#include "market/champions/champion_grid.h"

#include <algorithm>
#include <cmath>

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/json_tools.h"
#include "core/content/lore.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/rect_transform_ext.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "shell/menu_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "ChampionGrid";

// Splits at commas and keeps the pieces exactly as they are, spaces and empty ones included: "a,b"
// gives "a" and "b", "a," gives "a" and an empty piece, and an empty string gives one empty piece.
std::vector<std::string> splitRealms(const std::string& names) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const auto at = names.find(',', from);
        out.push_back(names.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

}  // namespace

std::string ChampionGridItem::toString() const { return champion ? champion->name : std::string(); }

// Negative means this item comes first. The rules apply in turn: items without a champion go last,
// the selected champion goes first except in the store, then ownership decides, then the name. The
// name compared is the champion's internal one, not the translated label.
int ChampionGridItem::compare(const ChampionGridItem& other, ChampionGridType gridType,
                              const std::optional<std::string>& selectedChampionId) const {
    if (this == &other || champion == other.champion)
        return 0;
    if (!champion || !other.champion)
        return champion ? -1 : 1;
    if (gridType != ChampionGridType::STORE && selectedChampionId) {
        const bool mine = champion->idString == *selectedChampionId;
        const bool theirs = other.champion->idString == *selectedChampionId;
        if (mine != theirs)
            return mine ? -1 : 1;
    }
    if (ownsChampion() != other.ownsChampion()) {
        // The store turns the order round and puts champions still to be bought first: there
        // ownedFirst is false, so an unowned item matches it and yields -1.
        const bool ownedFirst = gridType != ChampionGridType::STORE;
        return ownsChampion() == ownedFirst ? -1 : 1;
    }
    const int byName = champion->name.compare(other.champion->name);
    return byName < 0 ? -1 : (byName > 0 ? 1 : 0);
}

// Asks the manager at each call instead of using the copy in the item, so a champion gained after
// setup() counts as owned here.
std::shared_ptr<UserChampion> ChampionGridItemRefs::userChampion() const {
    return item.champion ? ChampionsManager::getUserChampion(item.champion->idString) : nullptr;
}

// setup() may run repeatedly on one cell, and the flag keeps a click from being handled twice. It
// is set only once a button exists, so a cell that had none can still be hooked up by a later
// call.
void ChampionGridItemRefs::listenToButton() {
    if (listening_)
        return;
    if (auto* b = button.get()) {
        listening_ = true;
        b->onClick.addListener([ref = engine::Ref<ChampionGridItemRefs>(this)] {
            if (auto* cell = ref.get())
                cell->onClick();
        });
    }
}

// The grid type must be stored before refresh(), because refresh() and setChampion() read it to
// choose the frame colour and the name label.
void ChampionGridItemRefs::setup(const ChampionGridItem& newItem, ChampionGridType type,
                                 std::function<void(ChampionGridItemRefs&)> clickHandler) {
    gameObject().setActive(true);
    listenToButton();
    if (type == ChampionGridType::SELECTOR && newItem.champion) {
        auto* rollOver = gameObject().getOrAddComponent<ChampionGridItemRollOver>();
        rollOver->init(*newItem.champion, cardZoomDetails.get(), &gameObject());
    }
    onClickHandler = std::move(clickHandler);
    gridType = type;
    if (auto* effect = _onSelectEffect.get())
        effect->setActive(false);
    refresh(newItem);
}

// Sets up a cell outside any grid, as a selector and without a starter deck. Ownership is looked
// up before the champion pointer is moved into the item, as the pointer is empty afterwards.
void ChampionGridItemRefs::setup(std::shared_ptr<Champion> champion,
                                 std::function<void(ChampionGridItemRefs&)> clickHandler) {
    ChampionGridItem free;
    if (champion)
        free.userChampion = ChampionsManager::getUserChampion(champion->idString);
    free.champion = std::move(champion);
    setup(free, ChampionGridType::SELECTOR, std::move(clickHandler));
}

void ChampionGridItemRefs::refresh(const ChampionGridItem& newItem) {
    item = newItem;
    if (item.champion)
        gameObject().setName(item.champion->name);
    if (auto* icon = newIcon.get())
        icon->setActive(item.champion &&
                        item.champion->idString == ChampionsManager::idHiddenChampion);
    // Only the store shows ownership by the frame's colour; the other types grey the portrait in
    // onImageSet().
    if (gridType == ChampionGridType::STORE)
        setOwnedChampion(item.ownsChampion());
    setChampion(item.champion);
}

// With no champion the cell logs an error and keeps its old portrait and label, though its item is
// already empty by then.
void ChampionGridItemRefs::setChampion(std::shared_ptr<Champion> champion) {
    item.champion = std::move(champion);
    if (!item.champion) {
        Logger::error(kPrefix, "setChampion: no champion");
        return;
    }
    const auto skin = _useSkin ? CosmeticManager::getSelectedFavorite(Cosmetic::type::Skin,
                                                                      item.champion->idString)
                               : nullptr;
    // The portrait is looked up by name, with the favourite skin if the cell uses skins. The
    // callback goes through a reference because the cell may be gone when the image is set.
    ChampionsManager::setChampionPortraitSprite(
        item.champion->name, avatar.get(), skin.get(),
        [ref = engine::Ref<ChampionGridItemRefs>(this)](engine::Image* image) {
            if (auto* cell = ref.get())
                cell->onImageSet(image);
        });
    if (auto* label = textName.get()) {
        label->setText(TextManager::getText(item.champion->nameKey));
        label->gameObject().setActive(gridType == ChampionGridType::SELECTOR);
    }
}

// Greying waits for this callback so that it applies to the image that was really set. Ownership
// is read afresh through userChampion().
void ChampionGridItemRefs::onImageSet(engine::Image* image) {
    if (!image || gridType == ChampionGridType::STORE || userChampion())
        return;
    image->setMaterial(greyMaterial);
}

void ChampionGridItemRefs::setOwnedChampion(bool owned) {
    if (auto* f = frame.get())
        f->setColor(owned ? kOwnedFrame : engine::Color::white());
}

// Collection cells mark the selection by tinting the button's image and stop there, so their frame
// sprite is left alone. The other types swap the frame sprite.
void ChampionGridItemRefs::setSelected(bool selected) {
    if (auto* effect = _onSelectEffect.get())
        effect->setActive(selected);
    if (gridType == ChampionGridType::COLLECTIONS) {
        auto* b = button.get();
        if (auto* image = b ? b->gameObject().getComponent<engine::Image>() : nullptr)
            image->setColor(selected ? kCollectionsSelected : engine::Color::white());
        return;
    }
    if (auto* f = frame.get())
        f->setSprite(selected ? selectedFrame : defaultFrame);
}

void ChampionGridItemRefs::onClick() {
    // Swallows a single click, requested by the roll-over after it opened the details on a mobile
    // device. The flag is cleared here, so the following click works again.
    if (_disableNextClick) {
        _disableNextClick = false;
        return;
    }
    if (onClickHandler)
        onClickHandler(*this);
    if (auto& sfx = UiHooks::current().playSfx)
        sfx("ui_gen_select", "");
}

void ChampionGridItemZoom::setCardZoomDetails(const Champion& champion) {
    if (auto* text = _name.get())
        text->setText(TextManager::getText(champion.nameKey));
    if (auto* text = _subName.get())
        text->setText(champion.description());
    if (auto* text = _descritpion.get())
        text->setText(champion.abilityDescriptionLong());
    // A champion the user doesn't own is shown at level 1; one owned at level 3 uses the key
    // "Asc_3".
    if (auto* text = _ascensionLevel.get()) {
        const auto owned = ChampionsManager::getUserChampion(champion.idString);
        text->setText(TextManager::getText(
            "ascension_level", StyleText::Icons,
            FormatArgs{"Asc_" + std::to_string(owned ? owned->level : 1)}));
    }
    // Counts filled slots apart from spheres, so a sphere without lore leaves no gap. With three
    // slots and spheres A, none, B, the first two slots show A and B and the loop at the end hides
    // the third. Spheres beyond the last slot are dropped.
    std::size_t shown = 0;
    for (const auto& sphere : champion.loreSpheres) {
        if (shown >= _realms.size())
            break;
        const auto lore = sphere ? sphere->loreRef() : nullptr;
        if (!lore)
            continue;
        if (auto* text = _realms[shown].get()) {
            text->gameObject().setActive(true);
            text->setText(TextManager::getText(lore->nameKey(), StyleText::IconsNames));
        }
        ++shown;
    }
    for (; shown < _realms.size(); ++shown)
        if (auto* text = _realms[shown].get())
            text->gameObject().setActive(false);
}

// Starts the show animation from time 0 at each enabling, so a panel that is reopened doesn't
// resume halfway. An animator without that state is left alone.
void ChampionGridItemZoom::onEnable() {
    if (auto* animator = gameObject().getComponent<engine::anim::Animator>();
        animator && animator->hasState(0, kShowAnim))
        animator->play(kShowAnim, 0, 0.0);
}

void ChampionGridItemRollOver::init(const Champion& champion, engine::GameObject* details,
                                    engine::GameObject* callTransform) {
    _championGridItemZoom = details;
    _callTransform = callTransform;
    if (auto* zoom = details ? details->getComponent<ChampionGridItemZoom>() : nullptr)
        zoom->init(champion);
    hideZoomDetails();
}

// The waiting task is stopped first; otherwise it would open the panel again after it was hidden.
void ChampionGridItemRollOver::hideZoomDetails() {
    pending_.stop();
    if (auto* tip = _championGridItemZoom.get())
        tip->setActive(false);
}

// Entering the cell restarts the delay from zero and hides a panel still open. The details object
// is fetched after the wait, as it may have been destroyed meanwhile.
void ChampionGridItemRollOver::onPointerEnter(engine::PointerEventData&) {
    hideZoomDetails();
    pending_ = startTask([this]() -> engine::Task {
        co_await engine::seconds(kZoomTime);
        auto* tip = _championGridItemZoom.get();
        if (!tip)
            co_return;
        tip->setActive(true);
        float cellRight = 0.f;
        if (auto* cell = _callTransform.get() ? dynamic_cast<engine::RectTransform*>(&_callTransform->transform()) : nullptr)
            cellRight = cell->rect().xMax();
        float width = 0.f;
        if (auto* panel = dynamic_cast<engine::RectTransform*>(&tip->transform()))
            width = panel->rect().width;
        const auto* zoom = tip->getComponent<ChampionGridItemZoom>();
        const bool showRight = !zoom || zoom->showRight;
        // The offset is relative to the panel's parent. With a panel 300 wide and a cell edge at
        // 100, the right side gives 300 + 100 = 400 and the left side gives -100. A panel without
        // a zoom component opens on the right.
        tip->transform().setLocalPosition(
            {(showRight ? width : 0.f) + (showRight ? 1.f : -1.f) * cellRight, 0.f, 0.f});
        clampToWindow(*tip);
        // On a touch device the touch that opened the details would also end as a click and select
        // the champion, so the cell is told to skip that click.
        const auto& mobile = UiHooks::current().isMobileDevice;
        if (mobile && mobile())
            if (auto* cell = gameObject().getComponent<ChampionGridItemRefs>())
                cell->disableNextClick();
    });
}

// Without a menu manager or a views panel there is no window to measure against, and the details
// stay where they were placed.
void ChampionGridItemRollOver::clampToWindow(engine::GameObject& g) {
    MenuManager* views = MenuManager::Instance();
    engine::GameObject* panel = views ? views->ViewsPanel.get() : nullptr;
    if (const engine::RectTransform* window = panel ? panel->rectTransform() : nullptr)
        clampInside(g, *window);
}

void ChampionGridItemRollOver::clampInside(engine::GameObject& g,
                                           const engine::RectTransform& window) {
    const engine::RectTransform* rect = g.rectTransform();
    if (!rect)
        return;
    // Both rectangles are taken in world space, so the shift can be added to the world position
    // whatever the parents' scale. In a window from 0 to 1000, a panel from 900 to 1200 gets dx =
    // -200 and ends at 1000.
    const engine::Rect r = RectTransformExt::GetWorldRect(*rect);
    const engine::Rect w = RectTransformExt::GetWorldRect(window);
    // The left and top edges win when the panel cannot fit.
    float dx = 0.f, dy = 0.f;
    if (r.xMax() > w.xMax())
        dx = w.xMax() - r.xMax();
    // Tests the edge as already shifted. A panel from 100 to 1300 in a window from 0 to 1000 first
    // gets dx = -300, which would put its left edge at -200, so dx becomes -100 and the left edge
    // lands on 0.
    if (r.xMin() + dx < w.xMin())
        dx = w.xMin() - r.xMin();
    if (r.yMin() < w.yMin())
        dy = w.yMin() - r.yMin();
    if (r.yMax() + dy > w.yMax())
        dy = w.yMax() - r.yMax();
    if (dx == 0.f && dy == 0.f)
        return;
    const engine::Vector3 p = g.transform().position();
    g.transform().setPosition({p.x + dx, p.y + dy, p.z});
}

// The roll-over takes its details object with it, so cells must not share one: the first cell
// destroyed would remove it for the others.
void ChampionGridItemRollOver::onDestroy() {
    if (auto* tip = _championGridItemZoom.get())
        engine::Object::destroy(tip);
}

// Rebuilds the grid from scratch. Without a user inventory it stops early: the new handler is
// already stored, but the old cells and the selection stay.
void ChampionGrid::setup(const std::optional<std::string>& selectedChampionId,
                         bool hideUnownedChampions,
                         std::function<void(ChampionGridItemRefs&)> onChampionSelected,
                         ChampionGridType gridType) {
    championSelectedHandler = std::move(onChampionSelected);
    if (!DataStore::session().GetData<UserInventory>()) {
        Logger::error(kPrefix, "setup: no user inventory");
        return;
    }
    for (auto& cell : championItems)
        if (auto* c = cell.get())
            engine::Object::destroy(&c->gameObject());
    championItems.clear();
    // Cleared along with the cells, so the next selection doesn't try to deselect a cell from the
    // old set.
    selectedItem = nullptr;

    std::vector<ChampionGridItem> items;
    std::shared_ptr<JsonList<StarterDeck>> decks;
    // A list that fails to load is logged and leaves decks null, which ends in an empty grid and
    // not in an exception for the caller.
    try {
        decks = JsonTools::getList<StarterDeck>();
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "setup", e);
    }
    if (decks)
        for (const auto& deck : *decks) {
            if (!deck || !deck->champion || deck->champion->id == ChampionsManager::idHiddenChampion)
                continue;
            auto champion = ChampionsManager::getChampion(deck->champion->id);
            if (!champion) {
                Logger::error(kPrefix, "setup: no champion {0}", deck->champion->id);
                continue;
            }
            auto owned = ChampionsManager::getUserChampion(champion->idString);
            if (!owned && hideUnownedChampions)
                continue;
            items.push_back({deck, std::move(owned), std::move(champion)});
        }

    // The global order replaces compare() entirely, so neither the selected champion nor the grid
    // type affects it. An item's rank is its index in the sorted list, and a champion missing from
    // that list ranks after all the others.
    if (_useGlobalSortChampions) {
        ChampionsManager::Champions champions;
        for (const auto& i : items)
            champions.push_back(i.champion);
        const auto sorted = ChampionsManager::sortChampions(champions);
        const auto rank = [&sorted](const ChampionGridItem& i) {
            return std::find(sorted.begin(), sorted.end(), i.champion) - sorted.begin();
        };
        std::stable_sort(items.begin(), items.end(),
                         [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    } else {
        std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
            return a.compare(b, gridType, selectedChampionId) < 0;
        });
    }

    engine::GameObject* parent =
        championGridLayout.get() ? &championGridLayout.get()->gameObject() : &gameObject();
    ChampionGridItemRefs* remembered = nullptr;
    const auto onClick = [ref = engine::Ref<ChampionGrid>(this)](ChampionGridItemRefs& cell) {
        if (auto* grid = ref.get())
            grid->onChampionAvatarClicked(cell);
    };
    for (const auto& item : items) {
        engine::GameObject* made = engine::Engine::current().instantiate(cellTemplate, parent);
        auto* cell = made ? made->getComponent<ChampionGridItemRefs>() : nullptr;
        if (!cell) {
            Logger::error(kPrefix, "setup: the cell template {0} has no cell", cellTemplate);
            if (made)
                engine::Object::destroy(made);
            // All cells come from the same template, so one without a cell component would fail
            // for the remaining items too.
            break;
        }
        made->transform().setLocalScale({1.f, 1.f, 1.f});
        made->transform().setLocalPosition({0.f, 0.f, 0.f});
        cell->setup(item, gridType, onClick);
        if (!remembered && selectedChampionId && item.champion->idString == *selectedChampionId)
            remembered = cell;
        championItems.emplace_back(cell);
    }

    // Selecting here calls the owner's handler before setup() returns, so the owner must be ready
    // for it. Only a remembered champion needs scrolling to; the fallback is the first cell.
    if (!_startSelected || championItems.empty())
        return;
    if (remembered) {
        onChampionAvatarClicked(*remembered);
        startTask([this] { return scrollToSelectedItem(); });
    } else if (auto* first = championItems.front().get()) {
        onChampionAvatarClicked(*first);
    }
}

// The old cell is deselected before the new one is selected: when both are the same cell, it ends
// up selected. The handler runs last and finds selectedItem already updated.
void ChampionGrid::onChampionAvatarClicked(ChampionGridItemRefs& cell) {
    if (auto* previous = selectedItem.get())
        previous->setSelected(false);
    selectedItem = &cell;
    cell.setSelected(true);
    if (championSelectedHandler)
        championSelectedHandler(cell);
}

// Turns a cell index into a scroll position where 1 is the top. Rows are rounded up and the index
// is divided as an integer: index 7 of 10 cells in 3 columns is row 2 of 4, so 1 - 2/4 = 0.5. An
// empty grid stays at the top.
float ChampionGrid::rowPosition(int index, int columns, int count) {
    if (columns <= 0 || count <= 0)
        return 1.f;
    const int rows = (count + columns - 1) / columns;
    return 1.f - static_cast<float>(index / columns) / static_cast<float>(rows);
}

// Runs at the end of the frame, after setup() has made its cells. The references are read after
// the wait, so a selection that vanished in the meantime ends the task quietly.
engine::Task ChampionGrid::scrollToSelectedItem() {
    co_await engine::endOfFrame();
    auto* cell = selectedItem.get();
    auto* layout = championGridLayout.get();
    auto* scroll = championsScrollRect.get();
    if (!cell || !layout || !scroll)
        co_return;
    const auto& parent = layout->gameObject().transform();
    scroll->setVerticalNormalizedPosition(
        rowPosition(cell->gameObject().transform().siblingIndex(), layout->constraintCount,
                    static_cast<int>(parent.childCount())));
}

// The pending scroll reads the same count after its wait, so a count set right after setup() is
// still taken into account.
void ChampionGrid::setColumnCount(int n) {
    if (auto* layout = championGridLayout.get())
        layout->constraintCount = n;
}

// A toggle's object name is the realm it stands for and must match a piece of loreSphereNames
// exactly. A champion passes if it has at least one of the chosen realms.
void ChampionGrid::onRealmFilterSelected() {
    std::vector<std::string> active;
    for (auto& t : realmFilterToggles)
        if (auto* toggle = t.get(); toggle && toggle->isOn())
            active.push_back(toggle->gameObject().name());
    int position = 0;
    for (std::size_t i = 0; i < championItems.size(); ++i) {
        auto* cell = championItems[i].get();
        if (!cell)
            continue;
        auto& object = cell->gameObject();
        // No toggle on means no filter: all cells are shown and return to the order setup() gave
        // them, which earlier filtering may have changed.
        if (active.empty()) {
            object.setActive(true);
            object.transform().setSiblingIndex(static_cast<int>(i));
            continue;
        }
        bool shown = false;
        if (cell->champion())
            for (const auto& realm : splitRealms(cell->champion()->loreSphereNames))
                shown = shown || std::find(active.begin(), active.end(), realm) != active.end();
        object.setActive(shown);
        // Shown cells are moved to the front in their old relative order: if B and D of A, B, C, D
        // pass, they get places 0 and 1.
        if (shown)
            object.transform().setSiblingIndex(position++);
    }
}

// Copies the scroll position to the slider, one way only; nothing happens if either is absent.
void ChampionGrid::onScrollRectValueChanged() {
    auto* s = slider.get();
    auto* scroll = championsScrollRect.get();
    if (s && scroll)
        s->setValue(scroll->verticalNormalizedPosition());
}

}  // namespace qm
