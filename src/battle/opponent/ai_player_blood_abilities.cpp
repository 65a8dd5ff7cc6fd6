/*
 * Scores a champion's blood abilities for the AI's move search and picks a target for each,
 * finding the valuation rule by the ability's name. ScoreEquipment drives this: it checks that the
 * ability belongs to the current pass, collects legal targets, starts a fresh evaluation, then
 * runs the handler found in equipmentMethods or falls back on a random target. Handlers take no
 * arguments and read the shared state in data, so the evaluation must be started before they run.
 * The two Initialize methods fill the lookups from the constant tables and belong before any
 * scoring. The other methods answer target questions for what data currently holds, or word a
 * target for the log.
 */
#include "battle/opponent/ai_player.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/spell.h"

namespace qm {

namespace {

// Blood-ability name (exact) -> handler. Several names share a handler.
const std::array<AIPlayer::HandlerEntry, 114> BLOOD_ABILITY_HANDLERS = {{
    {"Ancestral Revenge", &AIPlayer::DefaultBloodAbilityImplementation},
    {"Curse", &AIPlayer::DefaultBloodAbilityImplementation},
    {"Sun Slash", &AIPlayer::SunSlash},
    {"Deadly Snipe", &AIPlayer::DeadlySnipe},
    {"Divine Bolt", &AIPlayer::DivineBolt},
    {"Impaler of Legends", &AIPlayer::ImpalerOfLegends},
    {"Sting", &AIPlayer::Sting},
    {"Shield Slam", &AIPlayer::ShieldSlam},
    {"Soul Theft", &AIPlayer::SoulTheft},
    {"Longsword", &AIPlayer::PillarOfFlame},
    {"Poison Fangs", &AIPlayer::PoisonFangs},
    {"Cover of Night", &AIPlayer::CoverOfNight},
    {"Spirit Unleashed", &AIPlayer::SpiritUnleashed},
    {"Harpy's Lash", &AIPlayer::HarpysLash},
    {"Breakthrough", &AIPlayer::Breakthrough},
    {"Cleave", &AIPlayer::Cleave},
    {"Dragon Fire", &AIPlayer::DragonFire},
    {"Inferno", &AIPlayer::Inferno},
    {"Sandstorm", &AIPlayer::Sandstorm},
    {"Scorch Shield", &AIPlayer::ScorchShield},
    {"Air Superiority", &AIPlayer::AirSuperiority},
    {"Eclipse", &AIPlayer::Eclipse},
    {"Chaos Bolts", &AIPlayer::ChaosBolts},
    {"Flame Bolts", &AIPlayer::FlameBolts},
    {"Battleaxe Slash", &AIPlayer::BattleaxeSlash},
    {"Fire Brand", &AIPlayer::FireBrand},
    {"Lightning Strike", &AIPlayer::LightningStrike},
    {"Petrifying Gaze", &AIPlayer::PetrifyingGaze},
    {"Soul Spores", &AIPlayer::SoulSpores},
    {"False Hope", &AIPlayer::FalseHope},
    {"Enslave Mind", &AIPlayer::EnslaveMind},
    {"Reverse Time", &AIPlayer::ReverseTime},
    {"Demon Flame", &AIPlayer::DemonFlame},
    {"Still the Spirit", &AIPlayer::StillTheSpirit},
    {"Twilight Embrace", &AIPlayer::StillTheSpirit},
    {"Ethereal Net", &AIPlayer::EtherealChains},
    {"Betrayal", &AIPlayer::ServeTheShadow},
    {"Curse of Apophis", &AIPlayer::CurseOfApophis},
    {"Swallow", &AIPlayer::Swallow},
    {"Ritual Sacrifice", &AIPlayer::RitualSacrifice},
    {"Conviction", &AIPlayer::Conviction},
    {"Herculean Strength", &AIPlayer::Conviction},
    {"Channel Power", &AIPlayer::ChannelPower},
    {"Ignite", &AIPlayer::Ignite},
    {"Foresight", &AIPlayer::Foresight},
    {"Hellfire Surge", &AIPlayer::HellfireSurge},
    {"Invoke the Djinn", &AIPlayer::InvokeTheDjinn},
    {"Tower Shield", &AIPlayer::TowerShield},
    {"Amazonian Guard", &AIPlayer::AmazonianGuard},
    {"Ambuscade", &AIPlayer::Ambuscade},
    {"Battle Frenzy", &AIPlayer::BattleFrenzy},
    {"Empower", &AIPlayer::Empower},
    {"Wings of Honor", &AIPlayer::WingsOfHonor},
    {"Promise of Eternity", &AIPlayer::PromiseOfEternity},
    {"Savage Shout", &AIPlayer::SavageShout},
    {"Tribal Wisdom", &AIPlayer::TribalWisdom},
    {"Serpent's Command", &AIPlayer::SerpentsCommand},
    {"Strength in Life", &AIPlayer::RegenerateMinionToFullHealth},
    {"Reanimate", &AIPlayer::Reanimate},
    {"Bull Rush", &AIPlayer::GladiatorsGlory},
    {"Army of Doom", &AIPlayer::ArmyOfDoom},
    {"Exterminate!", &AIPlayer::Exterminate},
    {"Fists of Fury", &AIPlayer::FistsOfFury},
    {"Martial Animus", &AIPlayer::MartialAnimus},
    {"Mortician's Elixir", &AIPlayer::MorticiansElixir},
    {"Seismic Rage", &AIPlayer::SeismicRage},
    {"Sealed Orders", &AIPlayer::SealedOrders},
    {"Holy Ward", &AIPlayer::HolyWard},
    {"Lifeforce", &AIPlayer::Lifeforce},
    {"Divine Trumpet", &AIPlayer::DivineTrumpet},
    {"Light's Blessing", &AIPlayer::LightsBlessing},
    {"Rapture", &AIPlayer::Rapture},
    {"Sage Staff", &AIPlayer::SageStaff},
    {"Scavenge", &AIPlayer::Scavenge},
    {"Steal Life", &AIPlayer::StealLife},
    {"Falcon Crest", &AIPlayer::FalconCrest},
    {"Sculpt Sand", &AIPlayer::SculptSand},
    {"Avatar of Torment", &AIPlayer::AvatarOfTorment},
    {"Creation", &AIPlayer::Creation},
    {"Eruption", &AIPlayer::Eruption},
    {"Arcane Construction", &AIPlayer::ArcaneConstruction},
    {"Flight of the Valkyrie", &AIPlayer::FlightOfTheValkyrie},
    {"Horror Spawn", &AIPlayer::HorrorSpawn},
    {"Incubate", &AIPlayer::Incubate},
    {"War Countenance", &AIPlayer::WarCountenance},
    {"Portal of Olympus", &AIPlayer::PortalOfOlympus},
    {"Summon Pets", &AIPlayer::SummonPets},
    {"Pharoah's Needle", &AIPlayer::PharoahsNeedle},
    {"Aegis of the Amazon", &AIPlayer::AegisOfTheAmazon},
    {"Brute Force", &AIPlayer::BruteForce},
    {"Mutate", &AIPlayer::Mutate},
    {"Channel Insight", &AIPlayer::ChannelInsight},
    {"Ring of Insight", &AIPlayer::RingOfInsight},
    {"Scroll of Insight", &AIPlayer::ScrollOfInsight},
    {"Hero of the Highlands", &AIPlayer::HeroOfTheHighlands},
    {"That Treasure Be Mine!", &AIPlayer::HeroOfTheHighlands},
    {"Ride the Lightning", &AIPlayer::RideTheLightning},
    {"Dance of the Dead", &AIPlayer::Wish},
    {"Diplomacy", &AIPlayer::Diplomacy},
    {"Feather of Ma'at", &AIPlayer::FeatherOfMaat},
    {"Arcane Infusion", &AIPlayer::ArcaneInfusion},
    {"Siphon Mana", &AIPlayer::SiphonMana},
    {"Harness the Source", &AIPlayer::HarnessTheSource},
    {"Sleight of Hand", &AIPlayer::HarnessTheSource},
    {"Blood Harvest", &AIPlayer::BloodHarvest},
    {"Defile", &AIPlayer::Defile},
    {"Mischief", &AIPlayer::Mischief},
    {"Death Harvest", &AIPlayer::DeathHarvest},
    {"Unholy Sacrifice", &AIPlayer::UnholySacrifice},
    {"Soul Amulet", &AIPlayer::SoulAmulet},
    {"Desolate", &AIPlayer::Apotheosis},
    {"Trigger", &AIPlayer::Trigger},
    {"Breaking Wheel", &AIPlayer::BreakingWheel},
    {"Riddle", &AIPlayer::Riddle},
}};

// Valued only in the last pass of a move search.
const std::array<std::string_view, 22> DEFERRED_BLOOD_ABILITIES = {
    "Air Superiority",  "Army of Doom",      "Battle Frenzy",      "Bull Rush",
    "Curse of Apophis", "Exterminate!",      "Flame Bolts",        "Flight of the Valkyrie",
    "Holy Ward",        "Martial Animus",    "Mortician's Elixir", "Promise of Eternity",
    "Sealed Orders",    "Seismic Rage",      "Tribal Wisdom",      "Savage Shout",
    "Scorch Shield",    "Serpent's Command", "Strength in Life",   "Ride the Lightning",
    "Sage Staff",       "Spirit Unleashed",
};

// Handlers still to be written: their blood abilities are valued like names without a rule until
// then. Take a handler off this list when its valuation is written.
const std::array<AIPlayer::Handler, 108> UNWRITTEN_HANDLERS = {
    &AIPlayer::SunSlash,
    &AIPlayer::DeadlySnipe,
    &AIPlayer::DivineBolt,
    &AIPlayer::ImpalerOfLegends,
    &AIPlayer::Sting,
    &AIPlayer::ShieldSlam,
    &AIPlayer::SoulTheft,
    &AIPlayer::PillarOfFlame,
    &AIPlayer::PoisonFangs,
    &AIPlayer::CoverOfNight,
    &AIPlayer::SpiritUnleashed,
    &AIPlayer::HarpysLash,
    &AIPlayer::Breakthrough,
    &AIPlayer::Cleave,
    &AIPlayer::DragonFire,
    &AIPlayer::Inferno,
    &AIPlayer::Sandstorm,
    &AIPlayer::ScorchShield,
    &AIPlayer::AirSuperiority,
    &AIPlayer::Eclipse,
    &AIPlayer::ChaosBolts,
    &AIPlayer::FlameBolts,
    &AIPlayer::BattleaxeSlash,
    &AIPlayer::FireBrand,
    &AIPlayer::LightningStrike,
    &AIPlayer::PetrifyingGaze,
    &AIPlayer::SoulSpores,
    &AIPlayer::FalseHope,
    &AIPlayer::EnslaveMind,
    &AIPlayer::ReverseTime,
    &AIPlayer::DemonFlame,
    &AIPlayer::StillTheSpirit,
    &AIPlayer::EtherealChains,
    &AIPlayer::ServeTheShadow,
    &AIPlayer::CurseOfApophis,
    &AIPlayer::Swallow,
    &AIPlayer::RitualSacrifice,
    &AIPlayer::Conviction,
    &AIPlayer::ChannelPower,
    &AIPlayer::Ignite,
    &AIPlayer::Foresight,
    &AIPlayer::HellfireSurge,
    &AIPlayer::InvokeTheDjinn,
    &AIPlayer::TowerShield,
    &AIPlayer::AmazonianGuard,
    &AIPlayer::Ambuscade,
    &AIPlayer::BattleFrenzy,
    &AIPlayer::Empower,
    &AIPlayer::WingsOfHonor,
    &AIPlayer::PromiseOfEternity,
    &AIPlayer::SavageShout,
    &AIPlayer::TribalWisdom,
    &AIPlayer::SerpentsCommand,
    &AIPlayer::RegenerateMinionToFullHealth,
    &AIPlayer::Reanimate,
    &AIPlayer::GladiatorsGlory,
    &AIPlayer::ArmyOfDoom,
    &AIPlayer::Exterminate,
    &AIPlayer::FistsOfFury,
    &AIPlayer::MartialAnimus,
    &AIPlayer::MorticiansElixir,
    &AIPlayer::SeismicRage,
    &AIPlayer::SealedOrders,
    &AIPlayer::HolyWard,
    &AIPlayer::Lifeforce,
    &AIPlayer::DivineTrumpet,
    &AIPlayer::LightsBlessing,
    &AIPlayer::Rapture,
    &AIPlayer::SageStaff,
    &AIPlayer::Scavenge,
    &AIPlayer::StealLife,
    &AIPlayer::FalconCrest,
    &AIPlayer::SculptSand,
    &AIPlayer::AvatarOfTorment,
    &AIPlayer::Creation,
    &AIPlayer::Eruption,
    &AIPlayer::ArcaneConstruction,
    &AIPlayer::FlightOfTheValkyrie,
    &AIPlayer::HorrorSpawn,
    &AIPlayer::Incubate,
    &AIPlayer::WarCountenance,
    &AIPlayer::PortalOfOlympus,
    &AIPlayer::SummonPets,
    &AIPlayer::PharoahsNeedle,
    &AIPlayer::AegisOfTheAmazon,
    &AIPlayer::BruteForce,
    &AIPlayer::Mutate,
    &AIPlayer::ChannelInsight,
    &AIPlayer::RingOfInsight,
    &AIPlayer::ScrollOfInsight,
    &AIPlayer::HeroOfTheHighlands,
    &AIPlayer::RideTheLightning,
    &AIPlayer::Wish,
    &AIPlayer::Diplomacy,
    &AIPlayer::FeatherOfMaat,
    &AIPlayer::ArcaneInfusion,
    &AIPlayer::SiphonMana,
    &AIPlayer::HarnessTheSource,
    &AIPlayer::BloodHarvest,
    &AIPlayer::Defile,
    &AIPlayer::Mischief,
    &AIPlayer::DeathHarvest,
    &AIPlayer::UnholySacrifice,
    &AIPlayer::SoulAmulet,
    &AIPlayer::Apotheosis,
    &AIPlayer::Trigger,
    &AIPlayer::BreakingWheel,
    &AIPlayer::Riddle,
};

// Decides whether ScoreEquipment calls a handler or uses its fallback. The list goes by handler,
// not by name, so taking Conviction off it switches on both "Conviction" and "Herculean Strength".
// Of the handlers in the table, only DefaultBloodAbilityImplementation is absent from the list, so
// "Ancestral Revenge" and "Curse" run it, while "Sun Slash" is found in the table but still takes
// the fallback.
bool isWritten(AIPlayer::Handler handler) {
    // Pointers to member functions can be compared for equality but have no ordering and no
    // standard hash, so a plain linear scan fits here.
    return std::find(UNWRITTEN_HANDLERS.begin(), UNWRITTEN_HANDLERS.end(), handler) ==
           UNWRITTEN_HANDLERS.end();
}

}  // namespace

// The span is a view of a constant with static lifetime, so callers may keep it but own nothing.
// The array's declared size has to follow its rows: a surplus row does not compile, while a
// missing one leaves a value-initialized entry at the end that would be listed and registered as
// well.
std::span<const AIPlayer::HandlerEntry> AIPlayer::bloodAbilityTable() {
    return BLOOD_ABILITY_HANDLERS;
}

// Also a view of static data, and its size needs the same care: one name too few would leave an
// empty name at the end. Names here must be spelled exactly as the equipment's own name, including
// marks such as the one in "Exterminate!", or the ability stays in the ordinary pass.
std::span<const std::string_view> AIPlayer::deferredBloodAbilityNames() {
    return DEFERRED_BLOOD_ABILITIES;
}

// ScoreEquipment looks handlers up here by the equipment's full name. While the map is empty no
// lookup succeeds, and every ability is valued by the random fallback.
void AIPlayer::InitializeEquipmentMethods() {
    // Clearing first makes a repeated call rebuild the map from the table instead of adding to
    // what was there.
    equipmentMethods.clear();
    for (const auto& entry : BLOOD_ABILITY_HANDLERS)
        equipmentMethods.emplace(std::string(entry.name), entry.handler);
}

// Copies the names into a set so that membership can be tested for each ability scored. It must
// run before the first pass: with an empty set no ability counts as deferred, and a pass with
// defer set to true would value nothing.
void AIPlayer::InitializeDeferredEquipment() {
    deferredEquipment.clear();
    for (const auto name : DEFERRED_BLOOD_ABILITIES)
        deferredEquipment.emplace(name);
}

bool AIPlayer::IsEquipmentDeferred(std::string_view name) const {
    // The set is searched with an owned string, so the view is copied for the lookup. The match is
    // exact, case and punctuation included.
    return deferredEquipment.contains(std::string(name));
}

// Blood-ability valuation.

AIResult AIPlayer::ScoreEquipment(const EquipmentPtr& equipmentInstance, bool defer) {
    // Both the instance and the definition it points to are needed, because the name is read from
    // the definition straight after this.
    if (!equipmentInstance || !equipmentInstance->equipment)
        return NO_AIRESULT;
    const std::string& name = equipmentInstance->equipment->name;
    // Each blood ability is valued in exactly one of the two passes.
    if (IsEquipmentDeferred(name) != defer)
        return NO_AIRESULT;
    AIResult best;
    // Legal targets are collected before the evaluation starts, so an ability with nowhere to go
    // leaves the evaluation state as it was. The same list serves the random fallback below.
    const SlotList targets = GetValidTargetsForEquipment(equipmentInstance->equipment.get());
    if (targets.empty())
        return best;
    // Prepares data for this ability. The cost is read from it on the next line, so the order
    // matters, and the handler relies on it as well.
    StartEvaluationFresh(equipmentInstance);
    // Kept in a local, so the price taken off below is the one from before the handler ran.
    const std::int32_t cost = data->cost;
    AIResult result;
    const auto entry = equipmentMethods.find(name);
    // A name that is not in the table and a name whose handler is on the unwritten list take the
    // same fallback branch.
    if (entry != equipmentMethods.end() && isWritten(entry->second)) {
        // The outer parentheses are required: a call binds tighter than ->*, so without them the
        // expression would try to call entry->second directly.
        result = (this->*entry->second)();
        // The price is taken off only when there is something to pay for; a result without a
        // target is dropped further down anyway. The subtraction is done in 64 bits, where it
        // cannot overflow, before wrapScore turns it back into a score.
        if (result.hasTarget())
            result.score = wrapScore(std::int64_t{result.score} - cost);
    } else {
        // No rule of its own: a random legal target, worth something only when it is the
        // champion's one usable blood ability; its price is not taken off.
        result = AIResult(equipmentCount == 1 ? 50 : 0, randomSlot(targets));
    }
    // The comparison is strict, so a result that only equals the starting score of a default
    // AIResult is not taken. Only the score and the target slot are carried over.
    if (result.hasTarget() && result.score > best.score) {
        best.score = result.score;
        best.targetSlot = result.targetSlot;
    }
    return best;
}

// Sides are taken from the current turn, own side first and then the enemy, so playerOfTurn and
// enemyOfTurn must be set for the side that is choosing. The pointer is passed on unchecked.
SlotList AIPlayer::GetValidTargetsForEquipment(const Equipment* equipment) {
    return validFieldTargets(equipment, playerOfTurn, enemyOfTurn, false);
}

// Returns a gross score, because ScoreEquipment takes the price off afterwards. Returning the cost
// itself makes the ability worth a net 0 when the champion has other usable ones, while 999 makes
// a sole ability win against most scores.
AIResult AIPlayer::DefaultBloodAbilityImplementation() {
    // The handler depends on an evaluation started for a blood ability; without one there is no
    // cost or definition to read.
    if (!data || !data->currentEquipment)
        return NO_AIRESULT;
    return AIResult(equipmentCount == 1 ? 999 : data->cost,
                    GetRandomValidTargetForEquipment(data->currentEquipment->equipment.get()));
}

// Looks at what is being evaluated in a fixed order: an ally ends the search with no slot, then a
// spell is tried, then a blood ability. A null result can therefore mean that no evaluation is
// running, that an ally is being placed, or that nothing is set.
CardSlotPtr AIPlayer::GetAnyValidTarget() {
    if (!data || data->currentAlly)
        return nullptr;
    // The spell instance holds its card by a general type, so the definition is cast down to
    // Spell. The cast gives null for a card of another kind, and that null is handed on to the
    // spell lookup.
    if (data->currentSpell)
        return GetAnyValidTargetForSpell(
            dynamic_cast<const Spell*>(data->currentSpell->card.get()));
    if (data->currentEquipment)
        return GetAnyValidTargetForEquipment(data->currentEquipment->equipment.get());
    return nullptr;
}

// Leaves the decision to the card's own rule and returns false when the evaluation, the slot, the
// card or its definition is absent. The caller says who owns the slot; playerOwnedSlot is not
// compared with the slot's userId here.
bool AIPlayer::IsTargetValid(const CardSlotPtr& targetSlot, bool playerOwnedSlot) {
    if (!data || !targetSlot)
        return false;
    const CardInstancePtr card = data->currentCard();
    return card && card->card && card->card->isTargetValid(*targetSlot, playerOwnedSlot);
}

// The text starts with a space so that it can be appended to a message. An own slot 3 without a
// card gives " to friendly slot 3 (empty)".
std::string AIPlayer::LogDestination(const CardSlotPtr& targetSlot) {
    if (!targetSlot)
        return " to null slot";
    // Ownership is judged by user id against the side whose turn it is. When no such player is
    // set, the slot is reported as the enemy's.
    const bool friendly = playerOfTurn && targetSlot->userId == playerOfTurn->userId();
    std::string text = friendly ? " to friendly slot " : " to enemy slot ";
    text += std::to_string(targetSlot->slot);
    // A card without a definition has no name to print, so it is worded like an empty slot.
    if (!targetSlot->card || !targetSlot->card->card)
        return text + " (empty)";
    return text + " (" + targetSlot->card->card->name + ")";
}

}  // namespace qm
