/*
 * Puts a number on two moments in a card's life for the AI: what a dying ally's bury effect is
 * worth and what its battlecry is worth. Both are found by card name in static tables, which are
 * turned into hash maps on first use. For a bury, the dying ally, its side and the opposing side
 * are packed into one context, and the matching rule scores it by calling back into the AI
 * player's own scoring methods. Terms for attached abilities are then added to the rule's result.
 * Battlecries need no context: a fixed value is looked up, apart from one card that depends on the
 * graveyard, and may then be doubled.
 */
#include <cmath>
#include <unordered_map>

#include "battle/opponent/ai_player.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

// What a bury rule needs: the dying ally's model, its side, that side's enemy, and whether the
// side is the one being played.
struct Bury {
    // The references and raw pointers are borrowed for one scoring call, so a rule must not store
    // them.
    AIPlayer& ai;
    const AIAttacker& entry;
    GameUser* owner;
    // Tested for null after the struct is built and before a rule runs, so rules may dereference
    // it freely. The owner is tested even earlier.
    GameUser* enemy;
    bool us;
};

using BuryRule = std::int32_t (*)(const Bury&);

// The filter for rules that spare nobody; it also serves as the default argument of damageAll.
const AllyFilter kEveryAlly = [](const AIAttacker&) { return true; };

// The sum of a measure over the models of the listed slots; a slot without a model adds nothing.
template <class Measure>
std::int32_t sumOver(AIPlayer& ai, const SlotList& slots, Measure measure) {
    // Summed in 64 bits so that many large scores cannot overflow along the way; the total is
    // narrowed once, at the end.
    std::int64_t sum = 0;
    for (const auto& slot : slots)
        if (slot && slot->card)
            if (const AIAttacker* model = ai.ModelOf(slot->card.get()))
                sum += measure(*model);
    return wrapScore(sum);
}

std::int32_t drawCards(const Bury& b, std::int32_t draws) {
    return b.ai.DrawCardScore(b.us, draws, 0, false, 0);
}

std::int32_t randomEnemyDamage(const Bury& b, std::int32_t damage) {
    return b.ai.DamageRandomEnemy(damage, true, false, kEveryAlly, b.enemy);
}

// The side is a parameter because some rules also hit their own side. The score counts as a gain
// whichever side is named, so callers subtract the result for the owner's side.
std::int32_t damageAll(const Bury& b, std::int32_t damage, GameUser* side,
                       const AllyFilter& filter = kEveryAlly) {
    return b.ai.DamageEnemies(damage, true, false, filter, side);
}

std::int32_t shieldOthers(const Bury& b, std::int32_t shield) {
    return sumOver(b.ai, b.ai.GetOtherAllies(b.entry), [&](const AIAttacker& a) {
        return b.ai.GainShieldScore(a.cardInstance, shield);
    });
}

std::int32_t healAll(const Bury& b, const SlotList& allies, std::int32_t heal) {
    return sumOver(b.ai, allies,
                   [&](const AIAttacker& a) { return b.ai.GainHealthScore(a.cardInstance, heal); });
}

std::int32_t healRandomOther(const Bury& b, std::int32_t heal) {
    // The lambda scores a single candidate, and how the candidates combine is left to
    // CalculateRandomTargetScore. This is one heal on one ally, unlike healAll, which adds up a
    // heal for each.
    return b.ai.CalculateRandomTargetScore(b.ai.GetOtherAllies(b.entry), [&](const AIAttacker& a) {
        return b.ai.GainHealthScore(a.cardInstance, heal);
    });
}

bool enemyHasAllies(const Bury& b) {
    return !b.ai.AllAllies(b.enemy).empty();
}

// Plague Lord's blow to every ally of a side that is neither undead nor demon and not
// permanently protected.
std::int32_t plagueDamage(const Bury& b, GameUser* side) {
    // The three conditions must all hold for an ally to be hit: an undead is skipped even when it
    // has no permanent protection.
    const SlotList hit = b.ai.GetAllies(side, [](const AIAttacker& a) {
        return !a.OfType("undead") && !a.OfType("demon") && !a.protectPermanently;
    });
    return sumOver(b.ai, hit,
                   [&](const AIAttacker& a) { return b.ai.DamageMinionScore(a, 3, false); });
}

