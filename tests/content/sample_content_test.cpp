// The sample content as the client meets it: the packed archive, read list by list through the
// record mapping, with the English table loaded from it. Each test checks one promise that the
// battle rules, the screens or the deck rules make about the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content/ally.h"
#include "core/content/battle_config.h"
#include "core/content/campaign.h"
#include "core/content/card_pack_definition.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/content_list_registry_json.h"
#include "core/content/cosmetic.h"
#include "core/content/equipment.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/jsons_server_loader.h"
#include "core/content/lore.h"
#include "core/content/mode_records.h"
#include "core/content/monetization_pack.h"
#include "core/content/rarity.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "core/services/data_store.h"
#include "tutorial/battles/tutorial_battle_config.h"
#include "tutorial/game_tip.h"
#include "tutorial/tutorial_step.h"
#include "core/text/emote.h"
#include "core/text/keyword.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "engine/log_capture.h"
#include "platform/preference_store.h"

namespace qm {
namespace {

// Puts record names into the lower case that the text keys use. The cast to unsigned char is
// needed because std::tolower is undefined for negative values, which a plain char can hold for
// UTF-8 bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Unpacks the archive on the first call and keeps the table for the rest of the process, so the
// tests share one read-only copy and pay for the unpacking once. The references and iterators
// taken from it stay valid.
const JsonTableSource::Table& archive() {
    static const JsonTableSource::Table table = [] {
        // Binary mode hands the packed bytes over unchanged; a text mode stream would translate
        // line endings on Windows and damage them.
        std::ifstream in(QM_CONTENT_ARCHIVE, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const auto unpacked = JsonsServerLoader::unzipJsons(bytes.str());
        return JsonTableSource::Table(unpacked.begin(), unpacked.end());
    }();
    return table;
}

// A card with the name of the list it was read from. Once the lists are merged into plain Card
// pointers the origin is lost, and the failure messages need it.
struct NamedCard {
    std::string list;
    std::shared_ptr<Card> card;
};

// Adds the records of one list, converted to shared_ptr<Card>, which shares ownership with the
// list. A list that can't be had (null) adds nothing.
template <class T>
void appendCards(std::vector<NamedCard>& out) {
    if (const auto list = JsonTools::getList<T>())
        for (const auto& c : *list)
            out.push_back({JsonTools::listName<T>(), c});
}

// Gives each test its own start: caches emptied, the archive as the source of the lists,
// preferences kept in memory and the English table loaded. These settings are process-wide, so
// whatever SetUp installs beyond the caches must also be undone in TearDown.
class SampleContent : public ::testing::Test {
  protected:
    // The order matters. reset() comes first so that it can't undo what is installed after it, and
    // the entry source, the preference store and the archiveEntry hook must all be in place before
    // the translation is loaded.
    void SetUp() override {
        reset();
        JsonTools::setEntrySource(std::make_shared<JsonTableSource>(archive()));
        // The memory store keeps the tests from reading or writing the real preferences. The store
        // it replaces is held until TearDown puts it back.
        previousStore_ = platform::PreferenceStore::setInstance(
            std::make_unique<platform::MemoryPreferenceStore>());
        // Answers with nullopt for a name the archive lacks, so the caller can tell a missing
        // entry from an empty one.
        TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
            const auto it = archive().find(name);
            if (it == archive().end())
                return std::nullopt;
            return it->second;
        };
        // The capture covers the loading of the texts alone. Its lines are kept for the first
        // test, which searches them for translation errors.
        engine::LogCapture capture;
        TextManager::loadTranslation(LoadFrom::Remote);
        loadLines_ = capture.lines();
    }
    // reset() runs while the memory store is still installed, so clearing the caches can't touch
    // the store that is put back next. Dropping the hook keeps the archive's texts out of other
    // tests in the same process.
    void TearDown() override {
        reset();
        platform::PreferenceStore::setInstance(std::move(previousStore_));
        TextEnvironment::archiveEntry = nullptr;
    }

    // Merges the five card lists in a fixed order. The vector is built anew on each call and
    // returned by value; a range-for over cards() keeps that temporary alive for the whole loop,
    // so references to its elements are valid there.
    static std::vector<NamedCard> cards() {
        std::vector<NamedCard> out;
        appendCards<Ally>(out);
        appendCards<Spell>(out);
        appendCards<Champion>(out);
        appendCards<Equipment>(out);
        appendCards<Relic>(out);
        return out;
    }

    // Every ability of the content with where it sits ("Ally Void Mage, ability Void Recall").
    static void forEachAbility(
        const std::function<void(const Ability&, const std::string&)>& visit) {
        // Visits the cards' abilities first, then those of the battle rules, which belong to no
        // card. The visitor gets a reference, so the lists must not hold null abilities.
        for (const auto& [list, card] : cards())
            for (const auto& a : card->abilities)
                visit(*a, list + " " + card->name + ", ability " + a->name);
        if (const auto rules = JsonTools::getList<BattleAbility>())
            for (const auto& r : *rules)
                for (const auto& a : r->abilities)
                    visit(*a, "BattleAbility " + r->name + ", ability " + a->name);
    }

    std::vector<std::string> loadLines_;

  private:
    // Runs before and after each test, since these caches are static and would carry records from
    // one test into the next. A new static cache that the content passes through belongs here too.
    static void reset() {
        TextManager::reset();
        Keyword::resetMaps();
        JsonTools::resetForTests();
        DataStore::session().clear();
        JsonCardsManager::clearCachedJsons();
        CardServices::restoreDefaults();
    }

    std::unique_ptr<platform::PreferenceStore> previousStore_;
};

// Sorts each archive entry into one of three groups: lists in the registry, checked record by
// record; five other lists, checked by loading them; and the language table. An entry that fits
// none of them fails, which catches a misspelt list name.
TEST_F(SampleContent, EveryEntryIsAListTheClientReadsAndEveryRecordMaps) {
    registerContentLists();
    // Added on top of the standard lists so that find() below knows these entries as well; without
    // them they would fall through to the "English" check.
    ContentListRegistry::add<Resource>();
    ContentListRegistry::add<Emote>();
    ContentListRegistry::add<TutorialBattleConfig>();
    ContentListRegistry::add<TutorialStep>();
    ContentListRegistry::add<GameTip>();
    // The loads are wrapped in functions so that each list is read only when its entry turns up in
    // the archive, inside EXPECT_NO_THROW, where an exception becomes a failure with the list's
    // name.
    const std::map<std::string, std::function<std::size_t()>> otherLists = {
        {"Keyword", [] { return JsonTools::getList<Keyword>()->size(); }},
        {"Rarity", [] { return JsonTools::getList<Rarity>()->size(); }},
        {"StarterDeck", [] { return JsonTools::getList<StarterDeck>()->size(); }},
        {"FusionCost", [] { return JsonTools::getList<FusionCost>()->size(); }},
        {"ChampionAscension", [] { return JsonTools::getList<ChampionAscension>()->size(); }},
    };
    ASSERT_FALSE(archive().empty());
    for (const auto& [name, text] : archive()) {
        if (const auto* type = ContentListRegistry::find(name)) {
            // check() returns the problems and reports the number of records through its second
            // argument, so the count is read after the loop. A list with no records has no
            // problems either, hence the separate test for more than zero.
            std::size_t records = 0;
            for (const auto& problem : type->check(text, records)) {
                ADD_FAILURE() << problem.toString();
            }
            EXPECT_GT(records, 0u) << name;
        } else if (const auto other = otherLists.find(name); other != otherLists.end()) {
            // Stays 0 when the load throws, so the count check below fails as well.
            std::size_t records = 0;
            EXPECT_NO_THROW(records = other->second()) << name;
            EXPECT_GT(records, 0u) << name;
        } else {
            EXPECT_EQ(name, "English")
                << "the archive entry " << name << " is no list the client reads";
        }
    }
    // Faults in the language file show up as log lines during loading, so they are looked for here
    // and not through a return value.
    for (const auto& line : loadLines_) {
        EXPECT_EQ(line.find("Missing Translation"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error with language file"), std::string::npos) << line;
    }
}

// Works in two passes: first it gathers the keys together with the record that names them, then it
// looks each one up. A key shared by several records is listed once for each, so a missing text
// reports everyone who needs it.
TEST_F(SampleContent, EveryTextKeyTheContentNamesHasAnEnglishText) {
    std::vector<std::pair<std::string, std::string>> keys;  // key, who names it
    // An empty key means that the record asks for no text, so it is left out.
    auto need = [&keys](const std::string& key, const std::string& who) {
        if (!key.empty())
            keys.emplace_back(key, who);
    };
    for (const auto& [list, card] : cards()) {
        const std::string who = list + " " + card->name;
        need(card->nameKey, who);
        need(card->getDescriptionKey(), who);
        need(card->abilityDescriptionLongKey, who);
        // The key is built from the name and not stored in the record: a rarity named "Rare" needs
        // the text "rarity_rare". Cards without a rarity name need none.
        if (!card->getRarityName().empty())
            need("rarity_" + lower(card->getRarityName()), who);
    }
    forEachAbility([&need](const Ability& a, const std::string& who) {
        need(a.nameKey, who);
        need(a.descriptionKey, who);
    });
    for (const auto& realm : *JsonTools::getList<Lore>()) {
        need(realm->nameKey(), "Lore " + realm->name);
        need("realm_description_" + lower(realm->name), "Lore " + realm->name);
    }
    for (const auto& resource : *JsonTools::getList<Resource>()) {
        need(resource->nameKey, "Resource " + resource->name);
        need(resource->getDescriptionKey(), "Resource " + resource->name);
    }
    for (const auto& k : *JsonTools::getList<Keyword>()) {
        need(k->keywordKey, "Keyword " + k->keyword);
        need(k->descriptionKey, "Keyword " + k->keyword);
    }
    // Each emote needs its own text, a "_bubble" text and one for each champion. With ten
    // champions that is 2 + 10 = 12 keys, so adding a champion means adding a text for every
    // emote.
    for (const auto& emote : *JsonTools::getList<Emote>()) {
        need(emote->textKey, "Emote " + emote->key);
        need(emote->textKey + "_bubble", "Emote " + emote->key);
        // Every champion says every emote in its own words.
        for (const auto& champion : *JsonTools::getList<Champion>())
            need(emote->textKey + "_" + lower(champion->name),
                 "Emote " + emote->key + " of " + champion->name);
    }
    // The icon words and the sorcery class the screens ask for whatever the cards say.
    for (const char* key :
         {"keyword_power", "keyword_health", "keyword_mana", "keyword_blood", "resource_gold",
          "resource_emeralds", "resource_shards", "resource_craftingessence", "class_spell"})
        need(key, "the client");

    ASSERT_FALSE(keys.empty());
    // EXPECT and not ASSERT, so one run reports all the missing texts.
    for (const auto& [key, who] : keys) {
        EXPECT_TRUE(TextManager::hasText(key)) << key << " (named by " << who << ")";
    }
}

// Looks at each word in braces in the English texts. "{Power}", for example, becomes "power" and
// is found through the key "keyword_power".
TEST_F(SampleContent, NamedPlaceholdersOfTheEnglishTextsNameATextOfTheTable) {
    // Reads the raw table, since the placeholders must be seen as written. The keys are collected
    // before any text is examined because a text may name a key from a later row. They keep their
    // case while the placeholder is lowered, so a key with capitals can't match.
    const Json table = Json::parse(archive().at("English"));
    std::set<std::string> present;
    for (const auto& row : table)
        present.insert(row.at("key").get<std::string>());
    for (const auto& row : table) {
        const std::string text = row.at("text").get<std::string>();
        // The search resumes one character after the opening brace. In "Deal {0}" the brace opens
        // at 5 and closes at 7, so the name is the 7 - 5 - 1 = 1 character from position 6.
        for (std::size_t open = text.find('{'); open != std::string::npos;
             open = text.find('{', open + 1)) {
            const std::size_t close = text.find('}', open);
            ASSERT_NE(close, std::string::npos) << "unclosed brace in " << row.at("key");
            const std::string name = lower(text.substr(open + 1, close - open - 1));
            // Numbered placeholders such as {0} name no text and are skipped. The test for empty
            // is needed because all_of is true for an empty range, which would let "{}" pass as a
            // number.
            if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit))
                continue;
            const bool found = present.count(name) || present.count("keyword_" + name) ||
                               present.count("realm_" + name) || present.count("rarity_" + name) ||
                               present.count("resource_" + name);
            EXPECT_TRUE(found) << "{" << name << "} in " << row.at("key") << " names no text";
        }
    }
}

// Follows the references between records: from card to realm, from champion to blood abilities and
// from ability to summoned ally. Each pointer is asserted before it is used, so a broken reference
// gives a message and not a crash.
TEST_F(SampleContent, RealmsBloodAbilitiesAndSummonedAlliesResolve) {
    for (const auto& [list, card] : cards()) {
        const std::string who = list + " " + card->name;
        // Must come before front(), which is undefined on an empty vector.
        ASSERT_FALSE(card->loreSpheres.empty()) << who;
        const auto realm = card->loreSpheres.front()->loreRef();
        ASSERT_NE(realm, nullptr) << who;
        // The first realm's name must equal the whole of loreSphereNames, because the deck test
        // compares that string with realm names.
        EXPECT_EQ(realm->name, card->loreSphereNames) << who;
    }
    for (const auto& champion : *JsonTools::getList<Champion>()) {
        EXPECT_FALSE(champion->equipments.empty()) << champion->name;
        for (const auto& slot : champion->equipments) {
            ASSERT_TRUE(slot && slot->reference) << champion->name;
            const auto equipment = slot->refEquipment();
            ASSERT_NE(equipment, nullptr) << champion->name << ": " << slot->reference->id;
            EXPECT_EQ(equipment->name, slot->reference->name) << champion->name;
            // Compares pointers, so the lookup by name must give the very record that the slot
            // refers to. Two different blood abilities of one champion with the same name would
            // fail here.
            EXPECT_EQ(champion->getBloodAbilityByName(slot->reference->name), equipment)
                << champion->name;
        }
    }
    // An ASSERT inside the lambda leaves only that call, so the abilities after a bad one are
    // still visited.
    forEachAbility([](const Ability& a, const std::string& who) {
        if (a.summonAlly.empty())
            return;
        const auto summoned = Ally::get(a.summonAlly);
        ASSERT_NE(summoned, nullptr) << who << ": no ally " << a.summonAlly;
        EXPECT_TRUE(summoned->AffiliatesTo(AffiliationObject::ALLY)) << who;
    });
}

// Checks the fields an ability needs for its template, its timing and its target. The abilities
// are counted as well, so that content without any can't pass by never calling the visitor.
TEST_F(SampleContent, EveryAbilityCanRunWhenItsTimeComes) {
    // Template names that have no template: an ability of one of them never does anything.
    const std::set<AbilityTemplateName> withoutTemplate = {
        AbilityTemplateName::BLAST, AbilityTemplateName::ANCHOR, AbilityTemplateName::MOBILIZE,
        AbilityTemplateName::VAST,  AbilityTemplateName::LOYAL,  AbilityTemplateName::SLOW};
    // These templates bring an ally into play and so must name one in summonAlly.
    const std::set<AbilityTemplateName> summons = {AbilityTemplateName::SUMMON,
                                                   AbilityTemplateName::REBIRTH};
    std::size_t abilities = 0;
    forEachAbility([&](const Ability& a, const std::string& who) {
        ++abilities;
        EXPECT_FALSE(withoutTemplate.count(a.templateName)) << who;
        EXPECT_NE(a.executionTime, ExecutionTime::NONE) << who;
        // A run with no duration left undoes instead of applying.
        EXPECT_NE(a.duration, 0) << who;
        // Asserted, because the next two checks read through the pointer.
        ASSERT_NE(a.target, nullptr) << who;
        EXPECT_FALSE(a.target->objects.empty()) << who;
        EXPECT_NE(a.target->affiliation, Affiliation::NONE) << who;
        // The two costs form a range. Equal ends are allowed and leave a single cost.
        EXPECT_GE(a.costTo, a.costFrom) << who;
        // With both times the same, applying and restoring would fall on the same moment.
        // Abilities that aren't restorable may leave restoreTime at any value.
        if (a.restorable) {
            EXPECT_NE(a.restoreTime, a.executionTime) << who;
        }
        if (a.dependsOn == AbilityCalculation::CALCULATED_TARGET) {
            EXPECT_NE(a.secondaryCondition, nullptr) << who;
        }
        if (summons.count(a.templateName)) {
            EXPECT_FALSE(a.summonAlly.empty()) << who;
        }
        // The card to gain can be given by name or picked by a filter; one of the two is enough.
        if (a.templateName == AbilityTemplateName::GAIN_CARD) {
            EXPECT_TRUE(!a.summonAlly.empty() || a.cardFilter) << who;
        }
    });
    EXPECT_GT(abilities, 0u);
}

// Offers each aimed card six sample slots and expects it to accept at least one. This catches
// target settings that contradict each other and would leave the card with nowhere to go.
TEST_F(SampleContent, EveryCardThatIsAimedHasASlotToAimAt) {
    struct Place {
        SlotFacts facts;
        bool own;
    };
    // Builds an occupied slot with a fighting card. Champion and ally exclude each other, so
    // fighter(false) means an ally.
    auto fighter = [](bool champion) {
        SlotFacts f;
        f.card = f.fighting = true;
        f.champion = champion;
        f.ally = !champion;
        return f;
    };
    // Champion, ally and default facts, each on the player's own side and on the other. A target
    // rule that reads further facts of a slot needs a sample here that sets them, or its cards
    // will be reported as having no slot.
    const std::vector<Place> places = {{fighter(true), true},  {fighter(true), false},
                                       {fighter(false), true}, {fighter(false), false},
                                       {SlotFacts{}, true},    {SlotFacts{}, false}};
    auto aimable = [&places](const Card& card) {
        return std::any_of(places.begin(), places.end(),
                           [&card](const Place& p) { return card.isTargetValid(p.facts, p.own); });
    };
    for (const auto& [list, card] : cards()) {
        // Champions are left out. Spells, equipments and relics count as aimed whatever their
        // abilities say, since the condition below looks into the abilities of allies only.
        if (card->cardType == CardType::CHAMPION)
            continue;
        // An ally is aimed only when it asks for a second target as it is played.
        const bool aimed =
            card->cardType != CardType::ALLY ||
            std::any_of(card->abilities.begin(), card->abilities.end(), [](const auto& a) {
                // The main target may be null, so it is tested before its area is read.
                const Target* t = a->getMainTarget();
                return t && t->targetArea == TargetAreaType::SECONDARY_TARGET;
            });
        if (aimed) {
            EXPECT_TRUE(aimable(*card)) << list << " " << card->name << " accepts no slot";
        }
    }
}

// Checks the default behaviours first, then those of each configuration, since a configuration can
// resolve while the defaults don't, and the other way round.
TEST_F(SampleContent, BattleConfigurationsResolveAndTheirTablesCoverEveryTurn) {
    const auto configs = JsonTools::getList<BattleConfig>();
    // The && keeps size() from being called on a null list.
    ASSERT_TRUE(configs && configs->size() >= 2);
    EXPECT_TRUE(std::any_of(configs->begin(), configs->end(),
                            [](const auto& c) { return c->selectedAsDefault; }));
    EXPECT_NE(BattleConfigManager::getDefaultDrawBehaviour(), nullptr);
    EXPECT_NE(BattleConfigManager::getDefaultManaBehaviour(), nullptr);
    EXPECT_NE(BattleConfigManager::getDefaultBloodBehaviour(), nullptr);

    // Each turn from 1 to 60 needs at least one row that applies. Rows for turns 1 to 10 and from
    // 12 on would fail at turn 11; overlapping rows pass. The parameter is auto because draw, mana
    // and blood are passed their own row lists.
    auto covers = [](const auto& rows, const std::string& who) {
        for (int turn = 1; turn <= 60; ++turn)
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [turn](const auto& r) { return r.applies(turn); }))
                << who << " has no row for turn " << turn;
    };
    for (const auto& config : *configs) {
        const auto draw = config->drawBehaviour();
        const auto mana = config->manaBehaviour();
        const auto blood = config->bloodBehaviour();
        ASSERT_TRUE(draw && mana && blood) << config->name;
        // The battle ability is optional, but a reference that is set must lead to a record.
        if (config->battleAbilityReference) {
            EXPECT_NE(config->battleAbility(), nullptr) << config->name;
        }
        covers(draw->roundBehaviours, draw->name);
        covers(mana->roundBehaviours, mana->name);
        covers(blood->roundBehaviours, blood->name);
        for (const auto& row : mana->roundBehaviours) {
            EXPECT_LE(row.mana, mana->maxMana) << mana->name;
        }
        // The blood behaviour keeps its upper limit in maxMana too, so blood is compared with that
        // field.
        for (const auto& row : blood->roundBehaviours) {
            EXPECT_LE(row.blood, blood->maxMana) << blood->name;
        }
        // The second player's mana orb must be a card the battle can build.
        if (mana->drawManaOrb) {
            EXPECT_NE(Spell::get(BattleConfig::MANA_ORB_ID), nullptr) << mana->name;
        }
    }
}

