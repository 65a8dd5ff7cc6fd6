#include "core/content/card.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>

#include "core/content/ally.h"
#include "core/content/card_test_support.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/lore.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using testing::ContentTest;

template <class T>
std::shared_ptr<T> read(const std::string& text) {
    // Reading through a shared_ptr lets one helper serve each record kind, and for a Card pointer
    // the mapping picks the class itself.
    return fromJsonText<std::shared_ptr<T>>(text);
}

// The area is SINGLE, not SECONDARY_TARGET. That suits a spell, but an Ally holding only this
// ability has nothing to be played by, which the warning test relies on.
const char* kEnemyAllyAbility =
    R"({"name": "Bolt", "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "SINGLE"}})";

TEST(CardRecord, AbsentKeysKeepDefaultsAndChampionManaIsItsOwn) {
    // With an empty object, the values checked here can come only from the defaults.
    const auto ally = read<Ally>("{}");
    EXPECT_EQ(ally->cardType, CardType::ALLY);
    EXPECT_EQ(ally->deckLimit, 2);
    EXPECT_TRUE(ally->abilities.empty());
    EXPECT_TRUE(ally->buyable);
    EXPECT_EQ(ally->MaxOwn(), -1);

    struct Case {
        int deckLimit;
        int expected;
    };
    // Zero and negative limits read as 2, the default; positive ones pass unchanged.
    for (const Case c : {Case{0, 2}, Case{-3, 2}, Case{1, 1}, Case{4, 4}}) {
        const auto card = read<Ally>(R"({"deckLimit": )" + std::to_string(c.deckLimit) + "}");
        EXPECT_EQ(card->getDeckLimit(), c.expected) << c.deckLimit;
    }

    const auto champion =
        read<Champion>(R"({"mana": 3, "strength": 2, "health": 30, "cardType": "CHAMPION"})");
    EXPECT_EQ(champion->mana, 3);
    // Champion declares its own mana, which hides the one in Card. The cast reaches the base
    // field, which the JSON key must leave at 0.
    EXPECT_EQ(static_cast<const Card&>(*champion).mana, 0);
    EXPECT_EQ(champion->strength, 2);
    EXPECT_EQ(champion->health, 30);
    // Written back, "mana" is the champion's own value.
    EXPECT_EQ(toJson(*champion)["mana"], 3);
}

TEST(CardRecord, CardTypedValuesFollowTheExactCardType) {
    // The class is chosen by the exact text of cardType, so the lower-case "ally" does not match.
    const auto cards = fromJsonText<std::vector<std::shared_ptr<Card>>>(
        R"([{"cardType": "CHAMPION", "mana": 4}, {"cardType": "ALLY", "strength": 2}, {"cardType": "SPELL"},
            {"cardType": "RELIC"}, {"cardType": "EQUIPMENT"}, {"cardType": "ally"}, {"name": "no type"}])");
    ASSERT_EQ(cards.size(), 7u);
    ASSERT_TRUE(std::dynamic_pointer_cast<Champion>(cards[0]));
    EXPECT_EQ(std::dynamic_pointer_cast<Champion>(cards[0])->mana, 4);
    ASSERT_TRUE(std::dynamic_pointer_cast<Ally>(cards[1]));
    EXPECT_EQ(std::dynamic_pointer_cast<Ally>(cards[1])->strength, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<Spell>(cards[2]));
    // Entries 3 to 6 (RELIC, EQUIPMENT, "ally" and no type) read as null but keep their places,
    // which is why the size is still 7.
    for (std::size_t i = 3; i < cards.size(); ++i)
        EXPECT_EQ(cards[i], nullptr) << i;

    // A bare string is not an object, so it throws instead of reading as null.
    EXPECT_THROW(fromJsonText<std::shared_ptr<Card>>(R"("CHAMPION")"), JsonMappingError);
}

