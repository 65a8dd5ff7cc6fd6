/*
 * Turns a plain card view into a card of the collection book and keeps its counter, look and "new"
 * mark in step with the user's cards. decorate adds the parts once; init then binds a card, and
 * the owned count decides what follows: a positive count shows the counter, zero leads to the
 * craft-ready or sepia look. The counter has two faces, a plain number and a deck face with pips,
 * and onEditMode selects between them. Pointer events open the zoom dialog, show a hint or clear
 * the "new" mark.
 */
#include "collection/view/card_on_book_ui.h"

#include "collection/model/cards_manager.h"
#include "collection/model/craft_manager.h"
#include "collection/view/craft/card_craft_zoom.h"
#include "collection/view/card_book_edit_deck_ui.h"
#include "collection/view/card_fx.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_view_hooks.h"
#include "core/content/card.h"
#include "core/content/json_enum.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "platform/device_info.h"
#include "shell/menu_manager.h"
#include "shell/toast_text.h"
#include "shell/view_type.h"
#include "ui/card_content_refs.h"
#include "ui/card_highlight.h"
#include "ui/card_info_refs.h"
#include "ui/card_rarity_refs.h"

namespace qm {

namespace {

constexpr const char* kCraftMaterial = "CardCraft";
constexpr const char* kSepiaMaterial = "CardSepia";

// Between the attack and health boxes, above the realm name that the frame prints in the
// card's last 30 units (the card's foot is at -140) and below the rule text (down to -88).
constexpr engine::Vector2 kCounterSize{60.f, 20.f};
// With a height of 20 the counter spans -108 to -88: it touches the rule text's lower edge and
// stays 2 units above the realm name, which starts at -110.
constexpr float kCounterY = -98.f;
constexpr int kTitleMinSize = 9;

// One material is shared by every craft-ready card, so changing a property on it changes them all.
const std::shared_ptr<engine::Material>& craftMaterial() {
    static const auto material = std::make_shared<engine::Material>(kCraftMaterial);
    return material;
}

const std::shared_ptr<engine::Material>& sepiaMaterial() {
    // The lambda runs on the first call only; later calls return the same material with its sepia
    // strength already set.
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(kSepiaMaterial);
        m->setFloat("_Sepia", 0.6f);
        return m;
    }();
    return material;
}

// The copies counter at the card's foot, beside the stats: a dark plate and the number.
CardCounterUI& buildCounter(CardInfoRefs& view) {
    engine::GameObject& root = view.gameObject();
    auto* object = engine::UiFactory::object("Counter", &root, kCounterSize);
    auto& rect = *object->rectTransform();
    // The card is 280 high whatever cell the view fills.
    rect.setAnchorMin({0.5f, 0.5f});
    rect.setAnchorMax({0.5f, 0.5f});
    rect.setAnchoredPosition({0.f, kCounterY});
    auto* counter = object->addComponent<CardCounterUI>();
    auto* plate =
        engine::UiFactory::image("Background", object, engine::Color{0.1f, 0.08f, 0.06f, 0.9f});
    engine::UiFactory::stretch(plate->gameObject());
    plate->raycastTarget = false;
    // The number sits on its plate, so the deck-edit mode that hides the plate hides it too.
    auto* text = engine::UiFactory::text("Text", &plate->gameObject(), "", 16);
    engine::UiFactory::stretch(text->gameObject());
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setColor({1.f, 0.94f, 0.7f, 1.f});
    text->raycastTarget = false;
    counter->cardInfoRef = engine::Ref<CardInfoRefs>(&view);
    counter->normalBackground = &plate->gameObject();
    // The deck counters: one pip per copy the deck may hold (one for a limit of 1, else two),
    // left of the owned count.
    for (int pips : {1, 2}) {
        // Both variants are built up front because the card's limit is not looked at here;
        // updateCountCardsOnDeck picks one each time it runs.
        auto* deckCounter =
            engine::UiFactory::object(pips == 1 ? "DeckMax1" : "DeckMax2", object, kCounterSize)
                ->addComponent<CardCounterOnDeckUI>();
        engine::GameObject& holder = deckCounter->gameObject();
        engine::UiFactory::stretch(holder);
        auto* deckPlate = engine::UiFactory::image("Background", &holder,
                                                   engine::Color{0.1f, 0.08f, 0.06f, 0.9f});
        engine::UiFactory::stretch(deckPlate->gameObject());
        deckPlate->raycastTarget = false;
        for (int i = 0; i < pips; ++i) {
            auto* pip =
                engine::UiFactory::image("Pip" + std::to_string(i), &holder,
                                         engine::Color{0.4f, 0.85f, 0.4f, 1.f}, {10.f, 10.f});
            // Pips sit at x -20 and -8, each 10 wide, so they cover -25 to -15 and -13 to -3. The
            // number's box runs from 1 to 29, which keeps everything apart and inside the 60-wide
            // plate.
            engine::UiFactory::place(pip->gameObject(), {-20.f + 12.f * i, 0.f}, {10.f, 10.f});
            pip->raycastTarget = false;
            // The order matters: updateCountCards lights pips by index, so the left one comes on
            // first.
            deckCounter->_on.emplace_back(&pip->gameObject());
        }
        auto* deckText = engine::UiFactory::text("Text", &holder, "", 18);
        engine::UiFactory::place(deckText->gameObject(), {15.f, 0.f}, {28.f, kCounterSize.y});
        deckText->setAlignment(engine::TextAnchor::MiddleCenter);
        deckText->setColor({1.f, 0.94f, 0.7f, 1.f});
        deckText->raycastTarget = false;
        deckCounter->counterText = engine::Ref<engine::Text>(deckText);
        holder.setActive(false);
        (pips == 1 ? counter->editDeckMax1 : counter->editDeckMax2) =
            engine::Ref<CardCounterOnDeckUI>(deckCounter);
    }
    counter->counterText = engine::Ref<engine::Text>(text);
    // Hidden until updateCount reports at least one owned copy.
    object->setActive(false);
    return *counter;
}

// The lock over the card and the disabled deck-edit part.
void buildDeckEditPart(engine::GameObject& root, CardOnBookUI& onBook) {
    auto* edit = root.addComponent<CardOnBookEditDeckUI>();
    // Being enabled is what marks deck-edit mode: isOnEditDeckMode and updateData both test it, so
    // the part must start disabled.
    edit->setEnabled(false);
    auto* lock =
        engine::UiFactory::image("Lock", &root, engine::Color{0.f, 0.f, 0.f, 0.6f}, {200.f, 280.f});
    lock->raycastTarget = false;
    auto* lockText = engine::UiFactory::text("Text", &lock->gameObject(), "", 24, {190.f, 60.f});
    lockText->setAlignment(engine::TextAnchor::MiddleCenter);
    lockText->setColor({1.f, 0.94f, 0.7f, 1.f});
    lockText->raycastTarget = false;
    lock->gameObject().setActive(false);
    edit->_lockObject = engine::Ref<engine::GameObject>(&lock->gameObject());
    edit->_textLock = engine::Ref<engine::Text>(lockText);
    // Copies the reference as it is now, so decorate has to build the counter before it calls
    // this.
    edit->_cardCounterUI = onBook.cardCounter;
}

}  // namespace