// Checks each starter deck for its size, card types, realms and copies, and notes its champion.
// The last loop then uses those notes to find champions without a deck.
TEST_F(SampleContent, EveryChampionHasAStarterDeckThatTheDeckRulesAccept) {
    const auto decks = JsonTools::getList<StarterDeck>();
    ASSERT_NE(decks, nullptr);
    std::set<std::string> championsWithDeck;
    for (const auto& deck : *decks) {
        const auto champion = deck->referencedChampion();
        ASSERT_NE(champion, nullptr);
        championsWithDeck.insert(champion->idString);
        EXPECT_EQ(deck->cards.size(), 24u) << champion->name;
        // Neutral cards fit any deck; the champion's own realms are added to them. A sphere that
        // leads to no realm adds nothing here and is reported by the realm test.
        std::set<std::string> realms = {"Neutral"};
        for (const auto& sphere : champion->loreSpheres)
            if (const auto realm = sphere->loreRef())
                realms.insert(realm->name);
        std::map<std::string, int> copies;
        for (const auto& ref : deck->cards) {
            // A null reference and an unknown card both end as null, so one assertion covers them,
            // and its message tells the two apart.
            const auto card = ref ? ref->card() : nullptr;
            ASSERT_NE(card, nullptr) << champion->name << " deck: " << (ref ? ref->id : "(null)");
            EXPECT_TRUE(card->cardType == CardType::ALLY || card->cardType == CardType::SPELL)
                << card->name;
            EXPECT_FALSE(card->excludeFromCollection) << champion->name << " deck: " << card->name;
            EXPECT_TRUE(realms.count(card->loreSphereNames))
                << champion->name << " deck: " << card->name;
            // Counts first and compares afterwards: with a limit of 2 the third copy gives 3 and
            // fails. The count goes by the card's id, so different references to the same card add
            // up, and operator[] starts a new id at 0.
            EXPECT_LE(++copies[card->idString], card->getDeckLimit())
                << champion->name << " deck: " << card->name;
        }
    }
    // The tutorial's champions play the decks of the tutorial battles' configurations.
    // Maelis only shows the ascension that opens a third blood ability: with no starter deck she
    // stays out of the market and of the seeded battles.
    std::set<std::string> tutorialChampions = {"4fbd7927e4b0886cec4e295c", "champion_maelis"};
    // Adds the enemy of each tutorial mission to the champions that may lack a starter deck. The
    // mission's reference id and the champion's idString must therefore be written alike.
    if (const auto campaign = Campaign::getTutorialCampaign())
        for (const auto& mission : campaign->missions)
            if (mission && mission->enemy)
                tutorialChampions.insert(mission->enemy->id);
    for (const auto& champion : *JsonTools::getList<Champion>())
        EXPECT_TRUE(championsWithDeck.count(champion->idString) ||
                    tutorialChampions.count(champion->idString))
            << champion->name;
}

