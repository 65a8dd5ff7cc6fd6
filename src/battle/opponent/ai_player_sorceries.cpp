/*
 * Scores a sorcery for the AI by sending it to a handler chosen by the card's exact name, and
 * falls back to its cost at a random legal target. The constant table feeds the lookup map
 * spellMethods, which InitializeSpellMethods fills and ScoreSorcery searches. The map therefore
 * has to be filled before scoring, or every sorcery would take the fallback. A new sorcery rule
 * needs a handler, a table row with the name spelled as on the card, punctuation included, and a
 * matching array size.
 */
#include "battle/opponent/ai_player.h"

#include <array>
#include <string>

#include "battle/rules/state/castable_cards.h"
#include "core/content/spell.h"

namespace qm {

namespace {

// Sorcery name (exact) -> handler, in the order the table is filled.
const std::array<AIPlayer::HandlerEntry, 107> SORCERY_HANDLERS = {{
    {"Acid Spray", &AIPlayer::AcidSpray},
    {"Ambush", &AIPlayer::Ambush},
    {"Annihilate", &AIPlayer::Annihilate},
    {"Apocalypse", &AIPlayer::Apocalypse},
    {"Apotheosis", &AIPlayer::Apotheosis},
    {"Arcane Overload", &AIPlayer::ArcaneOverload},
    {"Beacon of Hope", &AIPlayer::BeaconOfHope},
    {"Beckon", &AIPlayer::Beckon},
    {"Berzerk", &AIPlayer::Berzerk},
    {"Blessed Bond", &AIPlayer::BlessedBond},
    {"Blood Bane", &AIPlayer::BloodBane},
    {"Blood Rite", &AIPlayer::BloodRite},
    {"Borrowed Divinity", &AIPlayer::BorrowedDivinity},
    {"Brawler's Shield", &AIPlayer::BrawlersShield},
    {"Brightsong", &AIPlayer::Brightsong},
    {"Brushfire Aspect", &AIPlayer::BrushfireAspect},
    {"Bulwark", &AIPlayer::Bulwark},
    {"Burn", &AIPlayer::Burn},
    {"Burning Pitch", &AIPlayer::BurningPitch},
    {"By Light's Grace", &AIPlayer::ByLightsGrace},
    {"Camouflage", &AIPlayer::Camouflage},
    {"Charge!", &AIPlayer::Charge},
    {"Circle of Life", &AIPlayer::CircleOfLife},
    {"Cling to Life", &AIPlayer::ClingToLife},
    {"Combat Training", &AIPlayer::CombatTraining},
    {"Combust", &AIPlayer::Combust},
    {"Conditioning", &AIPlayer::Conditioning},
    {"Cover of Fog", &AIPlayer::CoverOfFog},
    {"Cull the Weak", &AIPlayer::CullTheWeak},
    {"Daily Devotion", &AIPlayer::DailyDevotion},
    {"Dark Sacrifice", &AIPlayer::DarkSacrifice},
    {"Death Knell", &AIPlayer::DeathKnell},
    {"Decimate", &AIPlayer::Decimate},
    {"Decomposed Spirit", &AIPlayer::DecomposedSpirit},
    {"Desperate Charge", &AIPlayer::DesperateCharge},
    {"Dimensional Rift", &AIPlayer::DimensionalRift},
    {"Divine Intervention", &AIPlayer::DivineIntervention},
    {"Dusk Bolt", &AIPlayer::DuskBolt},
    {"Entangle", &AIPlayer::Entangle},
    {"Entropy", &AIPlayer::Entropy},
    {"Ethereal Chains", &AIPlayer::EtherealChains},
    {"Far Sight", &AIPlayer::FarSight},
    {"Feast or Famine", &AIPlayer::FeastOrFamine},
    {"Flesh to Soil", &AIPlayer::FleshToSoil},
    {"Forced Mutiny", &AIPlayer::ForcedMutiny},
    {"Force Shield", &AIPlayer::ForceShield},
    {"Fool's Valor", &AIPlayer::FoolsValor},
    {"Four Leaf Clover", &AIPlayer::FourLeafClover},
    {"Gaia's Blessing", &AIPlayer::GaiasBlessing},
    {"Gigantify", &AIPlayer::Gigantify},
    {"Gladiator's Glory", &AIPlayer::GladiatorsGlory},
    {"Grave Bond", &AIPlayer::GraveBond},
    {"Harvest Souls", &AIPlayer::HarvestSouls},
    {"Infiltrate", &AIPlayer::Infiltrate},
    {"Infuse", &AIPlayer::Infuse},
    {"Inspire to Arms", &AIPlayer::InspireToArms},
    {"Longship Raid", &AIPlayer::LongshipRaid},
    {"Magic Scroll", &AIPlayer::MagicScroll},
    {"Malediction", &AIPlayer::Malediction},
    {"Mana Burn", &AIPlayer::ManaBurn},
    {"Mana Orb", &AIPlayer::ManaOrb},
    {"Mana Rot", &AIPlayer::ManaRot},
    {"Marked for Death", &AIPlayer::MarkedForDeath},
    {"Mass Reconstruct", &AIPlayer::MassReconstruct},
    {"Merge with Nature", &AIPlayer::MergeWithNature},
    {"Meteor Storm", &AIPlayer::MeteorStorm},
    {"Mind Blast", &AIPlayer::MindBlast},
    {"Miracle", &AIPlayer::Miracle},
    {"Monastic Devotion", &AIPlayer::MonasticDevotion},
    {"Mortal Exchange", &AIPlayer::MortalExchange},
    {"Mustering Grounds", &AIPlayer::MusteringGrounds},
    {"Nightmare", &AIPlayer::Nightmare},
    {"Pagan Harvest", &AIPlayer::PaganHarvest},
    {"Phalanx Formation", &AIPlayer::PhalanxFormation},
    {"Pillar of Flame", &AIPlayer::PillarOfFlame},
    {"Pixie Dust", &AIPlayer::PixieDust},
    {"Plague Swarm", &AIPlayer::PlagueSwarm},
    {"Primal Assault", &AIPlayer::PrimalAssault},
    {"Rampage", &AIPlayer::Rampage},
    {"Reckoning", &AIPlayer::Reckoning},
    {"Reconstruct", &AIPlayer::Reconstruct},
    {"Regrowth", &AIPlayer::Regrowth},
    {"Restore Order", &AIPlayer::RestoreOrder},
    {"Retreat", &AIPlayer::Retreat},
    {"Righteous Wrath", &AIPlayer::RighteousWrath},
    {"Rise of the Undead", &AIPlayer::RiseOfTheUndead},
    {"Sanctify", &AIPlayer::Sanctify},
    {"Sanctuary", &AIPlayer::Sanctuary},
    {"Serve the Shadow", &AIPlayer::ServeTheShadow},
    {"Sever the Source", &AIPlayer::SeverTheSource},
    {"Shield Bash", &AIPlayer::ShieldBash},
    {"Soul Fury", &AIPlayer::SoulFury},
    {"Soul Spear", &AIPlayer::SoulSpear},
    {"Spell Shield", &AIPlayer::SpellShield},
    {"Spirit Blast", &AIPlayer::SpiritBlast},
    {"Spirit Surge", &AIPlayer::SpiritSurge},
    {"Tauric Frenzy", &AIPlayer::TauricFrenzy},
    {"Thought Mist", &AIPlayer::ThoughtMist},
    {"Thunderbolt", &AIPlayer::Thunderbolt},
    {"Torment", &AIPlayer::Torment},
    {"Trample Herd", &AIPlayer::TrampleHerd},
    {"Transmute", &AIPlayer::Transmute},
    {"Treason", &AIPlayer::Treason},
    {"Trial by Fire", &AIPlayer::TrialByFire},
    {"Twister", &AIPlayer::Twister},
    {"Void Grasp", &AIPlayer::VoidGrasp},
    {"Wish", &AIPlayer::Wish},
}};

}  // namespace

// The span refers to the array at namespace scope and copies nothing, so it stays valid after the
// call. It shows the table itself, whether or not spellMethods has been filled.
std::span<const AIPlayer::HandlerEntry> AIPlayer::sorceryTable() {
    return SORCERY_HANDLERS;
}

// Clearing first means a repeated call rebuilds the map from the table instead of adding to old
// contents. The keys are exact, so a card named Charge! is found only with its exclamation mark,
// and a misspelled row fails silently: its card simply gets the fallback price.
void AIPlayer::InitializeSpellMethods() {
    spellMethods.clear();
    for (const auto& entry : SORCERY_HANDLERS)
        spellMethods.emplace(std::string(entry.name), entry.handler);
}

// Sorcery valuation.

AIResult AIPlayer::ScoreSorcery(const SpellPtr& spell) {
    // Checked before anything else because the name lookup and the cast below both go through
    // spell->card.
    if (!spell || !spell->card)
        return NO_AIRESULT;
    // Must come before the handler runs: handlers are called without arguments, so whatever they
    // need to know about the spell has to come from this object's state. The call is made for the
    // fallback as well, which reads the cost through data.
    StartEvaluationFresh(spell);
    // The map holds pointers to member functions, so the call needs this object on the left. A
    // handler's result is returned unchanged, and the target search below is then skipped.
    if (const auto entry = spellMethods.find(spell->card->name); entry != spellMethods.end())
        return (this->*entry->second)();
    // No rule of its own: its price at a random legal target.
    const SlotList targets = GetValidTargetsForSpell(dynamic_cast<const Spell*>(spell->card.get()));
    // With nowhere to cast it, the sorcery gets no result rather than a price, and randomSlot
    // below is given at least one slot to choose from.
    if (targets.empty())
        return NO_AIRESULT;
    // The score is the plain cost whichever slot is drawn, so the choice affects where the spell
    // goes and not how it ranks. Because the slot is random, repeated calls on the same board may
    // name different targets.
    return AIResult(data->cost, randomSlot(targets));
}

}  // namespace qm
