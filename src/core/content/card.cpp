/*
 * Answers questions about a card definition: its texts, targets, realms, rarity, season and sort
 * order. Texts, the player's collection and the glory path are asked from CardServices on each
 * call, apart from a few values the card keeps: its keywords, its satinized text and its icon
 * name. clearTextCache drops the first two and resetIconName the third. cloneForBattle joins two
 * virtual steps, createClone for the object and cloneFromCard for its fields, so a card kind can
 * extend either one. Comparisons between seasons go through getSeasonOrder, where -1 stands for no
 * season.
 */
#include "core/content/card.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "core/content/ally.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/record_json.h"
#include "core/content/spell.h"
#include "core/services/logger.h"
#include "core/services/text_utils.h"

namespace qm {

QM_RECORD_DEFINE(Card)
namespace {

// Serves both as the icon name returned for a season and as the text that marks season icons
// within cardIcon.
constexpr std::string_view SEASON_ICON = "season";

}  // namespace

// Compares in passes, and a later pass counts only if the earlier ones tie. "apple" against
// "Banana" is settled by the first letter and gives -1; "Ab" against "ab" ties without case and
// gives 1, because lower case goes first.
int cultureCompare(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast is needed because passing a negative char to tolower is undefined, and bytes
        // above 127 can be negative.
        const int ca = lower(static_cast<unsigned char>(a[i]));
        const int cb = lower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // A name that is the start of another sorts first, as "Fire" before "Firefly". Past this point
    // the sizes are equal, so n covers both strings in full.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        const bool la = std::islower(static_cast<unsigned char>(a[i])) != 0;
        const bool lb = std::islower(static_cast<unsigned char>(b[i])) != 0;
        if (la != lb)
            return la ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::optional<std::string> Card::image() const {
    if (!_image)
        return std::nullopt;
    return TextUtils::replaceAll(*_image, ".jpg", ".png");
}

// Spells share one general text and ignore their own descriptionKey.
std::string Card::description() const {
    const auto& text = CardServices::text();
    if (cardType == CardType::SPELL)
        return text.getText("class_spell", {}, CardTextService::Replace);
    return text.getText(descriptionKey, {}, CardTextService::Replace);
}

std::string Card::abilityDescriptionLong() const {
    return CardServices::text().getText(abilityDescriptionLongKey, abilityDescriptionLongParam, 0);
}

std::string Card::abilityDescriptionLongStyleTooltip() const {
    return CardServices::text().getText(abilityDescriptionLongKey, abilityDescriptionLongParam,
                                        CardTextService::HighlightBlue | CardTextService::Icons);
}

std::shared_ptr<UserCardInfo> Card::userCard() const {
    return CardServices::collection().getUserCard(idString);
}

bool Card::AffiliatesTo(AffiliationObject) const {
    return true;
}

// A derived kind has to override this, or cloneForBattle would hand out a plain Card without that
// kind's fields and behaviour.
std::shared_ptr<Card> Card::createClone() const {
    return std::make_shared<Card>();
}

// Fields not listed here keep the values of a new card: a definition with deckLimit 5 yields a
// copy with the default 2. Lore spheres and the glory path are shared with the definition through
// their pointers, while the abilities are cloned, so a battle can change them without touching the
// definition.
void Card::cloneFromCard(const Card& card) {
    idString = card.idString;
    name = card.name;
    nameKey = card.nameKey;
    descriptionKey = card.descriptionKey;
    abilityDescriptionLongParam = card.abilityDescriptionLongParam;
    specification = card.specification;
    abilityDescriptionLongKey = card.abilityDescriptionLongKey;
    abilityDescriptionLongSatinized = card.abilityDescriptionLongSatinized;
    rarity = card.rarity;
    cardType = card.cardType;
    sound = card.sound;
    mana = card.mana;
    blood = card.blood;
    loreSphereNames = card.loreSphereNames;
    loreSpheres = card.loreSpheres;
    // Reading through image() stores the converted name: "wolf.jpg" becomes "wolf.png" in the
    // copy.
    setImage(card.image());
    gloryPath = card.gloryPath;
    dissolve = card.dissolve;
    selectOrder = card.selectOrder;
    abilities = Ability::cloneAbilitiesForBattle(card.abilities, card.name);
}

// Only the first ability decides; later ones are not asked. A card whose list is empty or starts
// with a null entry gets a logged warning and cannot be played onto any slot.
bool Card::firstAbilityTargetValid(const TargetSlotView& targetSlot, bool autoTarget,
                                   bool playerOwnedSlot, std::string_view kindWord) const {
    if (!abilities.empty() && abilities.front())
        return abilities.front()->isTargetValid(targetSlot, autoTarget, playerOwnedSlot);
    Logger::warn(this, "<color=red>Warning! " + std::string(kindWord) + " " + name +
                           " has 0 abilities!</color>");
    return false;
}

bool Card::isTargetValid(const TargetSlotView& targetSlot, bool playerOwnedSlot) const {
    return firstAbilityTargetValid(targetSlot, false, playerOwnedSlot, enumName(cardType));
}

std::shared_ptr<Card> Card::cloneForBattle() const {
    auto clone = createClone();
    clone->cloneFromCard(*this);
    return clone;
}

// A null argument fails the cast and gives false. The kind is not compared, so an ally and a spell
// with the same idString are equal.
bool Card::equals(const JsonObjectBase* other) const {
    const auto* card = dynamic_cast<const Card*>(other);
    return card != nullptr && card->idString == idString;
}

// Uses the same single field as equals, so equal cards have equal hashes; the two must change
// together.
std::size_t Card::hashCode() const {
    return std::hash<std::string>{}(idString);
}

std::string Card::toString() const {
    return name + " (" + idString + ")";
}

// Zero and negative limits mean the default of 2, so a limit of 0 does not ban a card from decks.
int Card::getDeckLimit() const {
    return deckLimit <= 0 ? DEFAULT_DECK_LIMIT : deckLimit;
}

int Card::getUserCount() const {
    return CardServices::collection().getUserCount(idString);
}

// Matches the realm's name, whereas belongsToRealms matches its idString. Null spheres and spheres
// without a realm are skipped.
bool Card::ContainsLore(std::string_view loreName) const {
    return std::any_of(loreSpheres.begin(), loreSpheres.end(), [&](const auto& sphere) {
        const auto realm = sphere ? sphere->loreRef() : nullptr;
        return realm && realm->name == loreName;
    });
}

// A null list and an empty list both match nothing.
bool Card::ContainsLores(const std::vector<std::string>* loreNames) const {
    if (!loreNames)
        return false;
    return std::any_of(loreSpheres.begin(), loreSpheres.end(), [&](const auto& sphere) {
        const auto realm = sphere ? sphere->loreRef() : nullptr;
        return realm &&
               std::find(loreNames->begin(), loreNames->end(), realm->name) != loreNames->end();
    });
}

bool Card::belongsToRealms(const std::vector<std::string>& realmIds) const {
    return std::any_of(loreSpheres.begin(), loreSpheres.end(), [&](const auto& sphere) {
        const auto realm = sphere ? sphere->loreRef() : nullptr;
        return realm &&
               std::find(realmIds.begin(), realmIds.end(), realm->idString) != realmIds.end();
    });
}

// Spells and champions count as having text whatever their abilities; other kinds need at least
// one ability that shows in the detail box.
bool Card::hasDescriptionText() const {
    if (cardType == CardType::SPELL || cardType == CardType::CHAMPION)
        return true;
    return std::any_of(abilities.begin(), abilities.end(),
                       [](const auto& a) { return a && a->showInDetailBox(); });
}

bool Card::hasConsume() const {
    return std::any_of(abilities.begin(), abilities.end(), [](const auto& a) {
        return a && a->getMainTime() == ExecutionTime::CONSUME;
    });
}

// Gives the same numbers as rarityToStarsAmount, but from the rarity's text, so a change to one
// belongs in both. Names not listed, ULTRA_RARE among them, give 0.
int Card::getRarityLevel() const {
    static const std::map<std::string, int, std::less<>> levels = {
        {"COMMON", 1},     {"UNCOMMON", 2},  {"SOUL_RARITY", 2},
        {"RARE", 3},       {"EPIC_RARE", 4}, {"DRAGON_HUNTER_RARITY", 4},
        {"LEGEND_RARE", 5}};
    const auto it = levels.find(rarity);
    return it == levels.end() ? 0 : it->second;
}

// Coarser than the level: UNCOMMON is level 2 but reads "Common". A rarity that is not listed
// gives an empty string.
std::string Card::getRarityName() const {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"COMMON", "Common"},    {"UNCOMMON", "Common"},           {"RARE", "Rare"},
        {"EPIC_RARE", "Epic"},   {"DRAGON_HUNTER_RARITY", "Epic"}, {"LEGEND_RARE", "Legendary"},
        {"SOUL_RARITY", "Basic"}};
    const auto it = names.find(rarity);
    return it == names.end() ? std::string() : it->second;
}

