/*
 * Runs the reveal of an opened pack as a chain of tasks: startOpeningPack starts layOutCardBacks,
 * which makes the face-down backs, and fillCards gives them their cards once the session holds
 * OpenPackData. Whichever of layout and data comes last triggers the fill, from layOutCardBacks or
 * from update. Backs report their finished turns to onCardBackTurned, which moves the state on to
 * VIEWING_CARDS. Clicks, the back key and the next-pack button then end either in closeWithFlights
 * or directly in exitPopup.
 */
#include "market/packs/open_pack_popup.h"

#include <algorithm>

#include "collection/model/cards_manager.h"
#include "core/content/card.h"
#include "core/content/card_pack_definition.h"
#include "core/content/json_cards_manager.h"
#include "core/content/open_pack_data.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "market/market_hooks.h"
#include "market/packs/card_back_refs.h"
#include "market/packs/next_pack_button.h"
#include "market/packs/pack_card_break_ui.h"
#include "net/requests/collection_requests.h"
#include "shell/input_open_pack.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/ui_hooks.h"

namespace qm {

void OpenPackPopup::openCardPack(std::shared_ptr<CardPackDefinition> pack,
                                 engine::GameObject* imageSource) {
    if (!pack)
        return;
    engine::Ref<engine::GameObject> source(imageSource);
    if (MenuManager* manager = MenuManager::Instance()) {
        // The reveal starts in the callback, since the popup is there to receive its pack only
        // once the manager has opened the dialog.
        manager->goToDialog<OpenPackPopup>(ViewType::OPEN_PACK,
                                           [pack, source](OpenPackPopup* popup) {
                                               if (popup)
                                                   popup->startOpeningPack(pack, source.get());
                                           });
        return;
    }
    if (auto& open = UiHooks::current().goToDialog)
        open(static_cast<int>(ViewType::OPEN_PACK));
}

// Null outside the view manager; start and exitPopup then go through the UI hooks instead.
MenuController* OpenPackPopup::menuController() {
    return MenuManager::Instance() ? getComponent<MenuController>() : nullptr;
}

void OpenPackPopup::start() {
    if (auto* controller = menuController()) {
        controller->overrideBackButtonCallback([this] { onClickBack(); });
        return;
    }
    // Outside the menus (tools, tests) the back key still reaches the popup.
    if (auto& listen = UiHooks::current().registerKeyListener)
        listen(&gameObject(), engine::KeyCode::Escape, [this](engine::KeyCode) { onClickBack(); });
}

void OpenPackPopup::update() {
    // Covers data that arrives after the backs were laid out. laidOut_ holds the fill back until
    // the backs exist, and fillCards sets filled_ as it begins, so a later frame doesn't start a
    // second fill.
    if (laidOut_ && !filled_ && !filling_ && DataStore::session().ExistData<OpenPackData>()) {
        if (auto* loading = embeddedLoading.get())
            loading->setActive(false);
        startTask(fillCards());
    }
}

void OpenPackPopup::startOpeningPack(std::shared_ptr<CardPackDefinition> pack,
                                     engine::GameObject*) {
    if (!pack)
        return;
    if (pack->amountOfCards == 1 && scrollContentOneCard.get()) {
        if (auto* content = scrollContent.get())
            content->setActive(false);
        // From here on scrollContent is the one-card layout, so the backs, the tutorial widget and
        // any card without a back go there with no further test.
        scrollContent = scrollContentOneCard;
    }
    if (auto* content = scrollContent.get()) {
        content->setActive(true);
        if (auto& widget = MarketHooks::current().addTutorialWidget) {
            engine::GameObject* anchor = tutorialAnchor.get();
            widget(anchor ? anchor : content, kTutorialWidgetMajusCards, false);
        }
    }
    cardPack = pack;
    // No callback is passed: the button finds this popup by itself when it is clicked.
    if (auto* next = _nextPackButton.get())
        next->init(pack, {});
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        // Started as a task of its own and not awaited, so the entry second runs alongside the
        // laying out and filling instead of after them.
        startTask(layOutCardBacks());
        co_await engine::seconds(kEntrySeconds);
        if (auto* a = animator.get())
            a->setEnabled(false);
        if (auto* group = canvasGroup.get())
            group->alpha = 1.f;
    });
}

