#pragma once
// The computer opponent's model of one card on the field (or of an ally tried from hand): traits
// read from its attached abilities, what kind of play suits it, its expected damage per turn,
// its worth in score points, the predictions of this turn's attacks and the state of a simulated
// lane duel. The model only reads the live card; nothing here changes the battle.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

class CardInstanceAttack;
class CardSlot;
class GameUser;

class AIAttacker {
  public:
    // Identity.
    std::shared_ptr<CardInstanceAttack> cardInstance;
    std::shared_ptr<GameUser> owner;
    bool friendly = false;
    bool isChampion = false;
    static inline std::int32_t maxRounds = 50;
    bool canIAttack = false;
    std::int32_t initialDamagePerTurn = 0;
    std::int32_t strikeDamage = 0;
    std::int32_t suffering = 0;

    // Wants counters: positive when the card profits from it.
    std::int32_t wantsToBeHit = 0;
    std::int32_t wantsToHit = 0;
    std::int32_t wantsToHitAlly = 0;
    std::int32_t wantsToKillAlly = 0;
    std::int32_t wantsToSurvive = 0;
    std::int32_t wantsToBeConsumed = 0;
    std::int32_t wantsToBeDamaged = 0;

    // Per-turn decay and specials.
    std::int32_t fade = 0;
    std::string bane;  // lower case; empty for none

    // Fight state.
    bool canIHit = false;
    bool canIHitChampion = false;
    std::int32_t overkill = 0;
    std::int32_t fightHealth = 0;
    std::int32_t fightPower = 0;
    std::int32_t fightShield = 0;
    std::int32_t attacksPerTurn = 1;
    std::int32_t strengthCurrent = 0;
    std::int32_t damagePerTurn = 0;
    std::int32_t fightDamageToChampion = 0;
    bool fightStunned = false;
    bool fightStealth = false;
    bool fightDefenseless = false;

    // Traits.
    bool anchor = false;
    bool blast = false;
    bool bloodlust = false;
    bool burst = false;
    bool burstPower = false;
    bool channel = false;
    bool channelBlast = false;
    bool conjure = false;
    bool conjureRally = false;
    bool frenzyHeal = false;
    bool corrupted = false;
    bool corruptedPermanently = false;
    bool curse = false;
    bool dangerous = false;
    bool dispel = false;
    bool doomed = false;
    bool drain = false;
    bool evade = false;
    bool fatal = false;
    bool flight = false;
    bool frozen = false;
    bool frozenPermanently = false;
    bool guard = false;
    bool invulnerable = false;
    bool lethal = false;
    bool pierce = false;
    bool protect = false;
    bool protectPermanently = false;
    bool reach = false;
    bool rebirth = false;
    bool reduceBloodCost = false;
    bool reduceManaCost = false;
    bool reduceManaCostRally = false;
    bool reflect = false;
    bool savage = false;
    bool seek = false;
    bool sentry = false;
    bool spawn = false;
    bool spawnRally = false;
    bool speed = false;
    bool stealth = false;
    bool still = false;
    bool stun = false;
    bool stunRally = false;
    bool summoningSickness = false;
    bool tough = false;
    bool trample = false;
    bool vast = false;
    bool veil = false;
    bool fuse = false;
    bool veilOrEnemyStealth = false;

    // Amounts.
    std::int32_t aim = 0;
    std::int32_t burstDamage = 0;
    std::int32_t defile = 0;
    std::int32_t defileMyself = 0;
    std::int32_t defileRally = 0;
    std::int32_t empowerRally = 0;
    std::int32_t heal = 0;
    std::int32_t healRally = 0;
    std::int32_t imbue = 0;
    std::int32_t imbueRally = 0;
    std::int32_t mystic = 0;
    std::int32_t mysticRally = 0;
    std::int32_t regenRally = 0;
    std::int32_t scavenge = 0;
    std::int32_t upkeep = 0;

    // Value.
    std::int32_t buffed = 0;
    float buffRatio = 1.0f;
    bool corruptedActive = false;
    bool attacker = false;
    std::int32_t value = 0;
    std::int32_t valueCurrent = 0;