int Card::rarityToStarsAmount(CardRarity r) {
    switch (r) {
        case CardRarity::COMMON:
            return 1;
        case CardRarity::UNCOMMON:
            return 2;
        case CardRarity::RARE:
            return 3;
        case CardRarity::EPIC_RARE:
            return 4;
        case CardRarity::ULTRA_RARE:
            return 0;
        case CardRarity::LEGEND_RARE:
            return 5;
        case CardRarity::DRAGON_HUNTER_RARITY:
            return 4;
        case CardRarity::SOUL_RARITY:
            return 2;
        default:
            return 0;
    }
}

std::string Card::getRarityEquivalents() const {
    return rarity == "DRAGON_HUNTER_RARITY" ? "EPIC_RARE" : rarity;
}

// Looked up once and then kept, even if abilityDescriptionLongKey changes; clearTextCache forces a
// new lookup. The returned reference must not be used after that call.
const std::vector<std::string>& Card::getKeywords() {
    if (!cachedKeywords)
        cachedKeywords = CardServices::text().getKeywords(abilityDescriptionLongKey);
    return *cachedKeywords;
}

std::string Card::getSatinizedText() const {
    const auto& text = CardServices::text();
    return text.forceNoBreakNegativeNumber(text.getText(
        abilityDescriptionLongKey, abilityDescriptionLongParam,
        CardTextService::Bold | CardTextService::IconsNamesRarity | CardTextService::Icons));
}

