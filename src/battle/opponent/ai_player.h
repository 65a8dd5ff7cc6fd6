#pragma once
// The computer player: the Opponent that chooses its side's moves by itself, one move per call,
// greedily, by scoring every playable sorcery, ally and blood ability against its own model of
// the board. The class is declared here whole; its definitions are split over the
// ai_player_*.cpp files by theme (each section below names its file).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "battle/flow/messages/game_message.h"
#include "battle/flow/opponent.h"
#include "battle/opponent/ai_attacker.h"
#include "battle/opponent/ai_config.h"
#include "battle/opponent/ai_result.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class Card;
class CardInstanceAlly;
class CardInstanceAttack;
class CardInstanceSpell;
class Equipment;
class EquipmentInstance;
class Spell;

using SlotList = std::vector<CardSlotPtr>;
using CardList = std::vector<CardInstancePtr>;
using AllyPtr = std::shared_ptr<CardInstanceAlly>;
using SpellPtr = std::shared_ptr<CardInstanceSpell>;
using EquipmentPtr = std::shared_ptr<EquipmentInstance>;
using AttackCardPtr = std::shared_ptr<CardInstanceAttack>;
// Conditions and measures on board models; a measure of 0 means "no candidate".
using AllyFilter = std::function<bool(const AIAttacker&)>;
// A model and the model in the other side's slot of the same index (none when that is empty).
using AllyPairFilter = std::function<bool(const AIAttacker&, const AIAttacker*)>;
using AllyMeasure = std::function<std::int32_t(const AIAttacker&)>;
// A card test; the sorcery form of the casting-order penalty passes none.
using CardFilter = std::function<bool(const CardInstanceAttack*)>;
using CardRewardFunction = std::function<std::int32_t(const CardInstanceAttack&)>;

// The situational bonuses of the move choice.
struct PlaySpellBonus {
    std::int32_t cardBonus = 0;
    std::int32_t sorceryBonus = 0;
    std::int32_t minionBonus = 0;
};

class AIPlayer : public Opponent {
  public:
    // A valuation by card name: no argument, bound to this player, reads its card from `data`.
    using Handler = AIResult (AIPlayer::*)();
    struct HandlerEntry {
        std::string_view name;
        Handler handler;
    };

    // Score units and codes.
    static constexpr std::int32_t MANA_VALUE = AIEvaluationData::MANA_VALUE;
    static constexpr std::int32_t BLOOD_VALUE = AIEvaluationData::BLOOD_VALUE;
    static constexpr std::int32_t WIN_SCORE = 100000;
    static constexpr std::int32_t STRENGTH_VALUE = 8;
    static constexpr std::int32_t HEALTH_VALUE = 7;
    static constexpr std::int32_t CHAMPION_HEALTH_VALUE = 8;
    // Damage codes: DAMAGE_SMITE hits each target for its own current strength.
    static constexpr std::int32_t DAMAGE_SMITE = -1;
    static constexpr std::int32_t DAMAGE_ARCANE_BOLTS = -2;
    static constexpr std::int32_t DAMAGE_LEAFSPEAR = -3;
    static constexpr std::int32_t DAMAGE_SMITE_BOLT = -4;
    // Added to a model's current value by its highest threat level.
    static constexpr std::array<std::int32_t, 10> THREAT_SCORES = {0,   25,  60,  100,    150,
                                                                   230, 350, 550, 100000, 100200};
    // Allies whose placement value by name is not asked during ally placement.
    static constexpr std::array<std::string_view, 4> dontCallValueOfPlacingAllyByName = {
        "Royal Alchemist", "Crazed Alchemist", "Janus", "Cupid"};
    // Cards and blood abilities whose effect grows with the champion's strength.
    static constexpr std::array<std::string_view, 6> STRENGTH_BASED_CARDS = {
        "Decimate", "Harvest Souls", "Savage Shout", "Inferno", "Soul Fury", "Brawler's Shield"};
    // Cards and blood abilities that raise the champion's strength.
    static constexpr std::array<std::string_view, 7> STRENGTH_BUFFING_CARDS = {
        "Conditioning", "Channel Power",      "Ignite",    "Hellfire Surge",
        "Foresight",    "Herculean Strength", "Conviction"};

    explicit AIPlayer(BattleController& battleController);
    ~AIPlayer() override;

    // Turn driver (ai_player.cpp).
    // One move: chosen (tutorial script first, then Think), executed through the battle's move
    // controller, then the command queue is kicked. Ends within its first step.
    engine::Task PlayTurn() override;
    // The next move, chosen but not executed.
    GameMessagePtr getNextMove() override;
    void setAlternateAI() override { alternateAI = true; }
    bool shouldDelayCardSelection() const override { return false; }
    // END_TURN without a separate attack phase or once the side of turn has attacked; else ATTACK.
    GameMessageType GetEndTurnMessageType() const;

