/*
 * Answers run-time questions about a cosmetic record: its kind, its champion, whether it can be
 * bought and whether the collection lists it. Purchase and visibility combine the record's own
 * fields with the offer, season and ownership services behind MetaServices. Those services are
 * asked again on every call by the idString of bundleOffer or gloryPath, so an answer can change
 * while the record stays the same. CosmeticReference, in contrast, keeps the cosmetic it finds.
 */
#include "core/content/cosmetic.h"

#include <stdexcept>

#include "core/content/champion.h"
#include "core/content/meta_services.h"
#include "core/content/monetization_pack.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user_services.h"

namespace qm {

QM_RECORD_DEFINE(Cosmetic)
QM_RECORD_DEFINE(Badge)
QM_RECORD_DEFINE(Consumable)
QM_RECORD_DEFINE(Resource)

Cosmetic::Cosmetic(std::string id, std::shared_ptr<CardReference> championReference)
    : champion(std::move(championReference)) {
    // Both fields are inherited, so they are assigned here; an initialiser list can name only
    // direct bases and own members.
    itemType = ItemType::Skin;
    idString = std::move(id);
}

std::string Cosmetic::unlockText() const {
    return TextManager::getText(unlockTextKey);
}

std::optional<std::string> Cosmetic::refId() const {
    if (!champion)
        return std::nullopt;
    return champion->id;
}

std::shared_ptr<Champion> Cosmetic::getChampion() const {
    return champion ? std::dynamic_pointer_cast<Champion>(champion->card()) : nullptr;
}

bool Cosmetic::isDefault() const {
    // A skin ignores defaultFavorite and the other types ignore image, so a card back without an
    // image is not a default unless it is flagged.
    return itemType == ItemType::Skin ? image.empty() : defaultFavorite;
}

Cosmetic::type Cosmetic::convertItemTypeToCosmetic(ItemType itemType) {
    switch (itemType) {
        case ItemType::CardBack:
            return type::CardBack;
        case ItemType::Skin:
            return type::Skin;
        case ItemType::Badge:
            return type::Badge;
        default:
            break;
    }
    throw std::invalid_argument("Requested value '" + std::string(enumName(itemType)) +
                                "' was not found.");
}

std::optional<Cosmetic::type> Cosmetic::getCosmeticType() const {
    try {
        return convertItemTypeToCosmetic(itemType);
    } catch (const std::invalid_argument& e) {
        Logger::error(this, "Cosmetic " + idString + " has no cosmetic item type: " + e.what());
        return std::nullopt;
    }
}

bool Cosmetic::isCosmeticType(type kind) const {
    // An item type without a kind gives nullopt, which equals no kind: the answer is false, and
    // the error line is still written.
    return getCosmeticType() == kind;
}

namespace {

std::shared_ptr<const MonetizationPack> bundleOfferOf(const JsonObjectBase& offer) {
    return MetaServices::offers().getMonetizationPack(offer.idString);
}

}  // namespace

bool Cosmetic::hasCompleteOffer() const {
    if (!bundleOffer)
        return false;
    const auto offer = bundleOfferOf(*bundleOffer);
    // An id without a pack counts as not complete, which keeps isEnablePurchase false for that
    // cosmetic.
    return offer && offer->hasEnded();
}

bool Cosmetic::isEnablePurchase() const {
    if (getMonetizations().empty())
        return false;
    if (gloryPath && !MetaServices::gloryPath().hasFinished(gloryPath->idString))
        return false;
    return !bundleOffer || hasCompleteOffer();
}

bool Cosmetic::showOnCollection() const {
    // The order matters: disable hides even an owned cosmetic, while ownership shows it whatever
    // its bundle or season says.
    if (disable)
        return false;
    if (MetaServices::cosmetics().hasCosmetic(*this))
        return true;
    if (bundleOffer) {
        const auto offer = bundleOfferOf(*bundleOffer);
        if (!offer) {
            Logger::error(this,
                          "Cosmetic " + name + " has a missing bundle " + bundleOffer->idString);
            return false;
        }
        if (!offer->hasStarted())
            return false;
    }
    // Only a next-season path waits for its start; any other path falls through to shown.
    if (gloryPath && MetaServices::gloryPath().isNextSeason(gloryPath->idString))
        return MetaServices::gloryPath().hasStarted(gloryPath->idString);
    return true;
}

std::shared_ptr<Cosmetic> CosmeticReference::cosmetic() const {
    // A failed lookup leaves the pointer null, so the next call tries again.
    if (!_cosmetic)
        _cosmetic = std::dynamic_pointer_cast<Cosmetic>(UserServices::items().getCosmetic(id));
    return _cosmetic;
}

QM_RECORD_LIST_DEFINE(Cosmetic);
QM_RECORD_LIST_DEFINE(Resource);

}  // namespace qm
