// The cosmetic books: columns from the width, contents per type and deck, items one per frame
// with their owned look and favourite mark, page buttons and texts, clicks by device and mode,
// deck-edit mode while shown and hidden, the refresh event and dragging.
#include "market/screen/cosmetic/cosmetic_book_ui.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "market/screen/cosmetic/cosmetic_buttons.h"
#include "market/screen/cosmetic/cosmetic_item_on_book_ui.h"
#include "market/screen/cosmetic/cosmetic_test_fixture.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
#include "platform/device_info.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

using Type = CosmeticManager::Type;

// The deck editor's cosmetic bar as the books see it.
class RecordingBar : public EditDeckCosmeticTarget {
  public:
    // The skin book compares this with each skin's refId, so an edited deck leaves only the skins
    // whose ids start with v_ here.
    std::string champion = "c_vessa";
    std::vector<std::string> put;
    std::vector<bool> dropArea;
    // A null cosmetic is recorded as "-", so a call without one still leaves a trace in the list.
    void setCosmetic(std::shared_ptr<Cosmetic> c) override { put.push_back(c ? c->idString : "-"); }
    std::string editedChampionId() const override { return champion; }
    void showDropArea(bool on) override { dropArea.push_back(on); }
};

// Opens the real books prefab through CosmeticButtons and reads the resulting book, items and
// popups directly. Tests move time on by hand with frame and advance, because items arrive over
// several frames.
class CosmeticBookTest : public testing::CosmeticViewTest {
  protected:
    void SetUp() override {
        CosmeticViewTest::SetUp();
        registerCosmeticTemplates();
        // These ten come on top of the default, owned and glory card backs, which makes the 13
        // that the paging test counts on.
        useCosmetics({.cardBacks = 10});
        setTexts({{"collection_page", "Page {0}"}, {"collection_nothing_to_display", "Nothing"},
                  {"toast_right_click_cardback_zoom", "Right-click a card back"},
                  {"toast_right_click_skin_zoom", "Right-click a skin"},
                  {"cb_01_name", "Back one"}});
        ToastText::instance = engine::UiFactory::object("Toast", world.canvas)->addComponent<ToastText>();
        bar = engine::UiFactory::object("Bar", world.canvas)->addComponent<RecordingBar>();
        // The device is global state that the click test replaces, so it is saved here and put
        // back in TearDown.
        device = platform::Device::info();
    }
    void TearDown() override {
        platform::Device::set(device);
        CosmeticViewTest::TearDown();
    }
    // The books `width` wide; the type's book shown and its items all added.
    CosmeticBookUI* open(Type type, float width = 900.f, bool settle = true) {
        books = world.engine.instantiate("CosmeticBooks", world.canvas);
        engine::RectTransform& rect = *books->rectTransform();
        // With both anchors on one point the size delta is the absolute size, so width reaches the
        // column calculation without the canvas size mixed in.
        rect.setAnchorMin({0.5f, 0.5f});
        rect.setAnchorMax({0.5f, 0.5f});
        rect.setSizeDelta({width, 640.f});
        buttons = books->getComponent<CosmeticButtons>();
        buttons->activateBook(type);
        // Passing settle as false returns before any frame has run, which lets a test watch the
        // items being added.
        if (settle)
            advance(0.5);
        return book(type);
    }
    CosmeticBookUI* book(Type type) const {
        engine::GameObject* g = buttons->getCosmeticBook(type);
        return g ? g->getComponent<CosmeticBookUI>() : nullptr;
    }
    static std::vector<std::string> ids(const CosmeticBookUI& b) {
        std::vector<std::string> out;
        // Refs to destroyed items read as null and are skipped, so the list holds live items only.
        for (const auto& item : b._items)
            if (item)
                out.push_back(item->_cosmetic->idString);
        return out;
    }
    static CosmeticItemOnBookUI* item(const CosmeticBookUI& b, const std::string& id) {
        for (const auto& i : b._items)
            if (i && i->_cosmetic->idString == id)
                return i.get();
        return nullptr;
    }
    static std::size_t toasts(const std::string& text) {
        std::size_t n = 0;
        // Counts exact matches in the recorder, so a test that expects one toast has to clear the
        // recorder before acting.
        for (const auto& e : engine::Recorder::current().eventsNamed("toast"))
            n += e.payload == text;
        return n;
    }
    static void click(CosmeticItemOnBookUI& i, engine::InputButton button) {
        engine::PointerEventData e;
        e.button = button;
        // Calls the handler directly, so the result depends on the item's own logic and not on hit
        // testing or layout.
        i.onPointerClick(e);
    }