    // What the side of turn may play (ai_player.cpp). Identical hand copies are listed once.
    std::vector<AllyPtr> GetAlliesInHand(bool returnOneOnly, bool checkCost);
    std::vector<SpellPtr> GetSpellsInHand(bool returnOneOnly, bool checkCost);
    // Whether the sorcery has at least one valid target on either side.
    bool CanPlaySpell(const Spell& spell);
    // The champion's usable blood abilities within its level's slots; recomputes
    // mostExpensiveEquipment and equipmentCount.
    std::vector<EquipmentPtr> GetPlayableEquipment(bool includePassive);
    CardSlotPtr GetAnyValidTargetForEquipment(const Equipment* equipment);
    // A uniformly random valid target, from the engine's random source (no battle value).
    CardSlotPtr GetRandomValidTargetForEquipment(const Equipment* equipment);
    bool HasBloodAbility(std::string_view name);
    // The board model of a card on the field, none without one.
    AIAttacker* ModelOf(const CardInstance* card) const;

    // Evaluation records (ai_player.cpp).
    void StartEvaluationFresh();
    void StartEvaluationFresh(const AllyPtr& ally);
    void StartEvaluationFresh(const SpellPtr& sorcery);
    void StartEvaluationFresh(const EquipmentPtr& bloodAbility);
    void StopEvaluation();
    void PushEvaluationDataToStack(const EquipmentPtr& bloodAbility);
    void PushEvaluationDataToStack(const SpellPtr& sorcery);
    void PopEvaluationDataFromStack();

    // How a weight enters a score; the text only names the reason for the (compiled-out) log.
    static void UpdateScore(std::int32_t& score, std::int64_t x, std::string_view text = {}) {
        (void)text;
        AIConfig::addScore(score, x);
    }
    static void UpdateScore(std::int32_t& score, BonusEnum e) { AIConfig::addScore(score, e); }
    static void UpdateScore(std::int32_t& score, std::int64_t x, BonusEnum e,
                            std::string_view text = {}) {
        (void)text;
        AIConfig::addScore(score, x, e);
    }
    static void UpdateScorePercentage(std::int32_t& score, std::int64_t x, BonusEnum e,
                                      std::string_view text = {}) {
        (void)text;
        AIConfig::addScorePercentage(score, x, e);
    }
    static void DebugScore(std::int32_t&, std::string_view) {}

    // The name tables, in the order they are filled.
    static std::span<const HandlerEntry> sorceryTable();
    static std::span<const HandlerEntry> bloodAbilityTable();
    static std::span<const std::string_view> deferredBloodAbilityNames();

    // Move choice (ai_player_move_choice.cpp).
    // One move for the side of turn, or the choice among revealed cards when `selectables` is
    // given; none when nothing is worth doing (the caller then ends the turn).
    GameMessagePtr Think(const CardList* selectables);
    // Whether a card may be played now: mana, a free field slot for an ally, a target for a
    // sorcery.
    bool isPlayable(const CardInstance& cardInstance);

    // Blood-ability acceptance and play bonuses (ai_player_blood_acceptance.cpp).
    // The best usable blood ability of this pass that passes its price test, or none.
    std::optional<AIResult> ConsiderBloodAbilities(bool defer);
    PlaySpellBonus CalculatePlaySpellBonus(GameUser* g);

    // Board pre-analysis (ai_player_pre_analysis.cpp).
    // Rebuilds the board model `A` for the per-move sides.
    void DoPreanalysis();
    // Applies predicted damage to a model; answers the part that reached its health.
    std::int32_t DoScratchDamage(AIAttacker& victim, std::int32_t damage);
    std::int32_t CalculateUsefulness(const AIAttacker& model);

    // Threat assessment (ai_player_threats.cpp).
    void DoPreanalysis4(GameUser* g);
    bool UserOwnsCorruptAbility(GameUser* gameUser);

    // Curse and riddle choice (ai_player_curses_riddles.cpp).
    GameMessagePtr ConsiderCurses(const CardList& selectables);
    GameMessagePtr ConsiderRiddles(const CardList& selectables);
    std::int32_t ScoreAllies(GameUser* side, const AllyMeasure& allyScore);

    // Training choice (ai_player_training.cpp).
    GameMessagePtr ConsiderTraining(const CardList& selectables);

    // Starting-hand and revealed-card choice (ai_player_starting_hand.cpp).
    GameMessagePtr selectThreeStartingCards(GameUser* gameUser) override;
    GameMessagePtr selectFromRevealedCards(GameUser* gameUser) override;
    CardList CheckSelectedCards(GameUser* gameUser);