    // Set by the board pre-analysis.
    AIAttacker* target = nullptr;  // another model of the same decision
    std::shared_ptr<CardInstanceAttack> opposingMinion;
    bool reachesChampion = false;
    std::int32_t damagesTarget = 0;
    std::int32_t willBeDamaged = 0;
    bool usefulAttacker = false;
    bool futureAttacker = false;
    bool isAttacked = false;
    bool dangerousActive = false;
    bool lethalActive = false;
    std::int32_t scratchShield = 0;
    std::int32_t scratchHealth = 0;
    std::int32_t numberThreats = 0;
    std::int32_t highestThreatLevel = 0;
    std::int32_t valueUtility = 0;
    std::int32_t usefulness = 0;  // 0 to 6; 6 marks the champion
    bool useful = false;
    bool usefulNow = false;
    bool analyzed = false;
    std::string threatDebug;

    // A model with every field at its default, for tests and for callers that fill it by hand.
    AIAttacker() = default;
    // alreadyPlayed: the card stands on the field (false: an ally tried from hand);
    // ownedByPlayer: the side is the one the computer plays.
    AIAttacker(std::shared_ptr<CardInstanceAttack> card, bool alreadyPlayed, bool ownedByPlayer,
               std::shared_ptr<GameUser> owner);

    // Queries of the model.
    bool IsNamed(std::string_view name) const;
    std::string GetName() const;
    bool OfType(std::string_view spec) const;
    bool OfRealm(std::string_view realm) const;
    bool HasSpecification(std::string_view spec) const;
    bool IsSlow() const { return frozen && !frozenPermanently; }
    bool HasBarrier() const { return protect && !protectPermanently; }
    bool IsTemporarilyCorrupted() const { return corrupted && !corruptedPermanently; }
    bool IsCurrentOrFutureAttacker() const { return usefulAttacker || futureAttacker; }
    bool ChampionAttacker() const { return attacker && reachesChampion; }
    bool IsBuffed() const { return buffRatio > 1.0f; }
    bool IsWeakened() const { return buffRatio < 1.0f; }
    bool WillSurviveUntilNextTurn() const { return !doomed && scratchHealth > 0; }
    std::int32_t scratchHealthAndShield() const { return scratchHealth + scratchShield; }
    bool CanDamage(const AIAttacker& defender) const;
    bool CanDamageEventually(const AIAttacker& defender) const;
    bool GetsPassed(const AIAttacker& defender) const;
    bool CanBeDamaged() const { return !evade && !protect && !invulnerable; }
    bool CanBeTargeted() const { return !veilOrEnemyStealth && !invulnerable; }
    bool AttacksAndHitsChampion() const;
    bool IsUsefulForPowerAdd(std::int32_t healthBuff, bool permanent) const;
    std::int32_t QuickEstimateOfOneTurnDamage(const AIAttacker* target, bool considerShield,
                                              bool considerStrengthRate) const;
    void AddFightPower(std::int32_t bonus);
    void CalculateValueUtility();
    void AddThreat(std::int32_t level, const std::string& text);

    // Lane duel (ai_player_lane_fight.cpp).
    void ResetForBattle();
    // Returns the half-turn in which the duel ended: 0 when b is out before any blow, 50 when
    // neither can ever hit the other.
    static std::int32_t StartFight(AIAttacker& a, AIAttacker& b, bool placeNewMinion,
                                   const CardSlot* secondaryTarget);
    static std::int32_t Fight(AIAttacker& a, AIAttacker& b, std::int32_t turn, bool placeNewMinion);
    void SetCanIHitInFight(const AIAttacker& enemy, std::int32_t turn);
    bool GetsPassedInFight(const AIAttacker& defender, std::int32_t turn) const;
    void TakeDamage(std::int32_t d);
    void DamageChampion(std::int32_t damage);

    // Diagnostic text (the opponent's own log, which is compiled out).
    std::string ToString() const;
    std::string ToString(const std::string& startColor) const;
    std::string LogAbilities() const { return {}; }
    std::string LogAIData() const { return {}; }
};

using AIAttackerPtr = std::shared_ptr<AIAttacker>;

}  // namespace qm