// Rebuilds the text on every call, so the field is not used as a cache here. The reference points
// at the field itself, and its content changes with the next call or clear.
const std::string& Card::getAbilityDescriptionLongSatinize() {
    abilityDescriptionLongSatinized = getSatinizedText();
    return abilityDescriptionLongSatinized;
}

// The abilities keep calculated descriptions of their own, so they are cleared along with the
// card's texts.
void Card::clearTextCache() {
    cachedKeywords.reset();
    abilityDescriptionLongSatinized.clear();
    for (const auto& ability : abilities)
        if (ability)
            ability->clearCalculatedDescription();
}

// A card with its own effect keeps it; otherwise loreSphereNames "abyss" gives
// "realmDissolve_abyss".
std::string Card::getDissolveVFX() const {
    return dissolve.empty() ? "realmDissolve_" + loreSphereNames : dissolve;
}

int Card::getSeasonOrder() const {
    if (!gloryPath)
        return -1;
    // A season the glory path does not know counts as no season.
    return CardServices::gloryPath().seasonOrder(gloryPath->idString).value_or(-1);
}

// False when there is no current season. With current order 3, a card of order 4 is on a next
// season, and one of order 3 is on neither a next nor a previous one.
bool Card::isOnNextSeason() const {
    const auto current = CardServices::gloryPath().currentSeasonOrder();
    return current && getSeasonOrder() > *current;
}

// A card without a season has order -1, so it counts as previous whenever the current order is 0
// or more.
bool Card::isOnPreviousSeason() const {
    const auto current = CardServices::gloryPath().currentSeasonOrder();
    return current && getSeasonOrder() < *current;
}

// Asks the glory path about this season directly instead of comparing orders. A card without a
// season counts as started.
bool Card::isOnStaredSeason() const {
    if (!gloryPath)
        return true;
    return CardServices::gloryPath().hasSeasonStarted(gloryPath->idString);
}

// Exclusion comes first and hides even a card the player has. A card of a coming season that has
// not started is shown only if the player has obtained it.
bool Card::showOnCollection() const {
    if (excludeFromCollection)
        return false;
    if (!isOnNextSeason() || isOnStaredSeason())
        return true;
    return CardServices::collection().hasObtainedCard(*this);
}

// A kept name is returned before the season is looked at, so a settled icon stays until
// resetIconName.
std::optional<std::string> Card::getIconToShow() {
    if (cardIcon.empty())
        return std::nullopt;
    if (cardIconName)
        return cardIconName;
    const int order = getSeasonOrder();
    // Without a season the first icon is final, so it can be kept.
    if (order < 0) {
        cardIconName = cardIcon.front();
        return cardIconName;
    }
    // With no season started at server time, every season is still to come.
    const auto started = CardServices::gloryPath().serverStartedSeasonOrder();
    // This answer is not stored, because it changes with time: order 4 gives "season" while the
    // started order is 3 or 4, but a plain icon once it reaches 5. Storing it would freeze the
    // season icon.
    if (!started || order >= *started)
        return std::string(SEASON_ICON);
    const auto plain = std::find_if(cardIcon.begin(), cardIcon.end(), [](const std::string& icon) {
        return icon.find(SEASON_ICON) == std::string::npos;
    });
    // If all icons are season icons, the result is an empty string and not nullopt, and it is kept
    // like any other name.
    cardIconName = plain == cardIcon.end() ? std::string() : *plain;
    return cardIconName;
}

int Card::compareByManaAndName(const Card* x, const Card* y) {
    // Turns presence into 0 and absence into 1: a missing x with a present y gives 1 - 0 = 1, and
    // two missing cards give 0.
    if (!x || !y)
        return (x ? 0 : 1) - (y ? 0 : 1);
    if (x->mana != y->mana)
        return x->mana < y->mana ? -1 : 1;
    return cultureCompare(x->name, y->name);
}

void Card::sortByManaAndName(std::vector<std::shared_ptr<Card>>& cards) {
    // The stable sort leaves cards with equal mana and name in the order they came in. Null
    // entries are allowed and end up last.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return compareByManaAndName(a.get(), b.get()) < 0;
    });
}

// Only picks the kind: the object returned still has its default values, and none of the fields in
// j have been read into it.
std::unique_ptr<Card> JsonFactory<Card>::create(const Json& j) {
    if (!j.is_object())
        detail::throwWrongType("an object", j);
    const std::string* type = jsonString(j, "cardType");
    if (!type)
        return nullptr;
    if (*type == "CHAMPION")
        return std::make_unique<Champion>();
    if (*type == "ALLY")
        return std::make_unique<Ally>();
    if (*type == "SPELL")
        return std::make_unique<Spell>();
    return nullptr;
}

}  // namespace qm