    // Board queries and target pickers (ai_player_board_queries.cpp).
    SlotList GetValidTargetsForSpell(const Spell* spell);
    // With no sorcery, the one being valued (`data`).
    CardSlotPtr GetAnyValidTargetForSpell(const Spell* spell);
    GameUser* EnemyOfGameUser(GameUser* g);
    GameUser* GetOwnerOfSlot(const CardSlotPtr& slot);
    SlotList GetOtherAllies(const AIAttacker& model);
    SlotList GetOtherAllies(const AIAttacker& model, const AllyFilter& condition);
    SlotList ChampionAttackers(GameUser* side);
    SlotList AttackersReachingEnemyChampion(GameUser* side);
    SlotList UsefulAllies(GameUser* side);
    SlotList AlliesOfType(GameUser* side, std::string_view type);
    SlotList UsefulAllies(GameUser* side, std::string_view type);
    CardSlotPtr FindAllyTargetingX(GameUser* side, const AIAttacker& target);
    CardSlotPtr FindGuard(GameUser* side);
    static bool IsStrengthBuffed(const CardInstanceAttack& card);
    static bool IsStrengthSapped(const CardInstanceAttack& card);
    static bool IsHealthBuffed(const CardInstanceAttack& card);
    static bool IsDamaged(const CardInstanceAttack& card);
    float PileCardRemainingRatio(GameUser* side, std::int32_t ignoreCards);
    std::int32_t CalculateDamage(const AIAttacker& model, std::int32_t damage, std::int32_t shield);
    bool WillKillAllyImmediately(const AIAttacker& model, std::int32_t damage);
    std::int32_t AllyCanFullyUseHeal(const AIAttacker& model, std::int32_t heal);
    AIResult DamageSingleMinion(GameUser* side, std::int32_t damage, bool includeChampion,
                                bool loseHealth, bool onlyAcceptKills);
    AIResult DamageAny(std::int32_t damage, bool includeChampion, bool loseHealth);
    AIResult BestResult(const std::optional<AIResult>& a, const std::optional<AIResult>& b);
    bool BuffAllAlliesEnoughToKillEnemyChampion(const SlotList& attackers,
                                                std::int32_t strengthBuff);
    AIResult SummonSpell(std::string_view name, const AllyMeasure& getBonus);
    std::int32_t PlayRunesFirstPenalty(const CardFilter& condition);
    // Per-ally measures: 0 means the model is no candidate.
    std::int32_t BestUsefulAlly(const AIAttacker& model);
    std::int32_t BestAttackingAlly(const AIAttacker& model);
    std::int32_t BestUsefulAllyThatWillBeKilled(const AIAttacker& model, std::int32_t damage);
    std::int32_t BestUsefulAllyThatWillBeDamaged(const AIAttacker& model, std::int32_t damage,
                                                 bool loseHealth);
    std::int32_t PermanentlyCorruptedAlly(const AIAttacker& model);
    std::int32_t PermanentlyCorruptedAlly(const AIAttacker& model, std::int32_t damage);
    std::int32_t MarkedForDeath(const AIAttacker& model);
    std::int32_t BestForMarkedForDeath(const AIAttacker& model);
    std::int32_t CalculateSacrificeBonus(const AIAttacker& model);
    std::int32_t BestForSacrificing(const AIAttacker& model, bool replaceAlly,
                                    bool replaceWithoutDestroy);
    std::int32_t BestForSacrificingWithoutReplacement(const AIAttacker& model);
    std::int32_t BestForSacrificingWithReplacement(const AIAttacker& model);
    std::int32_t BestToGainGuard(const AIAttacker& model);
    std::int32_t BestToGainTrample(const AIAttacker& model, std::int32_t buff);
    std::int32_t BestToGainFlight(const AIAttacker& model);
    std::int32_t BestToGainDangerous(const AIAttacker& model);
    std::int32_t BestToGainRage(const AIAttacker& model);
    std::int32_t BestToGainRegen(const AIAttacker& model);
    std::int32_t BestToGainResurrect(const AIAttacker& model);
    std::int32_t HighestOriginalManaCost(const AIAttacker& model);
    std::int32_t HighestManaCost(const AIAttacker& model);
    std::int32_t HighestPower(const AIAttacker& model);
    std::int32_t HighestHealth(const AIAttacker& model);
    std::int32_t MostMissingHealth(const AIAttacker& model);
    // Diagnostic text only.
    static std::string bloodCostString(const EquipmentInstance& bloodAbility);