CardOnBookUI& CardOnBookUI::decorate(CardInfoRefs& view) {
    engine::GameObject& root = view.gameObject();
    // A view that is already decorated is returned as it is, so repeated calls do not stack a
    // second counter, lock or set of click handlers.
    if (auto* existing = root.getComponent<CardOnBookUI>())
        return *existing;
    // The view's pictures take no pointer; a clear hit area over the card does.
    if (!root.getComponent<engine::Graphic>())
        root.addComponent<engine::Image>()->setColor({1.f, 1.f, 1.f, 0.f});
    auto* onBook = root.addComponent<CardOnBookUI>();
    fitTitle(view);
    onBook->cardCounter = engine::Ref<CardCounterUI>(&buildCounter(view));
    auto* isNew = root.addComponent<CardIsNewUI>();
    isNew->newFXLoader.templ = "CardNewMark";
    isNew->newFXLoader.container = &root;
    auto* craft = root.addComponent<CardFXCraft>();
    craft->_materialCraft = craftMaterial();
    craft->_fxLoader.templ = "CardCraftGlow";
    craft->_fxLoader.container = &root;
    craft->_fxLoaderSmallScreen.templ = "CardCraftGlowSmall";
    craft->_fxLoaderSmallScreen.container = &root;
    // CardFX applies its look when it starts, so the craft part is kept disabled until
    // setCraftingFX finds the card needs it.
    craft->setEnabled(false);
    auto* highlight = root.addComponent<CardOnBookHighlight>();
    highlight->highlight = view.highlight;
    buildDeckEditPart(root, *onBook);
    return *onBook;
}

void CardOnBookUI::fitTitle(CardInfoRefs& view) {
    engine::Text* title = view.topRefs ? view.topRefs->title.get() : nullptr;
    // Best fit already being on is taken as a sign that the title has been handled, or was set up
    // with its own range.
    if (!title || title->resizeTextForBestFit())
        return;
    title->setResizeTextForBestFit(true);
    // The present font size becomes the upper bound, so short titles keep their size and long ones
    // shrink, down to 9 at the smallest.
    title->setResizeTextRange(kTitleMinSize, title->fontSize());
}