    engine::GameObject* books = nullptr;
    CosmeticButtons* buttons = nullptr;
    RecordingBar* bar = nullptr;
    platform::DeviceInfo device;
};

// The widths sit around a column boundary: 1019 - 20 = 999 and 999 / 200 = 4.995 still floors to
// 4, while 1020 leaves exactly 1000 and gives 5. At 150 only 130 remain, less than one cell.
TEST_F(CosmeticBookTest, ColumnsAreWhatFitsTheWidthLessTheMarginInTwoRows) {
    struct Case {
        const char* name;
        float width;
        int perPage;
    };
    // Cells of 200, margin 20.
    const Case cases[] = {
        {"900: 4 columns", 900.f, 8},
        {"1019: still 4", 1019.f, 8},
        {"1020: 5", 1020.f, 10},
        {"narrower than a cell: none", 150.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CosmeticBookUI* b = open(Type::CardBack, c.width);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->itemsPerPage, c.perPage);
        // The 13 card backs fill the first page in every case, so the item count must equal the
        // page size.
        EXPECT_EQ(b->_items.size(), static_cast<std::size_t>(c.perPage));
        if (c.perPage == 0) {
            EXPECT_EQ(b->pageNumber->text(), "Nothing");
            // A page size of 0 makes getCountPages return 0, so even page 1 has nothing after it.
            EXPECT_FALSE(b->_nextButton->activeSelf());
        }
        destroyNow(books);
    }
}

TEST_F(CosmeticBookTest, ItemsComeOnePerFrameOwnedOpaqueAndTheFavouriteMarked) {
    CosmeticBookUI* b = open(Type::CardBack, 900.f, false);
    ASSERT_NE(b, nullptr);
    std::vector<std::size_t> counts;
    for (int i = 0; i < 4; ++i) {
        frame();
        counts.push_back(b->_items.size());
    }
    // The adding task waits for the end of a frame before each item, so four frames give four of
    // the eight items and the state is still AddingItems.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(b->state, BookUI::State::AddingItems);
    // Leaves time for the other four items and for the closing step that sets the state to Idle.
    advance(0.2);
    EXPECT_EQ(b->state, BookUI::State::Idle);
    // The glory card back shows though it is not for sale; the favourite is the default.
    EXPECT_EQ(ids(*b), (std::vector<std::string>{"cb_default", "cb_owned", "cb_glory", "cb_01",
                                                  "cb_02", "cb_03", "cb_04", "cb_05"}));
    struct Case {
        const char* id;
        float alpha;
        bool favourite;
    };
    // Together the three cases separate the two marks: ownership sets the opacity and the
    // favourite sets the icon, so cb_owned is opaque without being marked.
    for (const Case& c : {Case{"cb_default", 1.f, true}, Case{"cb_owned", 1.f, false},
                          Case{"cb_01", 0.5f, false}}) {
        SCOPED_TRACE(c.id);
        CosmeticItemOnBookUI* i = item(*b, c.id);
        ASSERT_NE(i, nullptr);
        EXPECT_FLOAT_EQ(i->_canvasGroup->alpha, c.alpha);
        EXPECT_EQ(i->_favorite->activeSelf(), c.favourite);
    }
    EXPECT_EQ(item(*b, "cb_01")->_nameText->text(), "Back one");
    EXPECT_EQ(b->pageNumber->text(), "Page 1");
}

TEST_F(CosmeticBookTest, PageButtonsMoveWithinThePages) {
    CosmeticBookUI* b = open(Type::CardBack);
    ASSERT_EQ(b->getCountPages(), 2) << "13 card backs, 8 a page";
    EXPECT_TRUE(b->_nextButton->activeSelf());
    EXPECT_FALSE(b->_backButton->activeSelf());
    b->next();
    advance(0.2);
    EXPECT_EQ(b->currentPage, 2);
    // The first page took 8 of the 13, so 5 remain for the last one.
    EXPECT_EQ(ids(*b).size(), 5u);
    EXPECT_FALSE(b->_nextButton->activeSelf());
    EXPECT_TRUE(b->_backButton->activeSelf());
    EXPECT_EQ(b->pageNumber->text(), "Page 2");
    b->next();
    EXPECT_EQ(b->currentPage, 2) << "no page 3";
    b->back();
    // The second call starts from page 1, where back has to do nothing.
    b->back();
    EXPECT_EQ(b->currentPage, 1);
}