    // Effect score primitives (ai_player_effect_scores.cpp).
    std::int32_t DiscardCardScore(bool us, bool playingRune);
    std::int32_t DiscardFromVoidScore(std::int32_t discards, bool us);
    std::int32_t SinkScore(std::int32_t loseMana);
    std::int32_t SinkAllScore();
    std::int32_t GainShieldScore(const AttackCardPtr& card, std::int32_t change);
    std::int32_t GainFullHealthScore(const AttackCardPtr& card);
    std::int32_t ChampionShieldScore(double ratio);
    // `side` none means the enemy.
    std::int32_t DamageRandomEnemy(std::int32_t damage, bool includeChampion, bool loseHealth,
                                   const AllyFilter& filter, GameUser* side);
    std::int32_t ScoreReachDamage(const AIAttacker& model, std::int32_t damage,
                                  std::int32_t adjacentDamage);
    AIResult DestroyMinion(bool friend_, const AllyMeasure& measure);
    AIResult DestroyFriendlyOrEnemyMinion(const AllyMeasure& measure);
    std::int32_t DestroyMinions(const CardFilter& select, bool friend_);
    SlotList GetCorruptTargets(const AIAttacker& model);
    std::int32_t CalculateCorruptAttackScore(const AIAttacker& model, const SlotList& validTargets);
    std::int32_t CalculateRandomTargetScore(const SlotList& validTargets,
                                            const AllyMeasure& measure);
    std::int32_t ReduceManaCostScore(const CardInstancePtr& card, std::int32_t reduction);
    std::int32_t GainVeilScore(const AIAttacker& model);
    std::int32_t GainEvadeScore(const AIAttacker& model);
    std::int32_t GainSpeedScore(const AIAttacker& model);
    std::int32_t GainStealthScore(const AIAttacker& model, std::int32_t modPower);
    std::int32_t ScoreFeastEnhancement(const AIAttacker* model);
    std::int32_t ScoreFamineEnhancement(const AIAttacker* model);
    std::int32_t BestForAcidSpray(const AIAttacker& model);
    std::int32_t BestForAcidSpraySacrifice(const AIAttacker& model);
    AIResult AcidSpray();

    // Ally valuation by card name (ai_player_ally_values.cpp).
    // `op` 1 includes the opportunity cost of spending the card.
    std::int32_t ValueOfPlacingAllyByName(std::string_view name, std::int32_t op);

    // Summon scoring (ai_player_summon_scores.cpp).
    AIResult ScoreSummonAlly(const AllyPtr& ally);
    std::int32_t ValueOfPlacingAlly(const AIAttacker& entry, bool includeOpportunityCost);
    SlotList getPlayableSlots(const AllyPtr& ally);
    bool CanPlayMinion(const AllyPtr& ally, const CardSlotPtr& slot);
    // Adds to `score`; answers my allies next to the slot that pass the filter.
    SlotList UpdateScoreBasedOnAdjacentMinionAbilities(const CardSlotPtr& playableSlot,
                                                       const AllyFilter& filter,
                                                       std::int32_t& score, BonusEnum uselessSlot,
                                                       BonusEnum usefulSlot);

    // Summon lane terms (ai_player_summon_lanes.cpp).
    // The lane terms of one candidate slot: adds to the slot score and the death score.
    void ScoreSummonLane(AIAttacker& entry, const AllyPtr& ally, const CardSlotPtr& slot,
                         bool dangerous, std::int32_t& score, std::int32_t& death);

    // Bury and battlecry valuation by card name (ai_player_bury_battlecry.cpp).
    std::int32_t CalculateBuryScore(const AIAttacker& entry);
    std::int32_t ValueOfBattlecry(const AIAttacker& entry);

    // Unit effect scores (ai_player_unit_effects.cpp).
    std::int32_t GainPowerScore(const AIAttacker& entry, std::int32_t change);
    std::int32_t GainHealthScore(const AttackCardPtr& card, std::int32_t change);
    std::int32_t GainPowerHealthScore(const AttackCardPtr& card, std::int32_t p, std::int32_t h);
    std::int32_t GainLoseBloodScore(std::int32_t bloodGain, bool friendly);
    std::int32_t DrawCardScore(bool us, std::int32_t draws, std::int32_t manaCostOfRune,
                               bool drawDirectlyFromVoid, std::int32_t liberatingHandSpace);
    float ChampionHealthRatio(GameUser* side);
    std::int32_t ChampionShieldBonus(std::int32_t shield);
    std::int32_t DamageMinionScore(const AIAttacker& entry, std::int32_t damage, bool loseHealth);
    std::int32_t DamageUnitScore(const AIAttacker& entry, std::int32_t damage, bool loseHealth);
    std::int32_t ScoreStunOneTurn(const AIAttacker& entry);
    std::int32_t CorruptScore(const AIAttacker& entry, bool permanent);
    std::int32_t RemoveCorruptScore(const AIAttacker& entry);
    std::int32_t ValueOfDestroyingMinion(const AIAttacker& entry, bool replaceAlly,
                                         bool replaceWithoutDestroy);
    std::int32_t ScorePathOfPeace();
    std::int32_t ScorePathOfWar();
    std::int32_t ScoreConsume(const AIAttacker& entry, const AllyPtr& ally,
                              const CardSlotPtr& targetSlot);