void CardOnBookUI::init(std::shared_ptr<Card> definition, CardsBookUI* book, bool starting) {
    card = std::move(definition);
    if (auto* isNew = getComponent<CardIsNewUI>())
        isNew->card = card;
    // Goes through getCard, which prefers the view's own card; the definition stored above is used
    // only when the view has none.
    updateCount(starting);
    cardBookUI = engine::Ref<CardsBookUI>(book);
}

std::shared_ptr<Card> CardOnBookUI::getCard() const {
    const auto* view = getComponent<CardInfoRefs>();
    return view && view->cardDataInfo ? view->cardDataInfo : card;
}

void CardOnBookUI::updateCount(bool starting) {
    const auto definition = getCard();
    const int count = definition ? definition->getUserCount() : 0;
    if (auto* counter = cardCounter.get())
        counter->updateCount(count);
    // An owned card returns here with its present look untouched. Taking off an old look is left
    // to updateData.
    if (count != 0)
        return;
    if (!starting) {
        setCardFx();
        return;
    }
    // While starting, the look is put on after STARTING_FX_DELAY seconds, and setCardFx reads the
    // card again at that point.
    startTask([this]() -> engine::Task {
        co_await engine::seconds(STARTING_FX_DELAY);
        setCardFx();
    });
}

void CardOnBookUI::updateData() {
    // Both looks come off before updateCount chooses again. Removing one clears the parts'
    // materials whoever set them, so doing it afterwards would wipe the new look. A card that has
    // just become owned ends up with neither.
    if (auto* sepia = getComponent<CardFXSepia>())
        sepia->removeFX();
    if (auto* craft = getComponent<CardFXCraft>())
        craft->removeFX();
    updateCount(true);
    if (auto* edit = getComponent<CardOnBookEditDeckUI>(); edit && edit->enabled())
        edit->setState();
}

void CardOnBookUI::setCardFx() {
    const auto definition = getCard();
    // A missing definition falls through to sepia, as does an unowned card that cannot be crafted.
    if (definition && CraftManager::canCraftCard(*definition))
        setCraftingFX();
    else
        setCardSepia();
}

void CardOnBookUI::setCraftingFX() {
    auto* craft = getComponent<CardFXCraft>();
    if (!craft)
        return;
    // decorate left the part disabled. If enabling it also leads to start(), the applied flag
    // keeps the look from going on twice.
    craft->setEnabled(true);
    craft->applyFX();
}

void CardOnBookUI::setCardSepia() {
    auto* sepia = getComponent<CardFXSepia>();
    // The sepia part is made the first time a card needs it and then reused. Its material must be
    // set before applyFX, which hands it to the images.
    if (!sepia) {
        sepia = gameObject().addComponent<CardFXSepia>();
        sepia->_materialSepia = sepiaMaterial();
    }
    sepia->setEnabled(true);
    sepia->applyFX();
    // Only the sepia look hides the rarity effect; a craft-ready card keeps it.
    if (auto* view = getComponent<CardInfoRefs>())
        if (auto* rarity = view->rarityRefs.get())
            rarity->hideRarityVFX();
}

bool CardOnBookUI::isClickedZoom(const engine::PointerEventData& e) {
    return platform::Device::info().handheld || e.button == engine::InputButton::Right;
}

void CardOnBookUI::showCardCraftZoom() {
    MenuManager* menus = MenuManager::Instance();
    // Without a menu manager there is no dialog to open, so the request is only recorded.
    if (!menus) {
        engine::Recorder::current().record("open", "CARD_CRAFT");
        return;
    }
    // The dialog's callback may run after this card has gone, so it holds a Ref and skips init
    // when that is empty.
    engine::Ref<CardOnBookUI> self(this);
    menus->goToDialog<CardCraftZoom>(ViewType::CARD_CRAFT, [self](CardCraftZoom* zoom) {
        if (zoom && self.get())
            zoom->init(*self.get());
    });
}

void CardOnBookUI::checkShowToastLeftClick() {
    // In deck-edit mode a primary click adds a copy, so the hint about zooming with the right
    // button would be out of place there.
    if (!isOnEditDeckMode())
        ToastText::showById("toast_right_click_zoom");
}

bool CardOnBookUI::isOnEditDeckMode() const {
    const auto* edit = getComponent<CardOnBookEditDeckUI>();
    return edit && edit->enabled();
}

void CardOnBookUI::onPointerDown(engine::PointerEventData&) {
    // A handheld opens the zoom on the press. onPointerClick returns early on such devices, so the
    // click that follows does not open it again.
    if (platform::Device::info().handheld)
        showCardCraftZoom();
}

void CardOnBookUI::onPointerClick(engine::PointerEventData& e) {
    if (platform::Device::info().handheld)
        return;
    if (isClickedZoom(e))
        showCardCraftZoom();
    else
        checkShowToastLeftClick();
}