TEST(CardRecord, RarityTables) {
    struct Case {
        const char* rarity;
        int level;
        const char* word;
        const char* equivalent;
    };
    // A rarity without a level gives 0 and an empty word, and ULTRA_RARE and the lower-case "rare"
    // are among them. The equivalent is the rarity itself except for DRAGON_HUNTER_RARITY, which
    // maps to EPIC_RARE.
    const Case cases[] = {
        {"COMMON", 1, "Common", "COMMON"},
        {"UNCOMMON", 2, "Common", "UNCOMMON"},
        {"SOUL_RARITY", 2, "Basic", "SOUL_RARITY"},
        {"RARE", 3, "Rare", "RARE"},
        {"EPIC_RARE", 4, "Epic", "EPIC_RARE"},
        {"DRAGON_HUNTER_RARITY", 4, "Epic", "EPIC_RARE"},
        {"LEGEND_RARE", 5, "Legendary", "LEGEND_RARE"},
        {"ULTRA_RARE", 0, "", "ULTRA_RARE"},
        {"rare", 0, "", "rare"},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        Card card;
        card.rarity = c.rarity;
        EXPECT_EQ(card.getRarityLevel(), c.level) << c.rarity;
        EXPECT_EQ(card.getRarityName(), c.word) << c.rarity;
        EXPECT_EQ(card.getRarityEquivalents(), c.equivalent) << c.rarity;
    }
    // The enum table has to agree with the level table above for the rarities they share, such as
    // 4 for DRAGON_HUNTER_RARITY in both.
    const std::pair<CardRarity, int> stars[] = {
        {CardRarity::COMMON, 1},
        {CardRarity::UNCOMMON, 2},
        {CardRarity::RARE, 3},
        {CardRarity::EPIC_RARE, 4},
        {CardRarity::ULTRA_RARE, 0},
        {CardRarity::LEGEND_RARE, 5},
        {CardRarity::DRAGON_HUNTER_RARITY, 4},
        {CardRarity::SOUL_RARITY, 2},
        {CardRarity::SPELL_RARITY, 0},
    };
    for (const auto& [rarity, amount] : stars)
        EXPECT_EQ(Card::rarityToStarsAmount(rarity), amount) << enumName(rarity);
}

TEST(CardRecord, ImageReadsPngAndBattleCopyStoresIt) {
    const auto ally = read<Ally>(R"({"_image": "art.jpg.jpg", "name": "Imp"})");
    // Each ".jpg" is replaced, not just the last one.
    EXPECT_EQ(ally->image(), "art.png.png");
    EXPECT_EQ(read<Ally>("{}")->image(), std::nullopt);
    // The key "image" works as well as "_image", and the value is converted on reading.
    EXPECT_EQ(read<Ally>(R"({"image": "other.jpg"})")->image(), "other.png");

    const auto clone = ally->cloneForBattle();
    // The copy stores the converted name, while the source keeps its raw text.
    EXPECT_EQ(toJson(*clone)["_image"], "art.png.png");
    EXPECT_EQ(toJson(*ally)["_image"], "art.jpg.jpg");
}