    // Ally board queries and follow-up checks (ai_player_ally_queries.cpp).
    SlotList GetAllies(GameUser* side, const AllyFilter& filter);
    SlotList AllAllies(GameUser* side);
    SlotList GetAdjacentAllies(GameUser* side, const CardSlotPtr& initPoint,
                               const AllyFilter& filter);
    CardSlotPtr FindAlly(GameUser* side, const AllyFilter& filter);
    // The pair form: the filter also gets the model in the other side's slot of the same index.
    CardSlotPtr FindAlly(GameUser* side, const AllyPairFilter& pairFilter);
    CardSlotPtr FindUnit(GameUser* side, const AllyFilter& filter);
    bool WillKillAlly(const AIAttacker& entry, std::int32_t damage);
    std::int32_t DamageEnemiesCount(GameUser* side, std::int32_t damage);
    CardSlotPtr FindGuardToBlockAlly(GameUser* side, const AIAttacker& minionToBlock,
                                     bool makeSureItSurvives);
    AIResult BestTarget(const AllyMeasure& evaluateCard, bool friendlies, bool ignoreProtected,
                        bool maximum, std::int32_t returnRealValue);
    CardSlotPtr BestForLoki();
    bool CanAlsoPlayCardOrBloodAbility(std::string_view name);
    bool CanAlsoPlayCardsOrBloodAbilities(std::span<const std::string_view> names);
    bool CanBuffStrengthFirst();
    bool CanFollowUpWithStrengthBasedEffect();
    bool CanPlaySpecificBloodAbility(std::string_view name);
    bool CanPlay(const EquipmentInstance& equipment);
    bool HasStrengthBasedAbilities();
    std::string GetEvaulatedCardName();
    // The card's type words and lore spheres, as the board model reads them.
    static bool OfType(const CardInstance& card, std::string_view spec);
    static bool OfRealm(const CardInstance& card, std::string_view realm);
    // Diagnostic text only.
    static std::string manaCostString(const CardInstance& card);
    static std::string strengthHealthString(const CardInstanceAttack& card);
    static std::string colorizedStrengthHealthString(const CardInstanceAttack& card);

    // Blood-ability valuation (ai_player_blood_abilities.cpp).
    void InitializeEquipmentMethods();
    void InitializeDeferredEquipment();
    bool IsEquipmentDeferred(std::string_view name) const;
    AIResult ScoreEquipment(const EquipmentPtr& equipmentInstance, bool defer);
    SlotList GetValidTargetsForEquipment(const Equipment* equipment);
    AIResult DefaultBloodAbilityImplementation();
    CardSlotPtr GetAnyValidTarget();
    bool IsTargetValid(const CardSlotPtr& targetSlot, bool playerOwnedSlot);
    // Diagnostic text only.
    std::string LogDestination(const CardSlotPtr& targetSlot);

    // Damage, healing, mana and card scores (ai_player_damage_scores.cpp).
    std::int32_t DamageChampionScore(GameUser* g, std::int32_t damage, bool loseHealth);
    // `targetUser` none means the enemy.
    std::int32_t DamageEnemies(std::int32_t damage, bool includeChampion, bool loseHealth,
                               const AllyFilter& filter, GameUser* targetUser);
    std::int32_t RandomBoltsScore(std::int32_t amount, std::int32_t damage);
    std::int32_t ChampionHealBonus(std::int32_t heal, bool us);
    std::int32_t GainManaScore(std::int32_t mana);
    AIResult GainManaForBlood(std::int32_t mana);
    std::int32_t GainCardScore(bool us, std::int32_t gains, std::int32_t manaCostOfRune);
    std::int32_t totalValue(GameUser* g);
    SlotList GetUnits(GameUser* p, const AllyFilter& specifyAlly);
    SlotList UsefulAttackers(GameUser* g);
    std::int32_t GetSlotOfCard(GameUser* g, const CardInstance& cardInstance);