// Matches by pointer identity, so two copies of the same card are told apart. The card must not be
// null, since a null would match the first empty slot; CalculateBuryScore rejects such entries
// beforehand. Returns null when the card is on none of the side's slots.
CardSlotPtr fieldSlotHolding(const GameUser* side, const CardInstance* card) {
    for (const auto& slot : side->slots)
        if (slot && slot->card.get() == card)
            return slot;
    return nullptr;
}

// The four-leaf clover's worth shrinks with the enemy's pile: full at 24 cards, nothing at 0.
std::int32_t cloverWorth(const Bury& b) {
    const float w = static_cast<float>(AIConfig::summonBonus[BonusEnum::GAIN_FOUR_LEAF_CLOVER]);
    // Made signed before the subtraction: with an unsigned size, 24 - pile would wrap round to a
    // huge number once the pile exceeds 24.
    const auto pile = static_cast<std::int32_t>(b.enemy->pileCards.size());
    // With a bonus of 10, a pile of 12 gives 10 - 0.5 * 10 = 5. There is no cap: a pile of 30
    // gives 10 + 0.25 * 10 = 12.5, which is then rounded to 12.
    const float value = w - (static_cast<float>(24 - pile) / 24.0f) * w;
    return clampToInt<std::int32_t>(std::nearbyint(value));  // halves go to the even neighbour
}

bool handHoldsFae(const GameUser* side) {
    for (const auto& slot : side->cardsInHand)
        if (slot && slot->card && slot->card->HasSpecification("Fae"))
            return true;
    return false;
}

// One row of the bury table. The rule is a plain function pointer, so the outer lambda of a row
// must capture nothing and take all it needs from the Bury argument; lambdas nested inside it may
// capture.
struct BuryEntry {
    std::string_view name;
    BuryRule rule;
};