TEST(CardRecord, BattleCopiesKeepTheirKindAndOnlyTheBattleFields) {
    const auto champion =
        read<Champion>(R"({"idString": "c1", "name": "Warden", "cardType": "CHAMPION",
        "strength": 2, "health": 30, "mana": 1, "deckLimit": 1, "craftingCost": {"CraftingEssence": 40},
        "heroCard": {"id": "a1"}, "equipments": [{"id": "e1"}, {"id": "e2"}],
        "abilities": [)" +
                       std::string(kEnemyAllyAbility) + "]}");
    Ally hero;
    hero.idString = "a1";
    EXPECT_TRUE(champion->isHeroCard(hero));
    // Ids are compared with case, so "A1" is not the hero "a1".
    hero.idString = "A1";
    EXPECT_FALSE(champion->isHeroCard(hero));

    const auto clone = std::dynamic_pointer_cast<Champion>(champion->cloneForBattle());
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->isHeroCard(hero));
    EXPECT_EQ(clone->strength, 2);
    EXPECT_EQ(clone->health, 30);
    // The source has mana 1, deckLimit 1 and a crafting cost. The copy shows 0, 2 and nothing,
    // because these fields are left out of a battle copy and fall back to defaults.
    EXPECT_EQ(clone->mana, 0);
    EXPECT_EQ(clone->heroCard, nullptr);
    EXPECT_EQ(clone->deckLimit, 2);
    EXPECT_TRUE(clone->craftingCost.empty());
    ASSERT_EQ(clone->equipments.size(), 2u);
    // Equipment entries are shared with the source: the pointers are equal.
    EXPECT_EQ(clone->equipments[0], champion->equipments[0]);
    ASSERT_EQ(clone->abilities.size(), 1u);
    // Abilities are copied instead: a different object with the same JSON. The rename below proves
    // that a change in battle does not reach the catalogue's ability.
    EXPECT_NE(clone->abilities[0], champion->abilities[0]);
    EXPECT_EQ(toJson(*clone->abilities[0]), toJson(*champion->abilities[0]));
    clone->abilities[0]->name = "changed";
    EXPECT_EQ(champion->abilities[0]->name, "Bolt");

    // The copy needs the whole chain of overrides: durability and passive come from Relic,
    // autoTarget from CastableCard.
    const auto relic =
        read<Relic>(R"({"durability": 4, "passive": true, "autoTarget": true})")->cloneForBattle();
    ASSERT_TRUE(std::dynamic_pointer_cast<Relic>(relic));
    EXPECT_EQ(std::dynamic_pointer_cast<Relic>(relic)->durability, 4);
    EXPECT_TRUE(std::dynamic_pointer_cast<Relic>(relic)->passive);
    EXPECT_TRUE(CastableCard::hasAutoTarget(relic.get()));

    const auto equipment = read<Equipment>(R"({"passive": true})")->cloneForBattle();
    EXPECT_TRUE(std::dynamic_pointer_cast<Equipment>(equipment)->passive);

    const auto enhancement =
        read<Enhancement>(R"({"name": "Boost", "mana": 2, "cardType": "SPELL"})");
    const auto spell = enhancement->cloneForBattle();
    // typeid compares the exact class. A dynamic_cast to Spell would also accept a class derived
    // from it and so prove less.
    EXPECT_EQ(typeid(*spell), typeid(Spell));
    EXPECT_EQ(spell->name, "Boost");
    EXPECT_EQ(spell->mana, 2);
}

TEST(CardRecord, AffiliationByKind) {
    const auto ally = read<Ally>(R"({"cardType": "ALLY"})");
    // An Ally object with the cardType of a spell, to show that the class alone does not make it
    // an ALLY.
    const auto misfiled = read<Ally>(R"({"cardType": "SPELL"})");
    const auto champion = read<Champion>("{}");
    const auto spell = read<Spell>("{}");
    const auto relic = read<Relic>("{}");
    EXPECT_TRUE(ally->AffiliatesTo(AffiliationObject::ALLY));
    EXPECT_FALSE(ally->AffiliatesTo(AffiliationObject::SORCERY));
    EXPECT_FALSE(misfiled->AffiliatesTo(AffiliationObject::ALLY));
    EXPECT_TRUE(champion->AffiliatesTo(AffiliationObject::CHAMPION));
    EXPECT_FALSE(champion->AffiliatesTo(AffiliationObject::ALLY));
    EXPECT_TRUE(spell->AffiliatesTo(AffiliationObject::SORCERY));
    EXPECT_FALSE(spell->AffiliatesTo(AffiliationObject::ALLY));
    // A relic counts as an ALLY for targeting although it is not an Ally object.
    EXPECT_TRUE(relic->AffiliatesTo(AffiliationObject::ALLY));
}