    // Buff, summon and sacrifice scores (ai_player_buff_scores.cpp).
    std::int32_t GainPowerScoreOneTurn(const AIAttacker& a, std::int32_t change);
    // An empty `type` means all allies.
    std::int32_t AlliesGainPowerScore(GameUser* g, std::int32_t change, std::string_view type,
                                      bool permanent);
    std::int32_t AlliesGainShieldScore(std::int32_t shield, std::string_view type);
    std::int32_t AlliesGainHealthScore(GameUser* g, std::int32_t change, std::string_view type);
    std::int32_t AlliesGainLethalScore();
    std::int32_t PlayMinionsFirstPenalty(const CardFilter& specify);
    AIResult Summon(std::string_view name, const AllyMeasure& getBonus);
    std::int32_t defaultBonus(const AIAttacker& a, bool still, bool flight, bool evade, bool vast,
                              bool stealth, bool dangerous, bool lethal, bool wantsToHitAlly,
                              std::int32_t multiplier);
    AIResult SacrificeForReward(const CardRewardFunction& rewardFunction, bool friendly);
    std::int32_t DeathHarvestReward(const CardInstanceAttack& cardInstance);
    AIResult Transform(std::int32_t manaIncrement);
    std::int32_t ValueOfRetreat(const AIAttacker& ally);

    // Sorcery valuation (ai_player_sorceries.cpp).
    void InitializeSpellMethods();
    AIResult ScoreSorcery(const SpellPtr& spell);

    // Measures of the blood-ability handlers (ai_player_blood_*.cpp).
    std::int32_t BestForPetrifyingGaze(const AIAttacker& a);
    std::int32_t BestForSoulSpores(const AIAttacker& a);
    std::int32_t BestForFalseHope(const AIAttacker& a);
    std::int32_t ScoreEnslaveMind(const AIAttacker& a);
    std::int32_t BestForReverseTime(const AIAttacker& a);
    std::int32_t BestForStillTheSpirit(const AIAttacker& a, bool friendlies);
    std::int32_t BestForEmpower(const AIAttacker& a);
    std::int32_t BestForSerpentsCommand(const AIAttacker& a);
    std::int32_t BestForGraveBond(const AIAttacker& model);
    std::int32_t FlightOfTheValkyrieSummonBonus(const AIAttacker& o);

    // Measures of the sorcery handlers (ai_player_sorcery_*.cpp).
    std::int32_t ScoreSummonBlitzCard(const CardSlotPtr& slot, std::int32_t cardPower);
    AIResult GainThreeCardsBlitz(std::int32_t cardPower);
    std::int32_t BestForClingToLife(const AIAttacker& model);
    std::int32_t BestForSpiritBlast(const AIAttacker& model);
    std::vector<AttackCardPtr> GetCullTheWeakTargets(GameUser* side);
    std::int32_t CullTheWeakScore(const std::vector<AttackCardPtr>& list);
    std::int32_t BestForDimensionalRift(const AIAttacker& model);
    std::int32_t BestForFleshToSoil(const AIAttacker& model, bool friendly);
    std::int32_t BestForServeTheShadow(const AIAttacker& model);
    std::int32_t BestForTreason(const AIAttacker& model);
    std::int32_t BestForTransform(const AIAttacker& model);
    std::int32_t ScoreBeckon(const AIAttacker& model);
    std::int32_t BestForAmbush(const AIAttacker& model);
    std::int32_t BestForBerzerk(const AIAttacker& model);
    std::int32_t BestForBulwark(const AIAttacker& model);
    std::int32_t BestForInfiltrate(const AIAttacker& model);
    std::int32_t BestForSanctify(const AIAttacker& model);
    std::int32_t BestForTrialByFire(const AIAttacker& model);
    std::int32_t BestForForceShield(const AIAttacker& model);
    std::int32_t BestForEnemyRampage(const AIAttacker& model);
    std::int32_t BestForRampage(const AIAttacker& model);
    std::int32_t BestForCircleOfLife(const AIAttacker& model, std::int32_t maximumCanHeal);
    std::int32_t ScoreDeathKnell(const AIAttacker& model);
    std::int32_t BestForRetreat(const AIAttacker& model);
    std::int32_t BestForSoulSpear(const CardInstanceAttack& card);
    float OrderCardsRatio(const CardList& pile);
    float CalculateWeigth(const CardList& cardList, std::int32_t draws, std::int32_t totalDraws);

