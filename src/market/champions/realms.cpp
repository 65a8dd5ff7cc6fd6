/*
 * Handles the choice of a champion's third realm, along with an info dialog about realms.
 * ChoseRealmController passes the user's champion and itself to each realm item in its list; an
 * item resolves its realm from its object's name and reports clicks back to the controller. The
 * controller then notifies its caller and closes. Price and gold checks read the unlock list and
 * the session's resources afresh on each call.
 */
#include "market/champions/realms.h"

#include <algorithm>
#include <cmath>

#include "core/content/app_config.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/content/lore.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/user_prefs.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/close_screen.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "Realms";

}  // namespace

void RealmsInfoController::start() {
    const auto champion = ChampionsManager::getChampion(kChampion);
    if (!champion) {
        Logger::error(kPrefix, "RealmsInfoController: no champion {0}", std::string(kChampion));
        return;
    }
    if (auto* frame = _championFrame.get())
        frame->init(champion, false, {}, nullptr);
}

// The callback is a static function, so it needs nothing from the dialog that is closing.
void RealmsInfoController::onClickClose() { closeScreen(gameObject(), &onFinishExitDialog); }

void RealmsInfoController::onFinishExitDialog() {
    if (auto& action = UiHooks::current().onUIAction)
        action();
}

void ChoseRealmController::init(
    std::shared_ptr<UserChampion> userChampion,
    std::function<void(const std::string&, const std::string&)> notifyOnSelectedChampion) {
    // Stored before the list check, so notifySelectedRealm still works when no list is wired.
    _userChampion = std::move(userChampion);
    notifySelected = std::move(notifyOnSelectedChampion);
    auto* parent = _realms.get();
    if (!parent)
        return;
    for (auto* child : parent->children())
        if (auto* realm = child->getComponent<RealmUI>())
            realm->init(_userChampion, this);
}

// Silent without a callback or a user champion. A record without a champion reference still
// notifies, with an empty id.
void ChoseRealmController::notifySelectedRealm(const std::string& realm) {
    if (notifySelected && _userChampion)
        notifySelected(_userChampion->championReference ? _userChampion->championReference->id : "",
                       realm);
}

void ChoseRealmController::selectedRealm(const Lore& lore) {
    // The realm is reported by name, not by id, and before the screen starts to close.
    notifySelectedRealm(lore.getName());
    exit();
}

// Prepares the confirmation question only; no gold is taken here. The text is written only when a
// realm is given and the gold covers the price.
void ChoseRealmController::purchaseRealm(std::shared_ptr<Lore> lore) {
    _lore = std::move(lore);
    if (!_lore || !canPurchaseLore())
        return;
    const auto champion = _userChampion ? _userChampion->champion() : nullptr;
    confirmationText = TextManager::getText(
        "message_buy_realm_body",
        FormatArgs{_lore->nameTranslate(), champion ? TextManager::getText(champion->nameKey) : ""});
}

// Takes the first unlock that has the price key and a cost. A list that fails to load is logged
// and gives 0, as does a list without such an entry.
int ChoseRealmController::getGoldCostRealm() {
    std::shared_ptr<JsonList<Unlock>> unlocks;
    try {
        unlocks = JsonTools::getList<Unlock>();
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "getGoldCostRealm", e);
    }
    if (unlocks)
        for (const auto& unlock : *unlocks)
            if (unlock && unlock->key == kPriceKey && unlock->cost) {
                const double price = unlock->cost->price;
                // The range is checked before the cast, because converting a double that does not
                // fit an int is undefined. Fractions are dropped, so 249.9 becomes 249.
                if (!std::isfinite(price) || price < 0 || price > 2147483647.0)
                    return 0;
                return static_cast<int>(std::trunc(price));
            }
    return 0;
}

bool ChoseRealmController::canPurchaseLore() const {
    const auto resources = DataStore::session().GetData<UserResources>();
    // Exact gold is enough: 500 gold pays a price of 500. Without resources in the session the
    // answer is false.
    return resources && resources->getGold() >= getGoldCostRealm();
}

void ChoseRealmController::goToStore() {
    if (auto& open = BuyingHooks::current().goToDialog)
        open(ViewType::MARKET_COINS, {});
    // The full price is stored, not the amount the user is short of.
    UserPrefs::SetInt("suggest", getGoldCostRealm());
    UserPrefs::SetString("suggestType", "GOLD");
}

void ChoseRealmController::exit() { closeScreen(gameObject(), {}); }

bool RealmUI::isStandarLore(const UserChampion& champion, const std::string& nameLore) {
    const auto names = champion.getStandardLoreNames();
    return std::find(names.begin(), names.end(), nameLore) != names.end();
}

bool RealmUI::championHasLore(const UserChampion& champion, const std::string& nameLore) {
    // Replaces the item's stored realm as a side effect, and a name that matches nothing leaves it
    // null.
    _lore = JsonCardsManager::getLoreByName(nameLore);
    return _lore && champion.hasLore(_lore->idString);
}

void RealmUI::init(std::shared_ptr<UserChampion> champion, ChoseRealmController* controller) {
    _userChampion = std::move(champion);
    _realmController = controller;
    // The object's name is the key, so renaming a realm item in the layout breaks its lookup.
    const std::string& name = gameObject().name();
    // Realms the champion has as standard cannot be picked as the third, so their items are
    // hidden. This may be reversed by a later init with another champion.
    if (!_userChampion || isStandarLore(*_userChampion, name)) {
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    _lore = JsonCardsManager::getLoreByName(name);
    // The item stays visible, but onClickRealm ignores clicks while there is no realm.
    if (!_lore)
        Logger::error(kPrefix, "RealmUI: no realm named {0}", name);
    if (auto* lock = _lock.get())
        lock->setActive(false);
    setButtonHandlers();
}

void RealmUI::setButtonHandlers() {
    auto* b = gameObject().getComponent<engine::Button>();
    if (!b)
        return;
    // A negative id means no listener yet. Without this removal, each further init would add
    // another listener and one click would select several times.
    if (listener_ >= 0)
        b->onClick.removeListener(listener_);
    listener_ = b->onClick.addListener([ref = engine::Ref<RealmUI>(this)] {
        if (auto* self = ref.get())
            self->onClickRealm();
    });
}

void RealmUI::onClickRealm() {
    // The controller is held by reference and may be gone by the time of the click.
    auto* controller = _realmController.get();
    if (controller && _lore)
        controller->selectedFreeRealm(*_lore);
}

// Only stores the champion, the edit flag and the callback and shows the button; the callback is
// not run here.
void SelectThirdLoreButton::setup(std::shared_ptr<UserChampion> champion, bool canEdit,
                                  std::function<void(const UserChampion&)> callback) {
    userChampion = std::move(champion);
    canEditDeck = canEdit;
    onSelectRealmSuccess = std::move(callback);
    gameObject().setActive(true);
}

void SelectThirdLoreButton::ascensionEditDeck() {
    if (auto& open = BuyingHooks::current().goToDialog)
        open(ViewType::COLLECTION, {});
}

}  // namespace qm