TEST_F(CosmeticBookTest, AClickZoomsPutsOnTheDeckOrHintsByDeviceAndMode) {
    struct Case {
        const char* name;
        bool handheld, editing;
        engine::InputButton button;
        const char* id;
        std::string expected;  // "zoom", "put", "toast", "nothing"
    };
    const Case cases[] = {
        {"computer, right click", false, false, engine::InputButton::Right, "cb_01", "zoom"},
        {"computer, left click outside deck editing", false, false, engine::InputButton::Left, "cb_01", "toast"},
        {"computer, left click on an owned one while editing", false, true, engine::InputButton::Left, "cb_owned", "put"},
        {"computer, left click on an unowned one while editing", false, true, engine::InputButton::Left, "cb_01", "nothing"},
        {"handheld, a tap while editing", true, true, engine::InputButton::Left, "cb_owned", "zoom"},
        {"handheld, a tap", true, false, engine::InputButton::Left, "cb_01", "zoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only handheld differs from a default DeviceInfo, so the cases vary in nothing else about
        // the device.
        platform::DeviceInfo info;
        info.handheld = c.handheld;
        platform::Device::set(info);
        CosmeticBookUI* b = open(Type::CardBack);
        if (c.editing) {
            // Starting the mode on a visible book redraws page 1 and destroys the current items,
            // so the item to click is looked up only after the new ones have been added.
            b->startEditDeckMode(*bar);
            advance(0.2);
        }
        // Earlier cases and the setup may have left toasts or puts behind; clearing both means
        // that whatever is found below came from this click.
        engine::Recorder::current().clear();
        bar->put.clear();
        CosmeticItemOnBookUI* i = item(*b, c.id);
        ASSERT_NE(i, nullptr);
        click(*i, c.button);
        auto* zoom = popupOf<CosmeticZoomController>("CardBackZoom Popup");
        std::string got = "nothing";
        // The zoom is tested first and must show the clicked cosmetic; a popup for another one
        // does not count as "zoom".
        if (zoom && zoom->_cosmetic && zoom->_cosmetic->idString == c.id)
            got = "zoom";
        else if (!bar->put.empty())
            got = "put";
        else if (toasts("Right-click a card back") == 1)
            got = "toast";
        EXPECT_EQ(got, c.expected);
        // The popup is removed so that the next case cannot find it and take it for its own.
        if (zoom)
            destroyNow(&zoom->gameObject());
        destroyNow(books);
    }
}

TEST_F(CosmeticBookTest, TheSkinBookOfAnEditedDeckHoldsItsChampionsSkinsDefaultFirst) {
    CosmeticBookUI* b = open(Type::Skin);
    // Outside deck editing the book holds both champions' skins, grouped by champion with the
    // default look leading each group.
    EXPECT_EQ(ids(*b), (std::vector<std::string>{"a_default", "a_gold", "v_default", "v_frost"}));
    b->startEditDeckMode(*bar);
    advance(0.2);
    EXPECT_EQ(ids(*b), (std::vector<std::string>{"v_default", "v_frost"}));
    EXPECT_TRUE(item(*b, "v_default")->_favorite->activeSelf()) << "each champion's favourite";
    click(*item(*b, "v_default"), engine::InputButton::Left);
    EXPECT_EQ(bar->put, (std::vector<std::string>{"v_default"}));
    click(*item(*b, "v_default"), engine::InputButton::Right);
    auto* zoom = popupOf<SkinZoomController>("SkinZoom Popup");
    ASSERT_NE(zoom, nullptr) << "a skin opens the skin zoom";
    EXPECT_EQ(zoom->_cosmetic->idString, "v_default");
    EXPECT_FALSE(zoom->_forceDisablePurchase);
}

TEST_F(CosmeticBookTest, DeckEditModeChangedWhileHiddenShowsAtTheNextShowing) {
    CosmeticBookUI* skins = open(Type::Skin);
    // Activating another type's book hides the skin book, which the assertion below confirms
    // before the mode is changed.
    buttons->activateBook(Type::CardBack);
    advance(0.2);
    ASSERT_FALSE(skins->gameObject().activeInHierarchy());
    skins->startEditDeckMode(*bar);
    EXPECT_EQ(ids(*skins).size(), 4u) << "hidden: unchanged";
    buttons->activateBook(Type::Skin);
    advance(0.2);
    // The page size is unchanged, the adding is finished, items exist and no redraw is pending, so
    // the showing keeps the old page with all four skins.
    EXPECT_EQ(ids(*skins).size(), 4u) << "a showing with a full page keeps it";
    skins->showPage(1);
    advance(0.2);
    EXPECT_EQ(ids(*skins), (std::vector<std::string>{"v_default", "v_frost"})) << "the next page shown";

    buttons->activateBook(Type::CardBack);
    skins->stopEditDeckMode();
    EXPECT_TRUE(skins->floatUpdateOnEnable);
    // Two showings are needed: the first proves that the redraw happens, the second that the first
    // did not use up the request.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_FALSE(skins->_items.empty());
        // Both draws hold the same four skins, so ids alone could not reveal a redraw. This Ref
        // turns null once its item is destroyed, which does.
        const engine::Ref<CosmeticItemOnBookUI> before = skins->_items[0];
        buttons->activateBook(Type::Skin);
        advance(0.2);
        EXPECT_EQ(ids(*skins).size(), 4u);
        EXPECT_EQ(before.get(), nullptr) << "redrawn at every showing";
        buttons->activateBook(Type::CardBack);
    }
}