// clang-format off
const BuryEntry kBuryTable[] = {
    {"Enchanted Megasoul", [](const Bury& b) { return drawCards(b, 4); }},
    {"Enchanted Soul", [](const Bury& b) { return drawCards(b, 3); }},
    {"Whimsy Spirit", [](const Bury& b) { return drawCards(b, 2); }},
    {"Centaur", [](const Bury& b) { return drawCards(b, 1); }},
    {"Giant Scarab", [](const Bury& b) { return drawCards(b, 1); }},
    {"Dream Sprite", [](const Bury& b) { return drawCards(b, 1); }},
    {"Exalted One", [](const Bury& b) { return b.ai.GainLoseBloodScore(b.entry.strengthCurrent, b.us); }},
    {"Prince of Rags", [](const Bury& b) { return b.ai.GainLoseBloodScore(1, b.us); }},
    {"Flame Sprite", [](const Bury& b) { return randomEnemyDamage(b, 1); }},
    {"Unruly Spirit", [](const Bury& b) { return randomEnemyDamage(b, 3); }},
    {"Infernal Soul", [](const Bury& b) { return wrapScore(2LL * randomEnemyDamage(b, 5)); }},
    {"Infernal Megasoul", [](const Bury& b) { return damageAll(b, 3, b.enemy); }},
    {"Lavamancer", [](const Bury& b) { return damageAll(b, b.entry.strengthCurrent, b.enemy); }},
    {"Corpse Demon", [](const Bury& b) {
         const std::int32_t d = b.entry.strengthCurrent;
         // Net worth of a blow to both sides: 9 for the enemy's losses and 4 for the owner's gives
         // 5. Widening the first operand makes the whole subtraction 64-bit. No filter is passed
         // here, whereas Tartarus leaves itself out.
         return wrapScore(std::int64_t{damageAll(b, d, b.enemy)} - damageAll(b, d, b.owner));
     }},
    {"Tartarus", [](const Bury& b) {
         // The card pointer is copied into the filter, which compares identity, so another
         // Tartarus on the same side still counts as hit.
         const auto self = b.entry.cardInstance;
         const AllyFilter notSelf = [self](const AIAttacker& a) { return a.cardInstance != self; };
         return wrapScore(std::int64_t{damageAll(b, 4, b.enemy)} - damageAll(b, 4, b.owner, notSelf));
     }},
    {"Highwayman", [](const Bury& b) { return b.ai.DamageChampionScore(b.enemy, 2, false); }},
    {"Gloom Sprite", [](const Bury& b) { return b.ai.DamageChampionScore(b.enemy, 1, true); }},
    {"Malevolent Spirit", [](const Bury& b) { return b.ai.DamageChampionScore(b.enemy, 2, true); }},
    {"Demonic Soul", [](const Bury& b) { return b.ai.DamageChampionScore(b.enemy, 3, true); }},
    {"Avenging Angel", [](const Bury& b) { return b.ai.DamageChampionScore(b.enemy, 4, true); }},
    {"Demonic Megasoul", [](const Bury& b) {
         // Both champions take the same 5 damage, so only the difference between the two scores
         // remains.
         return wrapScore(std::int64_t{b.ai.DamageChampionScore(b.enemy, 5, false)} -
                          b.ai.DamageChampionScore(b.owner, 5, false));
     }},
    {"Luminous Sprite", [](const Bury& b) { return b.ai.ChampionHealBonus(2, b.us); }},
    {"Noble Spirit", [](const Bury& b) { return b.ai.ChampionHealBonus(3, b.us); }},
    {"Angelic Soul", [](const Bury& b) { return b.ai.ChampionHealBonus(4, b.us); }},
    {"Angelic Megasoul", [](const Bury& b) { return b.ai.ChampionHealBonus(5, b.us); }},
    {"Vestal Matron", [](const Bury& b) { return b.ai.ChampionHealBonus(5, b.us); }},
    {"Metal Sprite", [](const Bury& b) { return shieldOthers(b, 1); }},
    {"Binding Spirit", [](const Bury& b) { return shieldOthers(b, 2); }},
    {"Dune Paladin", [](const Bury& b) { return healAll(b, b.ai.GetOtherAllies(b.entry), 1); }},
    {"Fertile Soul", [](const Bury& b) { return healAll(b, b.ai.GetOtherAllies(b.entry), 2); }},
    {"Fertile Megasooul", [](const Bury& b) { return healAll(b, b.ai.AllAllies(b.owner), 4); }},
    {"Seedling Sprite", [](const Bury& b) { return healRandomOther(b, 1); }},
    {"Blossom Spirit", [](const Bury& b) { return healRandomOther(b, 2); }},
    {"Wandering Monk", [](const Bury& b) { return healRandomOther(b, 2); }},
    {"Guardian Angel", [](const Bury& b) {
         return b.ai.CalculateRandomTargetScore(b.ai.GetOtherAllies(b.entry), [&](const AIAttacker& a) {
             // Heal and guard are added per candidate because the same randomly chosen ally
             // receives both.
             return wrapScore(std::int64_t{b.ai.GainHealthScore(a.cardInstance, 3)} + b.ai.BestToGainGuard(a));
         });
     }},
    {"Frost Sprite", [](const Bury& b) {
         // The power change is scored from the enemy ally's point of view, so the sign is flipped
         // to make its loss a gain. Widening comes first because the lowest 32-bit value has no
         // positive counterpart.
         return wrapScore(-std::int64_t{b.ai.CalculateRandomTargetScore(
             b.ai.AllAllies(b.enemy), [&](const AIAttacker& a) { return b.ai.GainPowerScore(a, -1); })});
     }},
    {"Remus", [](const Bury& b) {
         // The cast yields null both when no Romulus is on the field and when the card found is
         // not an attack card; either way the rule is worth 0.
         const AttackCardPtr romulus =
             std::dynamic_pointer_cast<CardInstanceAttack>(b.owner->FindCardInField("Romulus"));
         return romulus ? b.ai.GainPowerHealthScore(romulus, 2, 2) : 0;
     }},
    {"Tomb Viper", [](const Bury& b) { return enemyHasAllies(b) ? 20 : 0; }},
    {"Plague Rat", [](const Bury& b) { return enemyHasAllies(b) ? 10 : 0; }},
    {"Plague Lord", [](const Bury& b) {
         // The owner's side suffers the same plague, so its losses are taken off.
         return wrapScore(std::int64_t{plagueDamage(b, b.enemy)} - plagueDamage(b, b.owner));
     }},
    {"Fungoid", [](const Bury& b) {
         return sumOver(b.ai, b.ai.AllAllies(b.enemy), [&](const AIAttacker& a) {
             return wrapScore(std::int64_t{b.ai.GainHealthScore(a.cardInstance, 1)} +
                              b.ai.DamageMinionScore(a, 1, true));
         });
     }},
    {"Malice Fiend", [](const Bury& b) {
         // Neighbours are defined by slot, so the dying card's own slot must be found first. If
         // the card is no longer on the field, the rule is worth 0.
         const CardSlotPtr slot = fieldSlotHolding(b.owner, b.entry.cardInstance.get());
         if (!slot)
             return 0;
         // Negated because the neighbours hit belong to the owner's own side, which makes this
         // death a cost.
         return wrapScore(-std::int64_t{sumOver(b.ai, b.ai.GetAdjacentAllies(b.owner, slot, kEveryAlly),
             [&](const AIAttacker& a) { return b.ai.DamageMinionScore(a, 2, false); })});
     }},
    {"Fallen Fairy", [](const Bury& b) {
         // The condition groups as (us and no Fae in hand) ? 0 : 15. For the other side the hand
         // is not consulted and the answer is 15. When us is true, playerOfTurn equals the
         // non-null owner, so reading its hand is valid.
         return b.us && !handHoldsFae(b.ai.playerOfTurn) ? 0 : 15;
     }},
    {"Lucky the Leprechaun", [](const Bury& b) { return cloverWorth(b); }},
    {"Nemain", [](const Bury& b) {
         // Worth 0 both when nothing stands opposite and when the opposing card has no model.
         const AIAttacker* opposing =
             b.entry.opposingMinion ? b.ai.ModelOf(b.entry.opposingMinion.get()) : nullptr;
         return opposing ? b.ai.CorruptScore(*opposing, false) : 0;
     }},
};
// clang-format on