void CardCounterOnDeckUI::updateCountCards(int deckCount, int ownedCount) {
    countOnDeck = deckCount;
    countCards = ownedCount;
    gameObject().setActive(ownedCount > 0);
    // Lights the first deckCount pips: with two pips and one copy in the deck, the left is on and
    // the right off. A deckCount above the number of pips simply lights them all.
    for (std::size_t i = 0; i < _on.size(); ++i)
        if (auto* pip = _on[i].get())
            pip->setActive(static_cast<int>(i) < deckCount);
    setCountText(ownedCount);
}

void CardCounterOnDeckUI::setCountText(int count) {
    if (auto* text = counterText.get())
        text->setText(std::to_string(count));
}

void CardCounterUI::updateCount(int count) {
    gameObject().setActive(count > 0);
    if (count == 0)
        return;
    // In edit mode the plain number stays hidden and the deck face is refreshed instead. With 3
    // owned and 1 in the deck it shows one lit pip and the number 3.
    if (!onEditMode) {
        SetCounterText(count);
        return;
    }
    // Stored first because updateCountCardsOnDeck passes countCards on to the pips' counter.
    countCards = count;
    updateCountCardsOnDeck(countCardsOnDeck);
}

void CardCounterUI::SetCounterText(int count) {
    countCards = count;
    if (auto* text = counterText.get())
        text->setText(std::to_string(count));
    if (auto* plate = normalBackground.get())
        plate->setActive(count > 0);
}

void CardCounterUI::startEditDeckMode(int deckCount) {
    // Both fields must be set before updateCount, which reads the mode to choose the face and then
    // the deck count to light the pips.
    countCardsOnDeck = deckCount;
    onEditMode = true;
    hideAllCardsCounters();
    updateCount(countCards);
}

void CardCounterUI::setEditMode(bool on) {
    onEditMode = on;
    hideAllCardsCounters();
    // Redraws from the last stored count. On leaving the mode this brings back the plain plate
    // that hideAllCardsCounters has just switched off.
    updateCount(countCards);
}

void CardCounterUI::updateCountCardsOnDeck(int deckCount) {
    countCardsOnDeck = deckCount;
    // Everything is hidden first because the view may now show a card with another limit, whose
    // other counter would otherwise stay visible.
    hideAllCardsCounters();
    const auto* view = cardInfoRef.get();
    // A view without card data falls back to the two-pip counter.
    const bool limitOne = view && view->cardDataInfo && view->cardDataInfo->deckLimit == 1;
    if (auto* counter = (limitOne ? editDeckMax1 : editDeckMax2).get())
        counter->updateCountCards(deckCount, countCards);
}

void CardCounterUI::hideAllCardsCounters() {
    for (auto* counter : {editDeckMax1.get(), editDeckMax2.get()})
        if (counter)
            counter->gameObject().setActive(false);
    if (auto* plate = normalBackground.get())
        plate->setActive(false);
}

void CardOnBookHighlight::light() {
    if (auto* h = highlight.get())
        h->SetFlat(CardHighlightColor::DEFAULT);
}

void CardOnBookHighlight::unlight() {
    if (auto* h = highlight.get())
        h->Hide(false);
}

void CardIsNewUI::setIsNew(bool on) {
    // The mark is fetched from the loader only when it is to be shown or already exists, so
    // switching it off on a card that never had one creates nothing.
    if (on || newFXLoader.created.get())
        if (auto* fx = newFXLoader.getObject()) {
            fx->setName("NewMark");
            fx->setActive(on);
        }
    isNew = on;
}

void CardIsNewUI::markAsView() {
    // Only a card still marked as new is reported as seen, so repeated clicks do not report it
    // again.
    if (!isNew)
        return;
    if (card)
        CardsManager::markCardAsSeen(*card);
    setIsNew(false);
}

void CardIsNewUI::start() {
    // The hook may be empty, so it is tested before being called. During a battle only this
    // component is destroyed; the card itself stays.
    if (auto& running = CollectionViewHooks::current().battleGameRunning; running && running()) {
        engine::Object::destroy(this);
        return;
    }
    startTask([this]() -> engine::Task {
        // Waiting for the end of the frame gives init time to set the card. If it is still
        // missing, the view's own card is used.
        co_await engine::endOfFrame();
        if (!card)
            if (const auto* view = getComponent<CardInfoRefs>())
                card = view->cardDataInfo;
        // Cards of soul rarity never get the mark, even when the manager counts them as new.
        setIsNew(card && CardsManager::isNewCard(*card) &&
                 enumFromName<CardRarity>(card->rarity) != CardRarity::SOUL_RARITY);
    });
}

void CardIsNewUI::onPointerClick(engine::PointerEventData&) {
    MenuManager* menus = MenuManager::Instance();
    // A click in any other view, or without a menu manager, leaves the card marked as new.
    if (menus && menus->getCurrentViewType() == ViewType::COLLECTION)
        markAsView();
}

}  // namespace qm