TEST(CardRecord, TargetValidityByKindAndWarningsWithoutAbilities) {
    // Two slots that differ only in veiled, so a different answer for them can come only from that
    // flag.
    SlotFacts veiledEnemyAlly;
    veiledEnemyAlly.card = veiledEnemyAlly.ally = veiledEnemyAlly.fighting =
        veiledEnemyAlly.veiled = true;
    SlotFacts enemyAlly;
    enemyAlly.card = enemyAlly.ally = enemyAlly.fighting = true;

    const std::string withAbility =
        R"({"name": "Zap", "abilities": [)" + std::string(kEnemyAllyAbility) + "]}";
    const auto spell = read<Spell>(withAbility);
    EXPECT_TRUE(spell->isTargetValid(enemyAlly, false));
    // The last argument says that the slot belongs to the player, which an ENEMY ability refuses.
    EXPECT_FALSE(spell->isTargetValid(enemyAlly, true));
    EXPECT_FALSE(spell->isTargetValid(veiledEnemyAlly, false));
    // With autoTarget set, the veil no longer blocks the same slot.
    spell->autoTarget = true;
    EXPECT_TRUE(spell->isTargetValid(veiledEnemyAlly, false));

    // An ally is played by its first ability aimed at the secondary target.
    const auto ally =
        read<Ally>(R"({"name": "Imp", "abilities": [)" + std::string(kEnemyAllyAbility) +
                   R"(, {"target": {"objects": ["ALLY"], "affiliation": "FRIENDLY",
                                     "targetArea": "SECONDARY_TARGET"}}]})");
    // The first ability is passed over because of its area and the FRIENDLY second one decides, so
    // the answers are the reverse of the spell's.
    EXPECT_TRUE(ally->isTargetValid(enemyAlly, true));
    EXPECT_FALSE(ally->isTargetValid(enemyAlly, false));

    // Capturing starts here so that exactly the three calls below account for the lines, in call
    // order.
    engine::LogCapture log;
    EXPECT_FALSE(read<Ally>(withAbility)->isTargetValid(enemyAlly, false));
    EXPECT_FALSE(read<Relic>(R"({"name": "Idol"})")->isTargetValid(enemyAlly, false));
    EXPECT_FALSE(read<Champion>(R"({"name": "Warden", "cardType": "CHAMPION"})")
                     ->isTargetValid(enemyAlly, false));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(
                  "Ally - <color=red>Warning! Ally Zap has 0 SECONDARY_TARGET abilities!</color>"),
              std::string::npos);
    // The relic is called "Spell" because CastableCard passes that fixed word; the tag before the
    // dash names the real class.
    EXPECT_NE(lines[1].find("Relic - <color=red>Warning! Spell Idol has 0 abilities!</color>"),
              std::string::npos);
    EXPECT_NE(
        lines[2].find("Champion - <color=red>Warning! CHAMPION Warden has 0 abilities!</color>"),
        std::string::npos);
}

TEST(CardRecord, SortsByManaThenNameWithMissingCardsLast) {
    const auto card = [](const char* name, int mana) {
        auto c = std::make_shared<Card>();
        c->name = name;
        c->mana = mana;
        return c;
    };
    // The null sits in the middle so that the sort has to move it to the end.
    std::vector<std::shared_ptr<Card>> cards = {card("B", 3), nullptr,          card("Z", 1),
                                                card("A", 3), card("apple", 5), card("Banana", 5)};
    Card::sortByManaAndName(cards);
    std::vector<std::string> names;
    for (const auto& c : cards)
        names.push_back(c ? c->name : "-");
    // Mana comes first, then the name without regard to case: by character codes, "Banana" would
    // come before "apple".
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "A", "B", "apple", "Banana", "-"}));
    EXPECT_EQ(Card::compareByManaAndName(nullptr, nullptr), 0);
    // A positive result puts the missing card after the present one.
    EXPECT_GT(Card::compareByManaAndName(nullptr, cards[0].get()), 0);
}

TEST(CardRecord, EqualityHashAndText) {
    Card a;
    a.idString = "x1";
    a.name = "Imp";
    Ally b;
    b.idString = "x1";
    JsonObjectBase other;
    other.idString = "x1";
    // Card and Ally with the same id are equal although their names differ, while a record that is
    // not a Card is not equal even with that id.
    EXPECT_TRUE(a.equals(&b));
    EXPECT_FALSE(a.equals(&other));
    EXPECT_FALSE(a.equals(nullptr));
    // Equal cards must hash alike, or hashed lookups would miss them.
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.toString(), "Imp (x1)");
    EXPECT_EQ(a.getDissolveVFX(), "realmDissolve_");
    a.loreSphereNames = "Order";
    EXPECT_EQ(a.getDissolveVFX(), "realmDissolve_Order");
    // An explicit dissolve wins over the name built from loreSphereNames.
    a.dissolve = "smoke";
    EXPECT_EQ(a.getDissolveVFX(), "smoke");
}

// Answers with the key and arguments in brackets, so an expected text shows what was asked for,
// and records the style of each request.
class RecordingText : public CardTextService {
  public:
    // Mutable because the interface's methods are const.
    mutable std::vector<std::pair<std::string, unsigned>> asked;
    mutable int keywordCalls = 0;
    std::string getText(std::string_view key, const std::vector<std::string>& args,
                        unsigned style) const override {
        asked.emplace_back(std::string(key), style);
        std::string out = "[" + std::string(key);
        for (const auto& a : args)
            out += " " + a;
        return out + "]";
    }
    std::vector<std::string> getKeywords(std::string_view key) const override {
        ++keywordCalls;
        return {std::string(key) + "-kw"};
    }
    std::string forceNoBreakNegativeNumber(std::string_view text) const override {
        return "<nobr>" + std::string(text) + "</nobr>";
    }
};