struct BattlecryGroup {
    // Shared by all names in the group. It may be negative, for a battlecry that counts against
    // playing the card.
    std::int32_t value;
    std::initializer_list<std::string_view> names;
};

// "Void Mage" is valued apart: its worth depends on the void.
const BattlecryGroup kBattlecryTable[] = {
    {6,
     {"Circe", "Cleopatra", "Commander", "Demon Overlord", "Loki", "Neptune", "Odin",
      "Scorpion Charmer", "The Sphinx"}},
    {5,
     {"Angel of Vitality", "Conjurer", "Executioner", "Gemini Warrior", "Minerva",
      "Oakfist Lantern", "Ra"}},
    {4, {"Angel of Hope",  "Baldur",
         "Beast Mistress", "Beastclan Laird",
         "Bone Knight",    "Captain of the Guard",
         "Ember Mage",     "Gorgon Sister",
         "Ifrit",          "Imperator",
         "Island Turtle",  "Manticore",
         "Mars",           "Nomadic Shaman",
         "Oracle",         "Phoenix",
         "Pixie Queen",    "Princess of Light",
         "Savior Mirage",  "Spirit Tiger",
         "Tribal Elder",   "Wicker Knight",
         "Zephyr Knight"}},
    {3, {"Centurion",        "Cernunnos",     "Charioteer",      "Diana",
         "Dragon Knight",    "Dragon Slayer", "Field Sergeant",  "Griffon",
         "Herald of Stone",  "Hercules",      "High Inquisitor", "Inferno Dragon",
         "Lionheart Knight", "Lucky Puck",    "Mageslayer",      "Naval Explorer",
         "Nemain",           "Pluto",         "Revenant King",   "Satyr Bard",
         "Swamp Scout",      "Tartarus",      "Tomb Viper",      "Trophy Hunter",
         "Umbral Slasher"}},
    {2,
     {"Archer Adept", "Bloodscent Wolf", "Bola Scout", "Bone Dragon", "Dread Pirate",
      "Ebbflow Rider", "Golden Knight", "Lethal Scorpion", "Nemean Lion", "Pegasus",
      "Pharoah's Guard", "Set", "Sword Shouter", "Temple Monk", "The Norns", "Tomb Guardian",
      "Vestal Virgin", "Whispering Imp"}},
    {1, {"Dagger Slayer"}},
    {-2, {"Hex Master", "Hired Steel"}},
};
// Checked ahead of the map in ValueOfBattlecry, so a table row with this name would have no
// effect.
constexpr std::string_view kVoidMage = "Void Mage";

