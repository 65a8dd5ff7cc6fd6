/*
 * Lists the experience elixirs and carries one use from the press to the end of the bar's
 * animation. _state guards that path: onClickItem moves it from Idle to waiting, the server's
 * reply to the animation, and the bar's callback back to Idle. The entries call back into the
 * panel on a press, and the panel refreshes their counts when the inventory notification arrives.
 */
#include "market/buying/elixir_panel_ui.h"

#include "core/content/item.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user_champion.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/elixir_item_ui.h"
#include "market/champions_manager.h"
#include "market/items_manager.h"
#include "market/market_hooks.h"
#include "ui/anim_fade_ui.h"

namespace qm {

namespace {

using Event = ObserverCallback<const std::any&>;
constexpr const char* kPrefix = "ElixirPanelUI";

}  // namespace

// Each call selects the champion and resets the state to Idle, which also frees a panel left
// waiting. The entries don't depend on the champion, so they are made on the first call only.
void ElixirPanelUI::init(const std::string& idChampion) {
    _idSelectedChampion = idChampion;
    _state = State::Idle;
    if (auto& ascension = BuyingHooks::current().ascensionInit)
        ascension(&gameObject(), idChampion);
    if (!_init) {
        engine::GameObject* parent = _content.get() ? _content.get() : &gameObject();
        for (const auto& elixir : ItemsManager::getItems(ItemType::ElixirXP)) {
            engine::GameObject* made = engine::Engine::current().instantiate(entryTemplate, parent);
            auto* entry = made ? made->getComponent<ElixirItemUI>() : nullptr;
            if (!entry) {
                Logger::error(kPrefix, "init: the entry template {0} has no elixir entry",
                              entryTemplate);
                break;
            }
            made->setActive(true);
            entry->init(elixir, this);
            _items.emplace_back(entry);
        }
        _init = true;
    }
    if (NotificationManager* bus = NotificationManager::Instance()) {
        const auto callback = Event::bind<&ElixirPanelUI::updatedInventory>(this);
        // Removing first keeps a single registration over repeated calls. It works because a
        // callback bound again to the same method and object matches the earlier one.
        bus->removeObserver(NotificationManager::UPDATE_INVENTORY, callback);
        bus->addObserver(NotificationManager::UPDATE_INVENTORY, callback);
    }
}

void ElixirPanelUI::updatedInventory(const std::any&) {
    for (auto& entry : _items)
        if (auto* e = entry.get())
            e->updateCount();
}

// With a fade component, hiding only starts the fade and the object is still active on return;
// without one it is switched off here.
void ElixirPanelUI::show(bool on) {
    if (_state != State::Idle)
        return;
    if (on) {
        gameObject().setActive(true);
        return;
    }
    if (auto* fade = gameObject().getComponent<AnimFadeOutUI>())
        fade->startFadeOut();
    else
        gameObject().setActive(false);
}

// A champion the user doesn't have counts as not maxed.
bool ElixirPanelUI::isMaxLevelChampion() const {
    const auto champion = ChampionsManager::getUserChampion(_idSelectedChampion);
    return champion && champion->isMaxLevel();
}

// Both refusals come before anything is changed, so they leave the state and selectedItem as they
// were. The count is read from ItemsManager again, not from the entry's _amount, which changes
// only with updateCount.
void ElixirPanelUI::onClickItem(ElixirItemUI& entry) {
    if (isMaxLevelChampion()) {
        if (auto& toast = BuyingHooks::current().showToastById)
            toast("toast_elixir_champion_maxed_level");
        return;
    }
    if (!entry.item || ItemsManager::getItemsConsumableOwnsCount(entry.item->idString) <= 0) {
        Logger::error(kPrefix, "onClickItem: the user has no {0}",
                      entry.item ? entry.item->idString : std::string("item"));
        return;
    }
    selectedItem = &entry;
    if (auto& loading = MarketHooks::current().createLoadingPopup)
        loading("");
    // Set before the call: if the reply ran inside useItem, setting it afterwards would overwrite
    // the animation state.
    _state = State::ElixirXpWaitServer;
    ItemsManager::useItem(entry.item, _idSelectedChampion,
                          [ref = engine::Ref<ElixirPanelUI>(this)] {
                              if (auto* panel = ref.get())
                                  panel->onSuccess();
                              else
                                  Logger::error(kPrefix, "useItem: the reply came after the panel");
                          });
}

// The loading popup closes before input is blocked, and the block lasts until the task below has
// started the bar. Without a selected entry the flight is skipped, but the bar still follows.
void ElixirPanelUI::onSuccess() {
    auto& hooks = BuyingHooks::current();
    if (auto& close = MarketHooks::current().removeLoadingPopup)
        close();
    if (hooks.setBlockInputLayer)
        hooks.setBlockInputLayer(true);
    _state = State::ElixirXpAnim;
    engine::GameObject* icon = hooks.ascensionIcon ? hooks.ascensionIcon(&gameObject()) : nullptr;
    if (auto* entry = selectedItem.get())
        entry->playUseVFXDelay(icon, FLY_SECONDS);
    startTask([this]() -> engine::Task {
        // Counted from the reply, not from the landing: with the effect ready at once, the 0.7 s
        // flight is over about 1.6 s before the bar starts at 2.3 s.
        co_await engine::seconds(BAR_DELAY);
        NotificationManager::post(NotificationManager::USED_ELIXIR);
        auto& h = BuyingHooks::current();
        if (h.ascensionShowBarIncreaseXP)
            h.ascensionShowBarIncreaseXP(&gameObject(), [ref = engine::Ref<ElixirPanelUI>(this)] {
                // The bar may end within the hook call itself, in which case the panel is Idle
                // before input is released.
                if (auto* panel = ref.get())
                    panel->onFinishElixirXpAnim();
            });
        if (h.setBlockInputLayer)
            h.setBlockInputLayer(false);
    });
}

void ElixirPanelUI::onClick() {
    if (auto& click = BuyingHooks::current().ascensionOnClick)
        click(&gameObject());
}

// The entry's Ref stays in _items; updatedInventory passes over those that have become empty.
void ElixirPanelUI::removeItem(ElixirItemUI& entry) {
    engine::Object::destroy(&entry.gameObject());
}

void ElixirPanelUI::onDestroy() {
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::UPDATE_INVENTORY,
                            Event::bind<&ElixirPanelUI::updatedInventory>(this));
}

}  // namespace qm