TEST(CardRecord, TextsGoThroughTheLocalisationWithTheirStyles) {
    auto text = std::make_shared<RecordingText>();
    CardServices::setText(text);
    const auto spell = read<Spell>(R"({"cardType": "SPELL", "descriptionKey": "desc_zap",
        "abilityDescriptionLongKey": "long_zap", "abilityDescriptionLongParam": ["3"],
        "abilities": [{"descriptionKey": "d"}]})");
    const auto ally = read<Ally>(R"({"descriptionKey": "desc_imp"})");
    // A spell describes itself with the text of its class and not with its own descriptionKey; the
    // ally below uses its key.
    EXPECT_EQ(spell->description(), "[class_spell]");
    EXPECT_EQ(ally->description(), "[desc_imp]");
    EXPECT_EQ(spell->abilityDescriptionLongStyleTooltip(), "[long_zap 3]");
    // The last entry is the request just made, so this check must directly follow the call it is
    // about.
    EXPECT_EQ(text->asked.back().second, CardTextService::HighlightBlue | CardTextService::Icons);
    EXPECT_EQ(spell->getAbilityDescriptionLongSatinize(), "<nobr>[long_zap 3]</nobr>");
    EXPECT_EQ(text->asked.back().second,
              CardTextService::Bold | CardTextService::IconsNamesRarity | CardTextService::Icons);
    // The finished text is also stored on the card, and clearTextCache has to empty it.
    EXPECT_EQ(spell->abilityDescriptionLongSatinized, "<nobr>[long_zap 3]</nobr>");

    EXPECT_EQ(spell->getKeywords(), std::vector<std::string>{"long_zap-kw"});
    spell->getKeywords();
    // The second call is answered from the card's cache, so the service was asked only once.
    EXPECT_EQ(text->keywordCalls, 1);
    // Fills the ability's own text cache, to show that clearing the card reaches its abilities
    // too.
    spell->abilities[0]->descriptionBase();
    spell->clearTextCache();
    EXPECT_TRUE(spell->abilityDescriptionLongSatinized.empty());
    EXPECT_FALSE(toJson(*spell->abilities[0])["descriptionCalculated"].get<bool>());
    spell->getKeywords();
    // After clearing, the keywords are asked for again, which raises the count to 2.
    EXPECT_EQ(text->keywordCalls, 2);
    // Null puts the default back, so that later tests do not get bracketed texts.
    CardServices::setText(nullptr);
}