const std::unordered_map<std::string_view, BuryRule>& buryRules() {
    // Built once, on the first call, and shared afterwards. The keys are views of string literals,
    // which live as long as the program, so no names are copied.
    static const auto rules = [] {
        std::unordered_map<std::string_view, BuryRule> map;
        // emplace keeps the first entry for a name, so a repeated row further down the table would
        // be ignored.
        for (const auto& entry : kBuryTable)
            map.emplace(entry.name, entry.rule);
        return map;
    }();
    return rules;
}

// Flattens the groups into one name-to-value map. It is separate from the bury rules, and a card
// such as Tartarus or Nemain appears in both.
const std::unordered_map<std::string_view, std::int32_t>& battlecryValues() {
    static const auto values = [] {
        std::unordered_map<std::string_view, std::int32_t> map;
        for (const auto& group : kBattlecryTable)
            for (const auto name : group.names)
                map.emplace(name, group.value);
        return map;
    }();
    return values;
}

}  // namespace

// Adds the named rule's score to one term per recognised attached ability. An ally without an
// owner or card, or a call without a game instance, scores 0.
std::int32_t AIPlayer::CalculateBuryScore(const AIAttacker& entry) {
    GameUser* owner = entry.owner.get();
    if (!owner || !entry.cardInstance || !gameInstance)
        return 0;
    const Bury bury{*this, entry, owner, gameInstance->GetEnemy(owner), owner == playerOfTurn};
    std::int64_t d = 0;
    const auto rule = buryRules().find(entry.GetName());
    // Without an enemy the rule is skipped, as many rules read that side, but the attached
    // abilities below still count.
    if (rule != buryRules().end() && bury.enemy)
        d = rule->second(bury);

    // Each attachment counts separately, so two from Mustering Grounds add their term twice.
    for (const auto& ability : entry.cardInstance->attachedAbilities) {
        if (!ability)
            continue;
        if (ability->ownerName == "Mustering Grounds") {
            d += GainLoseBloodScore(1, bury.us);
        } else if (ability->ownerName == "Decomposed Spirit") {
            const CardInstancePtr evaluated = data ? data->currentCard() : nullptr;
            // The mana cost of the card under evaluation is passed on only for the side being
            // played; for the other side, or with no current card, it is 0.
            const std::int32_t cost = bury.us && evaluated ? evaluated->manaCost : 0;
            d += GainCardScore(bury.us, 1, cost);
        } else if (ability->ownerName == "Scavenge") {
            // The one ability term that is subtracted. The amount is the strength read from the
            // card itself, not the model's strengthCurrent that the bury rules use.
            d -= ChampionHealBonus(entry.cardInstance->GetStrengthCurrent(), bury.us);
        }
    }
    return wrapScore(d);
}

// A name found in neither place is worth 0, and doubling leaves it at 0.
std::int32_t AIPlayer::ValueOfBattlecry(const AIAttacker& entry) {
    const std::string name = entry.GetName();
    std::int32_t value = 0;
    if (name == kVoidMage) {
        // Looks at the graveyard of the player whose turn it is, not at that of the entry's owner:
        // 3 if it holds anything, otherwise 0.
        value = playerOfTurn && !playerOfTurn->graveyard.empty() ? 3 : 0;
    } else if (const auto found = battlecryValues().find(name); found != battlecryValues().end()) {
        value = found->second;
    }
    // Doubling applies to negative values too: Hex Master goes from -2 to -4, while a Void Mage
    // worth 3 becomes 6.
    return HasBloodAbility("Potency") ? 2 * value : value;
}

}  // namespace qm
