#pragma once
// The battle about to be played or being played: its kind, the player's champion and deck, what
// it is played against and its options. The screens leading into a battle build one through the
// factories and store it in the session; the battle reads it back with getActive. A battle with a
// remote game attached is played through the server, every other one on the client's rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qm {

class Campaign;
class Mission;
class Reward;
class SoloMatch;
struct Train;
class UserChampion;
class UserDeck;
class WSGame;

class BattleInfo {
  public:
    static constexpr const char* VERSUS_LEADERBOARD_ID = "versus";

    BattleInfo();

    std::int32_t SelectedDifficulty = 0;
    bool createdByCommandLine = false;
    std::shared_ptr<UserChampion> userChampion;
    std::shared_ptr<UserDeck> deck;
    std::shared_ptr<Reward> expectedReward;
    std::shared_ptr<Campaign> campaign;
    std::shared_ptr<Mission> mission;
    std::shared_ptr<SoloMatch> soloMatch;
    std::shared_ptr<Train> train;
    bool pvpTrain = false;
    std::shared_ptr<UserDeck> enemyDeck;
    bool seekGame = false;
    std::string leaderboardId;
    std::shared_ptr<WSGame> game;
    std::string gameId;
    bool botGame = false;
    std::int32_t tutorialCheckpoint = 0;
    bool canChangeChampion = true;
    bool canChangeDifficulty = true;
    std::int32_t maxAvailableDifficulty = 5;
    std::int32_t playerLevel = 1;
    bool isReplaying = false;
    bool challange = false;

    // The tutorial's champion and deck, from the market and collection areas; none until they
    // install theirs.
    static inline std::function<std::shared_ptr<UserChampion>()> tutorialChampion = [] {
        return nullptr;
    };
    static inline std::function<std::shared_ptr<UserDeck>()> tutorialDeck = [] { return nullptr; };

    static std::shared_ptr<BattleInfo> createCampaignBattleInfo(std::shared_ptr<Campaign> campaign,
                                                                std::shared_ptr<Mission> mission,
                                                                std::int32_t difficulty,
                                                                bool isReplaying);
    static std::shared_ptr<BattleInfo> createSoloBattleInfo(
        std::shared_ptr<UserChampion> userChampion, std::shared_ptr<UserDeck> deck,
        std::shared_ptr<SoloMatch> match);
    static std::shared_ptr<BattleInfo> createPvPTrainBattleInfo();
    static std::shared_ptr<BattleInfo> createTrainBattleInfo(std::shared_ptr<Train> train);
    // None without a game.
    static std::shared_ptr<BattleInfo> createMultiplayerBattleInfo(
        std::shared_ptr<WSGame> game, std::shared_ptr<UserDeck> deck,
        std::shared_ptr<UserChampion> userChampion, const std::string& leaderboardId);
    static std::shared_ptr<BattleInfo> createChallengeBattleInfo();
    static std::shared_ptr<BattleInfo> createSeekGameBattleInfo(const std::string& leaderboardId);
    static std::shared_ptr<BattleInfo> createVersusBattleInfo();
    static std::shared_ptr<BattleInfo> createVersusBotBattleInfo();
    static std::shared_ptr<BattleInfo> createTutorialBattleInfo(std::int32_t checkpoint,
                                                                std::shared_ptr<Campaign> campaign,
                                                                std::shared_ptr<Mission> mission);

    bool isCampaign() const;
    bool isTutorial() const;
    bool isSolo() const { return soloMatch != nullptr; }
    bool isTrain() const { return train != nullptr; }
    bool isPvPTrain() const { return pvpTrain; }
    bool isPvPTrainSelectingEnemyDeck() const { return pvpTrain && deck != nullptr; }
    bool isPvp() const { return game != nullptr; }
    bool isChallenge() const { return challange; }
    bool isSeekGame() const { return seekGame; }
    bool isVersus() const { return leaderboardId == VERSUS_LEADERBOARD_ID; }
    bool isVersusBot() const { return isVersus() && botGame; }

    std::string getPlayErrorTitle() const;

    // The one kept in the session's data store, or none.
    static std::shared_ptr<BattleInfo> getActive();

  private:
    // The campaign's reward for the mission (difficulty -1: not tied to a difficulty).
    void setCampaignReward();
};

}  // namespace qm