// Each tutorial mission needs its own configuration with deck cards, and each card it names, in
// the draws or in the deck, must exist.
TEST_F(SampleContent, TheTutorialBattlesConfigurationsNameKnownCardsForEachMission) {
    const auto campaign = Campaign::getTutorialCampaign();
    ASSERT_NE(campaign, nullptr);
    for (const auto& mission : campaign->missions) {
        const auto config = TutorialBattleConfig::getByMissionId(mission->id);
        ASSERT_NE(config, nullptr) << mission->id;
        EXPECT_FALSE(config->deckCards.empty()) << mission->id;
        for (const auto& entry : config->drawCards)
            for (const auto* list : {&entry->playerCards, &entry->enemyCards})
                for (const auto& ref : *list)
                    EXPECT_NE(ref->card(), nullptr) << mission->id << ": " << ref->id;
        for (const auto& ref : config->deckCards)
            EXPECT_NE(ref->card(), nullptr) << mission->id << ": " << ref->id;
    }
    // A missing champion gives an empty name, so the comparison below fails with a readable
    // message. at() throws when the campaign has too few missions, which fails the test as well.
    const auto enemyOf = [&](std::size_t i) {
        const auto champion = campaign->missions.at(i)->getEnemyChampion();
        return champion ? champion->name : std::string();
    };
    // The order of the missions is part of the promise: swapping two of them fails even though all
    // four enemies still exist.
    EXPECT_EQ(enemyOf(0), "Pixie Queen");
    EXPECT_EQ(enemyOf(1), "Highwaymen");
    EXPECT_EQ(enemyOf(2), "Deranged Savant");
    EXPECT_EQ(enemyOf(3), "Hercules");
    EXPECT_FALSE(TutorialBattleConfig::getByMissionId(1001)->showBloodAbilities);
    // The fixture's reset() doesn't cover this class, so the test clears it itself.
    TutorialBattleConfig::reset();
}