TEST_F(CosmeticBookTest, TheRefreshEventUpdatesAVisibleBookInPlace) {
    CosmeticBookUI* b = open(Type::CardBack);
    // Dragging needs both an edited deck and ownership. With the mode on, ownership is the only
    // thing left to decide whether cb_01 drags.
    b->startEditDeckMode(*bar);
    advance(0.2);
    CosmeticItemOnBookUI* bought = item(*b, "cb_01");
    ASSERT_NE(bought, nullptr);
    EXPECT_FALSE(bought->_cosmeticDrag->enabled()) << "not owned: no drag";
    // Changing the inventory alone does not touch the items; the post below makes the visible book
    // read it again.
    inventory()->cosmetics.push_back("cb_01");
    inventory()->favoriteCosmetics = {"cb_01"};
    NotificationManager::post(NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA);
    // No frame passes between the post and these checks, so the refresh has to finish within the
    // post itself and keep the existing item objects.
    EXPECT_EQ(item(*b, "cb_01"), bought) << "the same item";
    EXPECT_FLOAT_EQ(bought->_canvasGroup->alpha, 1.f);
    EXPECT_TRUE(bought->_favorite->activeSelf());
    // The mark moves from one item to another, so refreshing only the bought item would leave two
    // favourites on the page.
    EXPECT_FALSE(item(*b, "cb_default")->_favorite->activeSelf());
    EXPECT_TRUE(bought->_cosmeticDrag->enabled()) << "owned now: it drags";
}

TEST_F(CosmeticBookTest, OnlyOwnedItemsDragWhileEditingAndTheDropAreaShowsMeanwhile) {
    CosmeticBookUI* b = open(Type::CardBack);
    CosmeticItemOnBookUI* owned = item(*b, "cb_owned");
    EXPECT_FALSE(owned->_cosmeticDrag->enabled()) << "no deck edited";
    b->startEditDeckMode(*bar);
    advance(0.2);
    // Starting the mode rebuilt the page, so the pointer taken above refers to a destroyed item
    // and has to be fetched again.
    owned = item(*b, "cb_owned");
    CosmeticDrag* drag = owned->_cosmeticDrag.get();
    ASSERT_TRUE(drag->enabled());
    engine::PointerEventData e;
    e.position = {960.f, 540.f};
    drag->onBeginDrag(e);
    ASSERT_TRUE(drag->isDragging());
    ASSERT_NE(drag->_draggingItem.get(), nullptr);
    engine::GameObject* view = drag->_draggingItem.get();
    e.position = {1000.f, 600.f};
    drag->onDrag(e);
    // The dragged view follows the pointer position directly, within one unit on each axis.
    EXPECT_NEAR(view->transform().position().x, 1000.f, 1.f);
    EXPECT_NEAR(view->transform().position().y, 600.f, 1.f);
    click(*owned, engine::InputButton::Left);
    EXPECT_TRUE(bar->put.empty()) << "a click during the drag is ignored";
    drag->onEndDrag(e);
    EXPECT_FALSE(drag->isDragging());
    // One entry for the start of the drag and one for its end, in that order; an extra call in
    // between would fail this too.
    EXPECT_EQ(bar->dropArea, (std::vector<bool>{true, false}));
    // The dragged view is checked a frame after the drag ends, which gives its destruction time to
    // take effect.
    frame();
    EXPECT_EQ(drag->_draggingItem.get(), nullptr);

    CosmeticDrag* unowned = item(*b, "cb_01")->_cosmeticDrag.get();
    EXPECT_FALSE(unowned->enabled());
    // The handler is called directly although the component is disabled, so it has to refuse the
    // drag by itself and not rely on events being withheld.
    unowned->onBeginDrag(e);
    EXPECT_FALSE(unowned->isDragging());
}

}  // namespace
}  // namespace qm