    // Blood-ability handlers (ai_player_blood_*.cpp): no argument; the blood ability and its
    // price are read through `data`.
    // Damage one enemy unit.
    AIResult SunSlash();
    AIResult DeadlySnipe();
    AIResult DivineBolt();
    AIResult ImpalerOfLegends();
    AIResult Sting();
    AIResult ShieldSlam();
    AIResult SoulTheft();
    // Damage the enemy champion.
    AIResult PoisonFangs();
    AIResult CoverOfNight();
    AIResult SpiritUnleashed();
    AIResult HarpysLash();
    // Damage or weaken several units.
    AIResult Breakthrough();
    AIResult Cleave();
    AIResult DragonFire();
    AIResult Inferno();
    AIResult Sandstorm();
    AIResult ScorchShield();
    AIResult AirSuperiority();
    AIResult Eclipse();
    AIResult ChaosBolts();
    AIResult FlameBolts();
    // Destroy, disable or take an enemy ally.
    AIResult BattleaxeSlash();
    AIResult FireBrand();
    AIResult LightningStrike();
    AIResult PetrifyingGaze();
    AIResult SoulSpores();
    AIResult FalseHope();
    AIResult EnslaveMind();
    AIResult ReverseTime();
    AIResult DemonFlame();
    AIResult StillTheSpirit();
    AIResult CurseOfApophis();
    AIResult Swallow();
    AIResult RitualSacrifice();
    // Strengthen the own champion.
    AIResult Conviction();
    AIResult ChannelPower();
    AIResult Ignite();
    AIResult Foresight();
    AIResult HellfireSurge();
    AIResult InvokeTheDjinn();
    AIResult TowerShield();
    // Strengthen or protect one own ally.
    AIResult AmazonianGuard();
    AIResult Ambuscade();
    AIResult BattleFrenzy();
    AIResult Empower();
    AIResult WingsOfHonor();
    AIResult PromiseOfEternity();
    AIResult SavageShout();
    AIResult TribalWisdom();
    AIResult SerpentsCommand();
    AIResult RegenerateMinionToFullHealth();
    AIResult Reanimate();
    // Strengthen all own allies.
    AIResult ArmyOfDoom();
    AIResult Exterminate();
    AIResult FistsOfFury();
    AIResult MartialAnimus();
    AIResult MorticiansElixir();
    AIResult SeismicRage();
    AIResult SealedOrders();
    AIResult HolyWard();
    AIResult Lifeforce();
    // Heal the own champion.
    AIResult DivineTrumpet();
    AIResult LightsBlessing();
    AIResult Rapture();
    AIResult SageStaff();
    AIResult Scavenge();
    AIResult StealLife();
    // Summon a token ally.
    AIResult FalconCrest();
    AIResult SculptSand();
    AIResult AvatarOfTorment();
    AIResult Creation();
    AIResult Eruption();
    AIResult ArcaneConstruction();
    AIResult FlightOfTheValkyrie();
    AIResult HorrorSpawn();
    AIResult Incubate();
    AIResult WarCountenance();
    AIResult PortalOfOlympus();
    // Help to play allies from the hand.
    AIResult SummonPets();
    AIResult PharoahsNeedle();
    AIResult AegisOfTheAmazon();
    AIResult BruteForce();
    AIResult Mutate();
    // Gain or draw cards.
    AIResult ChannelInsight();
    AIResult RingOfInsight();
    AIResult ScrollOfInsight();
    AIResult HeroOfTheHighlands();
    AIResult RideTheLightning();
    // Mana and blood.
    AIResult Diplomacy();
    AIResult FeatherOfMaat();
    AIResult ArcaneInfusion();
    AIResult SiphonMana();
    AIResult HarnessTheSource();
    AIResult BloodHarvest();
    AIResult Defile();
    AIResult Mischief();
    // Sacrifice or transform an own ally.
    AIResult DeathHarvest();
    AIResult UnholySacrifice();
    AIResult SoulAmulet();
    // Fixed valuations.
    AIResult Trigger();
    AIResult BreakingWheel();
    AIResult Riddle();