class Seasons : public CardSeasonService {
  public:
    std::map<std::string, int> orders;
    std::optional<int> current, started;
    std::optional<int> seasonOrder(std::string_view id) const override {
        const auto it = orders.find(std::string(id));
        return it == orders.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<int> currentSeasonOrder() const override { return current; }
    std::optional<int> serverStartedSeasonOrder() const override { return started; }
    bool hasSeasonStarted(std::string_view id) const override {
        const auto order = seasonOrder(id);
        // An unknown season or an unset started counts as not started. With started at 2, order 1
        // has started and order 3 has not.
        return order && started && *order <= *started;
    }
};

class CardSeasonTest : public ContentTest {};

TEST_F(CardSeasonTest, IconsAndCollectionVisibilityFollowTheSeasons) {
    auto seasons = std::make_shared<Seasons>();
    // Around the current order 2, s1 is a past season and s3 a coming one.
    seasons->orders = {{"s1", 1}, {"s3", 3}};
    seasons->current = 2;
    seasons->started = 2;
    CardServices::setGloryPath(seasons);

    const auto old =
        read<Ally>(R"({"cardIcon": ["season_1", "season_x"], "gloryPath": {"idString": "s1"}})");
    // Season s1 has started, so its "season_" icons are dropped. Nothing is left, which gives an
    // empty string and not nullopt.
    EXPECT_EQ(old->getIconToShow(), "");
    seasons->started = 0;  // the cached choice stays
    EXPECT_EQ(old->getIconToShow(), "");
    old->resetIconName();
    EXPECT_EQ(old->getIconToShow(), "season");
    seasons->started = 2;
    // No reset is needed this time: the "season" answer was not kept, so the new order takes
    // effect at once.
    EXPECT_EQ(old->getIconToShow(), "");

    const auto mixed =
        read<Ally>(R"({"cardIcon": ["season_1", "gold"], "gloryPath": {"idString": "s1"}})");
    // Only the season icon is dropped, so the next one in the list is shown.
    EXPECT_EQ(mixed->getIconToShow(), "gold");
    const auto coming =
        read<Ally>(R"({"cardIcon": ["season_3", "gold"], "gloryPath": {"idString": "s3"}})");
    // Order 3 is above started 2, so the season icon wins and "gold" is not considered.
    EXPECT_EQ(coming->getIconToShow(), "season");
    const auto plain = read<Ally>(R"({"cardIcon": ["season_3", "gold"]})");
    // Without a gloryPath the list is not filtered and its first entry is shown as written.
    EXPECT_EQ(plain->getIconToShow(), "season_3");
    EXPECT_EQ(read<Ally>("{}")->getIconToShow(), std::nullopt);

    EXPECT_EQ(coming->getSeasonOrder(), 3);
    // -1 stands for a card without a season, and such a card counts as started below.
    EXPECT_EQ(plain->getSeasonOrder(), -1);
    EXPECT_TRUE(coming->isOnNextSeason());
    EXPECT_TRUE(old->isOnPreviousSeason());
    EXPECT_FALSE(coming->isOnStaredSeason());
    EXPECT_TRUE(plain->isOnStaredSeason());
    EXPECT_TRUE(old->showOnCollection());
    EXPECT_FALSE(coming->showOnCollection());
    EXPECT_FALSE(read<Ally>(R"({"excludeFromCollection": true})")->showOnCollection());

    // Claims that each card is obtained. The overrides are private here but are still reached
    // through the public virtual methods of the interface.
    class Owned : public CardCollectionService {
        bool hasObtainedCard(const Card&) const override { return true; }
        int getUserCount(std::string_view id) const override { return id == "a1" ? 3 : 0; }
    };
    CardServices::setCollection(std::make_shared<Owned>());
    // The same card was hidden above because its season is still to come; owning it makes it
    // visible.
    EXPECT_TRUE(coming->showOnCollection());
    EXPECT_EQ(read<Ally>(R"({"idString": "a1"})")->getUserCount(), 3);
}

// Hashing a reference directly must give the same value as writing it to JSON and hashing that
// tree, or the two ways would disagree about whether a record changed.
TEST(CardRecord, ReferencesHashAsTheirWrittenForm) {
    struct Case {
        const char* name;
        // Writes the reference and hashes it directly.
        std::function<void(Json&, RecordHash&)> writeAndHash;
    };
    const LoreReference lore("realm_fire");
    const CardReference card("hero_1");
    const std::vector<Case> cases = {
        {.name = "a realm reference",
         .writeAndHash =
             [&](Json& written, RecordHash& hash) {
                 lore.writeJsonCustom(written);
                 hashRecord(lore, hash);
             }},
        {.name = "a card reference",
         .writeAndHash =
             [&](Json& written, RecordHash& hash) {
                 card.writeJsonCustom(written);
                 hashRecord(card, hash);
             }},
    };
    // The second round skips both names under which an id may arrive, so the direct hash has to
    // honour skipped keys just as the tree hash does.
    static constexpr std::array<std::string_view, 2> skipKeys = {"refId", "id"};
    for (const auto& c : cases)
        for (const std::span<const std::string_view> skip :
             {std::span<const std::string_view>(), std::span<const std::string_view>(skipKeys)}) {
            SCOPED_TRACE(std::string(c.name) + (skip.empty() ? "" : ", its keys skipped"));
            Json written;
            // Both hashes get the same skip list, so a difference can come only from the way the
            // reference was fed in.
            RecordHash direct(skip), viaTree(skip);
            c.writeAndHash(written, direct);
            viaTree.json(written);
            EXPECT_EQ(direct.value(), viaTree.value());
        }
}

}  // namespace
}  // namespace qm