engine::Task OpenPackPopup::layOutCardBacks() {
    // Backs of an earlier layout are destroyed first, so laying out again doesn't leave two sets
    // in the row.
    for (auto& back : cardBacks)
        if (auto* b = back.get())
            engine::Object::destroy(&b->gameObject());
    cardBacks.clear();
    auto& instantiate = UiHooks::current().instantiateTemplate;
    // A missing pack or a negative amount gives 0 backs.
    const int amount = cardPack ? std::max(cardPack->amountOfCards, 0) : 0;
    for (int i = 0; i < amount && instantiate; ++i) {
        engine::GameObject* made = instantiate(cardBackTemplate, scrollContent.get());
        auto* back = made ? made->getComponent<CardBackRefs>() : nullptr;
        // One failed template ends the loop, since the next round would ask for the same template.
        // Cards beyond the backs already made are logged in fillCards.
        if (!back) {
            Logger::error("OpenPackPopup", "No card back template {0}", cardBackTemplate);
            break;
        }
        made->transform().setLocalRotationZ(0.f);
        cardBacks.emplace_back(back);
        back->showHidden([this](CardBackRefs* b) { onCardBackTurned(b); },
                         [this](CardBackRefs* b) { onCardBackWaitingToTurn(b); });
    }
    // Set even when no back could be made, so data that comes later is still processed by update.
    laidOut_ = true;
    if (DataStore::session().ExistData<OpenPackData>()) {
        if (auto* loading = embeddedLoading.get())
            loading->setActive(false);
        co_await fillCards();
    }
    co_await engine::endOfFrame();
}

engine::Task OpenPackPopup::fillCards() {
    filling_ = true;
    // Set before any waiting, so update sees the fill as done while this task is still running.
    filled_ = true;
    auto data = DataStore::session().GetData<OpenPackData>();
    const auto cards = data ? CardsManager::getCards(data->cards) : CardsManager::Cards{};
    const std::string packName = cardPack ? cardPack->name : std::string();
    // A back no card was sent for would stay face down, and the reveal would wait for it.
    if (cards.size() < cardBacks.size()) {
        Logger::warn("OpenPackPopup", "{0} of {1} cards sent for pack {2}", cards.size(),
                     cardBacks.size(), packName);
        // With 4 cards for 5 backs, the back at index 4 is destroyed and the list shrinks to 4, so
        // the all-turned and any-left checks no longer count it.
        for (std::size_t i = cards.size(); i < cardBacks.size(); ++i)
            if (auto* back = cardBacks[i].get())
                engine::Object::destroy(&back->gameObject());
        cardBacks.resize(cards.size());
    }
    // With no backs there is no turn to report, so the state starts at VIEWING_CARDS; otherwise a
    // background click would find nothing turnable and never close the popup.
    state = cardBacks.empty() ? OpenPackState::VIEWING_CARDS : OpenPackState::VIEWING_CARD_BACKS;
    CardFactory* factory = CardFactory::instance();
    const bool oneCard = cardPack && cardPack->amountOfCards == 1;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The card found by id in the card content is preferred; the entry from the pack data
        // stands in when the id isn't found there.
        std::shared_ptr<Card> card = JsonCardsManager::getAllyOrSpell(cards[i]->idString);
        if (!card)
            card = cards[i];
        CardBackRefs* back = i < cardBacks.size() ? cardBacks[i].get() : nullptr;
        // A card with no back is still shown, placed directly in the row, and is logged below.
        engine::GameObject* parent = back ? back->cardContainer.get() : scrollContent.get();
        CardInfoRefs* view =
            factory ? factory->instantiateCarBookNormal(card, parent, true) : nullptr;
        if (view)
            visibleCards.emplace_back(view);
        // A back is set up even if no view could be made, so it still has its card, rarity and
        // auto-break mark.
        if (back)
            back->setup(view ? &view->gameObject() : nullptr, card, oneCard,
                        data->isAutoBreak(card->idString));
        else
            Logger::error("", "Null card on pack:{0}", packName);
    }
    if (cards.empty())
        Logger::error("", "Null card on pack:{0}", packName);
    if (auto* holder = packAnimationParent.get(); holder && holder->children().empty())
        holder->setActive(false);
    // The backs come from the middle of the popup, where the pack burst (the world's origin
    // of a camera canvas; an overlay canvas has its origin in a corner).
    const engine::Vector3 from = transform().position();
    for (std::size_t i = 0; i < cardBacks.size(); ++i)
        if (auto* back = cardBacks[i].get()) {
            // The sibling index fixes the row order to the data order before the back flies in to
            // its place.
            back->transform().setSiblingIndex(static_cast<int>(i));
            back->showFrom(from);
        }
    filling_ = false;
    co_await engine::endOfFrame();
}