// find() must return the same record, not just one with an equal key. Two emotes sharing a key
// fail here, because the lookup can return only one of them.
TEST_F(SampleContent, EmotesAreFoundByTheirKey) {
    const auto emotes = JsonTools::getList<Emote>();
    ASSERT_TRUE(emotes && !emotes->empty());
    for (const auto& emote : *emotes) {
        EXPECT_TRUE(Emote::isEmoteKey(emote->key)) << emote->key;
        EXPECT_EQ(Emote::find(emote->key), emote) << emote->key;
    }
}

// Covers the rarity records, the crafting prices that hang on them, and the keyword maps in both
// directions.
TEST_F(SampleContent, EveryCardRarityHasARarityRecordAndTheKeywordsAreNamedInTheirLanguage) {
    const auto prices = JsonTools::getList<FusionCost>();
    ASSERT_NE(prices, nullptr);
    for (const auto& [list, card] : cards()) {
        const std::string who = list + " " + card->name + ": " + card->rarity;
        EXPECT_NE(Rarity::getRarity(card->rarity), nullptr) << who;
        // Crafting falls back to the price of the card's rarity.
        if (card->skipForge || card->cardType == CardType::CHAMPION ||
            card->cardType == CardType::EQUIPMENT || card->cardType == CardType::RELIC)
            continue;
        // Looks the price up by getRarityEquivalents() and not by the card's raw rarity. A price
        // record without a cost doesn't count.
        EXPECT_TRUE(std::any_of(prices->begin(), prices->end(), [&](const auto& p) {
            return p->rarity == card->getRarityEquivalents() && p->cost;
        })) << who;
    }
    // The fixture has emptied the keyword maps, so they are filled before the lookups.
    Keyword::initMap();
    for (const auto& k : *JsonTools::getList<Keyword>()) {
        ASSERT_NE(Keyword::get(k->keyword), nullptr) << k->keyword;
        // Goes from keyword to translated word and back. Two keywords with the same English word
        // fail here, because that word can lead back to only one of them.
        const Keyword* translated = Keyword::getTranslated(k->keywordTranslated());
        ASSERT_NE(translated, nullptr) << k->keyword;
        EXPECT_EQ(translated->keyword, k->keyword);
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Gathers the broken records of packs, cosmetics and offers as texts and compares the whole list
// with an empty one at the end, so a single failure shows them all.
TEST_F(SampleContent, MarketRecordsResolveAndNameTheirTexts) {
    std::vector<std::string> problems;
    const auto need = [&problems](bool ok, const std::string& what) {
        if (!ok)
            problems.push_back(what);
    };
    const auto packs = JsonTools::getList<CardPackDefinition>();
    ASSERT_NE(packs, nullptr);
    // Returns null for an unknown id, which lets the same lookup serve the core pack and the packs
    // inside the offers.
    const auto packNamed = [&packs](const std::string& id) {
        for (const auto& p : *packs)
            if (p->idString == id)
                return p;
        return std::shared_ptr<CardPackDefinition>();
    };
    const auto core = packNamed(std::string(CardPackDefinition::CORE_PACK_ID));
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->amountOfCards, 5);
    // The filter must drop at least one rule, so the filtered list has to be strictly shorter than
    // the full one.
    EXPECT_LT(core->sortAndFilterDistributionRules().size(), core->distributionRules.size())
        << "the core pack has a hidden row";
    for (const auto& pack : *packs) {
        // Unlike the text key test, this one doesn't skip empty keys before asking for the text.
        for (const auto& key : {pack->nameKey, pack->getDescriptionKey(), pack->packInfoKey,
                                pack->packInfo2Key})
            need(TextManager::hasText(key), "text " + key + " of pack " + pack->idString);
        // The rarity is held twice, in the rule itself and as the ending of its expression after
        // an "@". The two must agree.
        for (const auto& rule : pack->distributionRules)
            need(rule->expression.ends_with("@" + std::string(enumName(rule->getRarity()))),
                 "the row " + rule->expression + " of pack " + pack->idString);
    }
    for (const auto& cosmetic : *JsonTools::getList<Cosmetic>()) {
        need(TextManager::hasText(cosmetic->nameKey), "text of cosmetic " + cosmetic->idString);
        need(cosmetic->getCosmeticType().has_value(), "kind of cosmetic " + cosmetic->idString);
        // Only cosmetics tied to a champion are checked for one.
        if (cosmetic->champion)
            need(cosmetic->getChampion() != nullptr, "champion of skin " + cosmetic->idString);
    }
    // Filled by the loop over the offers and read by the loop over the cosmetics after it, so the
    // offers have to come first.
    std::set<std::string> offerIds;
    int tutorialOffers = 0;
    for (const auto& offer : *JsonTools::getList<MonetizationPack>()) {
        offerIds.insert(offer->idString);
        tutorialOffers += offer->ftuePack ? 1 : 0;
        need(TextManager::hasText(offer->nameKey), "text of offer " + offer->idString);
        // An offer without a reward passes; each pack in a reward must be one of the packs loaded
        // above.
        if (offer->reward)
            for (const auto& entry : offer->reward->cardPacks)
                need(entry && entry->item && packNamed(entry->item->id),
                     "pack of offer " + offer->idString);
    }
    EXPECT_EQ(offerIds.count("5d0a4e3112c28fdfd1b71af2"), 1u) << "the offer the tutorial replaces";
    EXPECT_GE(tutorialOffers, 1);
    for (const auto& cosmetic : *JsonTools::getList<Cosmetic>())
        if (cosmetic->bundleOffer)
            need(offerIds.count(cosmetic->bundleOffer->idString) == 1,
                 "bundle of cosmetic " + cosmetic->idString);
    // Comparing with an empty vector makes the failure print each collected text, which a test of
    // empty() would not.
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(SampleContent, ACampaignIsSoldAtTwoPricesInTwoCurrencies) {
    // The campaign selection's purchase frame shows one buy button per price, at most two.
    const auto campaigns = JsonTools::getList<Campaign>();
    ASSERT_NE(campaigns, nullptr);
    std::vector<std::string> twoPrices;
    for (const auto& campaign : *campaigns) {
        // Adds the campaign's id to each failure in this loop, since the checks themselves don't
        // name it.
        SCOPED_TRACE(campaign->idString);
        EXPECT_LE(campaign->monetizations.size(), 2u);
        // A set drops repeats, so two prices in the same currency give 1 currency against 2 prices
        // and fail the size check.
        std::set<MonetizationType> currencies;
        for (const auto& price : campaign->monetizations) {
            EXPECT_GT(price.price, 0);
            currencies.insert(price.type);
        }
        EXPECT_EQ(currencies.size(), campaign->monetizations.size()) << "one price per currency";
        if (campaign->monetizations.size() == 2)
            twoPrices.push_back(campaign->idString);
    }
    // An exact comparison: it fails when this campaign loses its second price and also when
    // another campaign gains one.
    EXPECT_EQ(twoPrices, std::vector<std::string>{"campaign_ash_road"});
}

TEST_F(SampleContent, ASeasonPackListsItsCardsByName) {
    // The season pack popup shows one card per rule whose description is a card's name.
    const auto& cards = JsonCardsManager::getCards();
    // The whole description must equal a card's name; a name inside a longer sentence doesn't
    // count.
    const auto namesACard = [&cards](const std::string& text) {
        return std::any_of(cards.begin(), cards.end(),
                           [&text](const auto& card) { return card && card->name == text; });
    };
    std::vector<std::string> listing;
    for (const auto& pack : *JsonTools::getList<CardPackDefinition>()) {
        // Packs without rules are skipped, because all_of is true for an empty range and would
        // list them as naming cards.
        if (!pack->isSeasonPack() || pack->distributionRules.empty())
            continue;
        // One rule that names no card is enough to leave the pack out. The test needs only one
        // pack that passes, so other season packs may describe their rules freely.
        const bool all = std::all_of(pack->distributionRules.begin(), pack->distributionRules.end(),
                                     [&](const auto& rule) { return rule && namesACard(rule->description); });
        if (all)
            listing.push_back(pack->idString);
    }
    EXPECT_FALSE(listing.empty()) << "no season pack whose every rule names a card";
}

}  // namespace
}  // namespace qm
