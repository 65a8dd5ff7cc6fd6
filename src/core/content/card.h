#pragma once
// The definition of one card as the content delivers it, and the base of every card kind.
// Definitions are shared and read-only (apart from their caches); a battle works on the copy
// that cloneForBattle makes, whose abilities are new objects.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ability.h"
#include "core/content/item.h"
#include "core/content/lore.h"
#include "core/content/target.h"

namespace qm {

class UserCardInfo;

QM_ENUM(CardType, SPELL = 0, ALLY = 1, CHAMPION = 2, EQUIPMENT = 3, RELIC = 4)
QM_ENUM(CardRarity, COMMON = 0, UNCOMMON = 1, RARE = 2, EPIC_RARE = 3, ULTRA_RARE = 4,
        LEGEND_RARE = 5, DRAGON_HUNTER_RARITY = 6, SOUL_RARITY = 7, SPELL_RARITY = 8)

class Card : public Item {
    QM_RECORD(Card)
  public:
    static constexpr int DEFAULT_DECK_LIMIT = 2;

    AbilityList abilities;
    std::string specification;
    std::string abilityDescriptionLongKey;
    std::vector<std::string> abilityDescriptionLongParam;
    std::string abilityDescriptionLongSatinized;
    std::string rarity;  // a CardRarity member name
    CardType cardType = CardType::ALLY;
    std::string sound;
    std::string dissolve;
    std::map<std::string, int> craftingCost;
    std::map<std::string, int> breakReward;
    bool skipForge = false;
    bool excludeFromCollection = false;
    bool skipConjure = false;
    int mana = 0;
    int blood = 0;
    int deckLimit = DEFAULT_DECK_LIMIT;
    bool skipBreak = false;
    std::string loreSphereNames;
    std::vector<std::string> cardIcon;
    std::shared_ptr<JsonObjectBase> gloryPath;
    std::shared_ptr<JsonObjectBase> bundleOffer;
    int selectOrder = 0;
    std::vector<std::shared_ptr<LoreSphere>> loreSpheres;

    // Image name with every ".jpg" read as ".png"; nullopt when the card has none.
    std::optional<std::string> image() const;
    void setImage(std::optional<std::string> value) { _image = std::move(value); }

    std::string description() const override;
    std::string abilityDescriptionLong() const;
    std::string abilityDescriptionLongStyleTooltip() const;
    std::shared_ptr<UserCardInfo> userCard() const;

    // Whether the card counts as the object kind in card filters.
    virtual bool AffiliatesTo(AffiliationObject obj) const;
    // A new, empty card of the same kind.
    virtual std::shared_ptr<Card> createClone() const;
    // Copies the definition's battle fields from `card` into this object.
    virtual void cloneFromCard(const Card& card);
    // Whether the card may be played onto the battle slot.
    virtual bool isTargetValid(const TargetSlotView& targetSlot, bool playerOwnedSlot) const;

    std::shared_ptr<Card> cloneForBattle() const;

    // Same card: the other object is a card with the same idString.
    bool equals(const JsonObjectBase* other) const;
    std::size_t hashCode() const;
    std::string toString() const;

    int getDeckLimit() const;
    int getUserCount() const;
    const std::string& getLoreName() const { return loreSphereNames; }
    bool ContainsLore(std::string_view loreName) const;
    bool ContainsLores(const std::vector<std::string>* loreNames) const;
    bool belongsToRealms(const std::vector<std::string>& realmIds) const;
    bool hasDescriptionText() const;
    bool hasConsume() const;

    int getRarityLevel() const;
    std::string getRarityName() const;
    static int rarityToStarsAmount(CardRarity rarity);
    std::string getRarityEquivalents() const;

    const std::vector<std::string>& getKeywords();
    std::string getSatinizedText() const;
    const std::string& getAbilityDescriptionLongSatinize();
    void clearSatinizedText() { abilityDescriptionLongSatinized.clear(); }
    void clearTextCache();

    std::string getDissolveVFX() const;
    int getSeasonOrder() const;
    bool isOnNextSeason() const;
    bool isOnPreviousSeason() const;
    bool isOnStaredSeason() const;
    bool showOnCollection() const;
    // The icon to show on the card; nullopt for none. "season" marks a current or coming season.
    std::optional<std::string> getIconToShow();
    void resetIconName() { cardIconName.reset(); }

    // English-culture order of names: letters without case first, then lower case before upper
    // case, then bytes; <0, 0, >0.
    static int cultureCompare(std::string_view a, std::string_view b);
    // <0, 0, >0; a missing card sorts after a present one, then mana, then name.
    static int compareByManaAndName(const Card* x, const Card* y);
    static void sortByManaAndName(std::vector<std::shared_ptr<Card>>& cards);

    template <class V>
    void fields(V& v) {
        v("abilities", abilities);
        v("specification", specification);
        v("abilityDescriptionLongKey", abilityDescriptionLongKey);
        v("abilityDescriptionLongParam", abilityDescriptionLongParam);
        v("abilityDescriptionLongSatinized", abilityDescriptionLongSatinized);
        v("rarity", rarity);
        v("cardType", cardType);
        v("sound", sound);
        v("dissolve", dissolve);
        v("craftingCost", craftingCost);
        v("breakReward", breakReward);
        v("skipForge", skipForge);
        v("excludeFromCollection", excludeFromCollection);
        v("skipConjure", skipConjure);
        v("mana", mana);
        v("blood", blood);
        v("deckLimit", deckLimit);
        v("skipBreak", skipBreak);
        v("loreSphereNames", loreSphereNames);
        v("cardIcon", cardIcon);
        v("gloryPath", gloryPath);
        v("bundleOffer", bundleOffer);
        v("selectOrder", selectOrder);
        v("cardIconName", cardIconName);
        v("_image", _image);
        v("loreSpheres", loreSpheres);
        v("cachedKeywords", cachedKeywords);
        v.property(
            "image", [this] { return image(); },
            [this](std::optional<std::string> s) { setImage(std::move(s)); });
        Item::fields(v);
    }

  protected:
    // The first-ability test shared by the kinds; `kindWord` names the kind in the warning.
    bool firstAbilityTargetValid(const TargetSlotView& targetSlot, bool autoTarget,
                                 bool playerOwnedSlot, std::string_view kindWord) const;

  private:
    std::optional<std::string> cardIconName;
    std::optional<std::string> _image;
    std::optional<std::vector<std::string>> cachedKeywords;
};

// A Card-typed value becomes a champion, ally or spell by its exact "cardType"; anything else
// (EQUIPMENT, RELIC, lower case, absent) is null.
template <>
struct JsonFactory<Card> {
    static std::unique_ptr<Card> create(const Json& j);
};

// Battle copies share card definitions: a battle never changes one in place (only its caches).
// Its abilities, which some rules do change, are marked as shared.
template <class E>
requires std::is_base_of_v<Card, E>
struct SharedInCopies<E> {
    static void share(const E& card) {
        for (const auto& ability : card.abilities)
            if (ability)
                ability->markShared();
    }
};

}  // namespace qm