void OpenPackPopup::onCardBackTurned(CardBackRefs*) {
    // A back that no longer exists counts as turned, so it can't hold the state back.
    const bool all = std::all_of(cardBacks.begin(), cardBacks.end(), [](const auto& back) {
        return !back.get() || back->cardFinishedTurning;
    });
    if (all)
        state = OpenPackState::VIEWING_CARDS;
}

void OpenPackPopup::onCardBackWaitingToTurn(CardBackRefs*) {
    showLoading();
}

void OpenPackPopup::showLoading() {
    auto* loading = embeddedLoading.get();
    // Shown only while the data is missing; once it arrives, update hides the indicator and starts
    // the fill.
    if (loading && !loading->activeSelf() && !DataStore::session().ExistData<OpenPackData>())
        loading->setActive(true);
}

// Turns the backs not yet turned and returns whether at least one turn began. Sounds are held to
// one: with rarity levels 2, 4, 4 the second back plays, since a later equal level doesn't replace
// it, and backs all at level 0 play none.
bool OpenPackPopup::turnAllcards() {
    CardBackRefs* rarest = nullptr;
    int highest = 0;
    bool flipped = false;
    for (auto& ref : cardBacks) {
        CardBackRefs* back = ref.get();
        if (!back || back->isCardTurned)
            continue;
        if (back->rarityLevel > highest) {
            highest = back->rarityLevel;
            rarest = back;
        }
        back->flipCard();
        // isCardTurned is read again after flipCard because a back may refuse to turn, for
        // instance while it has no card yet.
        flipped = flipped || back->isCardTurned;
    }
    if (rarest)
        rarest->playAudioFlip();
    return flipped;
}

bool OpenPackPopup::turnCardsFromNext() {
    // Input goes off even when nothing is left to turn, so neither the back key nor an unforced
    // close can cut in before the next pack.
    _enableInput = false;
    const bool left = std::any_of(cardBacks.begin(), cardBacks.end(), [](const auto& back) {
        return back.get() && !back->isCardTurned;
    });
    if (!left)
        return false;
    turnAllcards();
    // True means that cards were left when the button was clicked; the caller then waits for them
    // to be seen.
    return true;
}

void OpenPackPopup::onClickBackground() {
    // The click that turned a single back also reaches the background; without this test it would
    // turn all the others too.
    if (InputOpenPack::overCardOnLastClick) {
        InputOpenPack::overCardOnLastClick = false;
        return;
    }
    if (state == OpenPackState::VIEWING_CARD_BACKS) {
        const bool turnable = std::any_of(cardBacks.begin(), cardBacks.end(),
                                          [](const auto& b) { return b.get() && b->canTurn(); });
        // While the last backs are still turning the state is VIEWING_CARD_BACKS but none can
        // turn, so the click does nothing and can't close the popup early.
        if (!turnable)
            return;
        if (!turnAllcards() && state == OpenPackState::VIEWING_CARDS)
            onClickedClose({}, false);
        return;
    }
    onClickedClose({}, false);
}