    // Sorcery handlers: no argument; the sorcery and its price are read through `data`. Six of
    // them also serve blood abilities: PillarOfFlame, ServeTheShadow, EtherealChains,
    // GladiatorsGlory, Apotheosis, Wish.
    // Damage (ai_player_sorcery_damage.cpp).
    AIResult ArcaneOverload();
    AIResult Brightsong();
    AIResult BrushfireAspect();
    AIResult Burn();
    AIResult BurningPitch();
    AIResult ClingToLife();
    AIResult Decimate();
    AIResult DuskBolt();
    AIResult ForcedMutiny();
    AIResult HarvestSouls();
    AIResult LongshipRaid();
    AIResult ManaBurn();
    AIResult MeteorStorm();
    AIResult MindBlast();
    AIResult Nightmare();
    AIResult PillarOfFlame();
    AIResult PlagueSwarm();
    AIResult PrimalAssault();
    AIResult RighteousWrath();
    AIResult SeverTheSource();
    AIResult ShieldBash();
    AIResult SpiritBlast();
    AIResult Thunderbolt();
    AIResult Torment();
    AIResult TrampleHerd();
    AIResult Twister();
    // Removal and control (ai_player_sorcery_removal.cpp).
    AIResult Annihilate();
    AIResult Apocalypse();
    AIResult Beckon();
    AIResult Combust();
    AIResult CullTheWeak();
    AIResult DimensionalRift();
    AIResult Entropy();
    AIResult EtherealChains();
    AIResult FleshToSoil();
    AIResult Malediction();
    AIResult MarkedForDeath();
    AIResult MassReconstruct();
    AIResult Reconstruct();
    AIResult ServeTheShadow();
    AIResult Treason();
    // One own ally (ai_player_sorcery_one_ally.cpp).
    AIResult Ambush();
    AIResult Berzerk();
    AIResult BlessedBond();
    AIResult BorrowedDivinity();
    AIResult Bulwark();
    AIResult CombatTraining();
    AIResult FeastOrFamine();
    AIResult ForceShield();
    AIResult FoolsValor();
    AIResult Gigantify();
    AIResult GladiatorsGlory();
    AIResult Infiltrate();
    AIResult Infuse();
    AIResult Miracle();
    AIResult PixieDust();
    AIResult Rampage();
    AIResult Reckoning();
    AIResult Regrowth();
    AIResult Sanctify();
    AIResult TrialByFire();
    // The whole own side or the own champion (ai_player_sorcery_whole_side.cpp).
    AIResult BrawlersShield();
    AIResult Camouflage();
    AIResult Charge();
    AIResult Conditioning();
    AIResult CoverOfFog();
    AIResult DecomposedSpirit();
    AIResult DesperateCharge();
    AIResult DivineIntervention();
    AIResult InspireToArms();
    AIResult MusteringGrounds();
    AIResult PhalanxFormation();
    AIResult Sanctuary();
    AIResult SoulFury();
    AIResult SpellShield();
    AIResult TauricFrenzy();
    // Healing, return, sacrifice and summoning (ai_player_sorcery_healing.cpp).
    AIResult Apotheosis();
    AIResult BeaconOfHope();
    AIResult BloodBane();
    AIResult CircleOfLife();
    AIResult DarkSacrifice();
    AIResult DeathKnell();
    AIResult MergeWithNature();
    AIResult MortalExchange();
    AIResult Retreat();
    AIResult RiseOfTheUndead();
    AIResult SoulSpear();
    AIResult SpiritSurge();
    // Cards, mana and blood (ai_player_sorcery_cards.cpp).
    AIResult BloodRite();
    AIResult ByLightsGrace();
    AIResult DailyDevotion();
    AIResult FarSight();
    AIResult FourLeafClover();
    AIResult GaiasBlessing();
    AIResult MagicScroll();
    AIResult ManaOrb();
    AIResult ManaRot();
    AIResult MonasticDevotion();
    AIResult PaganHarvest();
    AIResult RestoreOrder();
    AIResult ThoughtMist();
    AIResult Transmute();
    AIResult VoidGrasp();
    AIResult Wish();
    // Entangle (with the disabling blood abilities) (ai_player_blood_damage.cpp).
    AIResult Entangle();
    // Grave bond (with the protecting blood abilities) (ai_player_blood_strengthen.cpp).
    AIResult GraveBond();

    // The record of the card being valued and the records saved beneath it.
    std::optional<AIEvaluationData> data;
    std::vector<AIEvaluationData> dataStack;
    AIStackManager stack;
    // The board model: one entry per card on either side's field, rebuilt by every pre-analysis.
    std::unordered_map<const CardInstance*, AIAttackerPtr> A;
    std::unordered_map<std::string, Handler> spellMethods;
    std::unordered_map<std::string, Handler> equipmentMethods;
    std::unordered_set<std::string> deferredEquipment;
    // Set by setAlternateAI; no decision reads it.
    bool alternateAI = false;
};

// The field slots a card may be aimed at: `own`'s slots it accepts as own slots, then `enemy`'s
// it accepts as enemy slots, each in slot order (the champion's slot first); only the first one
// when `firstOnly`.
SlotList validFieldTargets(const Card* card, const GameUser* own, const GameUser* enemy,
                           bool firstOnly);

// The side's field slot with that index (0: the champion's), none without one.
CardSlotPtr fieldSlotAt(const GameUser* side, std::int32_t index);

// One of the slots, uniformly, from the engine's random source (never a battle value); none for
// an empty list.
CardSlotPtr randomSlot(const SlotList& slots);

// Makes the battle controller build an AIPlayer for every computer side. The apps call it once
// at start-up.
void installComputerPlayer();

}  // namespace qm