void OpenPackPopup::onClickBack() {
    if (!_enableInput)
        return;
    turnCardsOnClick();
}

bool OpenPackPopup::isTopPopup() const {
    MenuManager* manager = MenuManager::Instance();
    // Having no manager, or a manager with no top popup, also counts as being on top.
    return !manager || manager->getTopPopup() == &gameObject() || !manager->getTopPopup();
}

void OpenPackPopup::turnCardsOnClick() {
    if (!isTopPopup()) {
        // isTopPopup returned false, so both the manager and its top popup exist here. The back
        // key closes that popup and leaves the reveal as it is.
        MenuManager::Instance()->startExitingDialog(MenuManager::Instance()->getTopPopup());
        return;
    }
    // isCardTurned is set as a turn begins, so a second press during the turn finds nothing left
    // and exits at once.
    const bool left = std::any_of(cardBacks.begin(), cardBacks.end(), [](const auto& back) {
        return back.get() && !back->isCardTurned;
    });
    if (left)
        turnAllcards();
    else
        exitPopup({});
}

void OpenPackPopup::onClickedClose(std::function<void()> onFinishClose, bool force) {
    // The next-pack button forces the close, having already switched input off through
    // turnCardsFromNext.
    if (!force) {
        auto& keeps = MarketHooks::current().tutorialKeepsOpenPack;
        if ((keeps && keeps()) || !_enableInput)
            return;
    }
    if (auto* next = _nextPackButton.get())
        next->gameObject().setActive(false);
    // Switched off before the task starts, so a second click during the flights returns above and
    // the essence isn't flown twice.
    _enableInput = false;
    startTask(closeWithFlights(std::move(onFinishClose)));
}

engine::Task OpenPackPopup::closeWithFlights(std::function<void()> onFinishClose) {
    for (std::size_t i = 0; i < cardBacks.size(); ++i) {
        CardBackRefs* back = cardBacks[i].get();
        PackCardBreakUI* part = back ? back->packCardBreak.get() : nullptr;
        // Flights go one after another in row order. Two flying cards close the popup 0.2 + 0.2 +
        // 1 = 1.4 s after the click; backs with nothing to fly add no wait.
        if (part && part->flyToHeader())
            co_await engine::seconds(kAfterFlight);
    }
    co_await engine::seconds(kAfterAllFlights);
    // Runs after the exit, the tutorial first, so it learns of the close before onFinishClose can
    // open another pack. The back key passes no callback and so skips both.
    exitPopup([onFinishClose = std::move(onFinishClose)] {
        if (auto& tutorial = MarketHooks::current().tutorialPackEvent)
            tutorial("onCloseOpenPack");
        if (onFinishClose)
            onFinishClose();
    });
}

void OpenPackPopup::exitPopup(std::function<void()> onExited) {
    if (auto* controller = menuController()) {
        controller->onExit(std::move(onExited));
        return;
    }
    if (auto& exit = UiHooks::current().exitScreen)
        exit(&gameObject());
    // The exit hook takes no callback, so it is run here straight after the hook.
    if (onExited)
        onExited();
}

bool OpenPackPopup::hasLegendaryCard() const {
    return std::any_of(cardBacks.begin(), cardBacks.end(),
                       [](const auto& back) { return back.get() && back->rarityLevel == 5; });
}

bool OpenPackPopup::hasToAutoBreak() const {
    // One back that has finished turning, is gone or isn't to be broken makes this false. An empty
    // list gives true, but then turnCardsFromNext finds nothing left and the next-pack button
    // doesn't wait.
    return std::all_of(cardBacks.begin(), cardBacks.end(), [](const auto& back) {
        return back.get() && back->toAutoBreak && !back->cardFinishedTurning;
    });
}

void OpenPackPopup::markAsSeenCards() {
    for (const auto& back : cardBacks)
        if (back.get() && back->markedAsNew)
            MarkCardSeenService::sendMarkAsSeen(back->referenceIdCard);
}

}  // namespace qm
