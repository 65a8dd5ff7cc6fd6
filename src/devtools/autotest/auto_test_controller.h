#pragma once
// Automatic test play ("play" and its options): campaign missions one after another (or at
// random, or one again), versus games or training games between two of the user's decks, with
// the computer playing the user's side. One instance at a time, on an object of its own; the two
// checks production code makes follow it: autotesting() while an instance exists with "auto",
// autotestingWithoutVfx() also without "vfx". With "auto" each finished battle goes back to the
// main menu and onBattleFinished loads the next game 1 s later; the run stops when the campaign
// runs out of missions (after its cycles), after "play help", or when a random deck could not be
// saved. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class BattleInfo;
class Campaign;
class Mission;
class UserChampion;
class UserDeck;

class AutoTestController : public engine::Component {
  public:
    enum class GameType { CAMPAIGN = 0, EVENT = 1, VERSUS = 2, PVP_TRAIN = 3 };

    static inline engine::Ref<AutoTestController> instance;
    // Mission ids skipped on the way to the next campaign mission.
    static inline std::vector<std::uint64_t> MISSING_MISSIONS;

    GameType gameType = GameType::CAMPAIGN;
    bool autoPlay = false;  // the option "auto"
    bool randomPlayerDeck = false;
    bool randomCampaign = false;
    bool repeat = false;
    bool botGame = false;
    std::uint64_t autotestId = 0;
    int cycles = 1;
    int campaignDifficulty = 1;
    bool enableVfx = false;
    std::shared_ptr<UserChampion> userChampion;
    std::shared_ptr<UserDeck> deck;
    std::shared_ptr<UserChampion> secondaryChampion;
    std::shared_ptr<UserDeck> secondaryDeck;

    static bool autotesting();
    static bool autotestingWithoutVfx();
    // Replaces a running instance; false keeps the console's window open.
    static bool playCommand(const std::vector<std::string>& words);
    static void stop();
    static void onBattleFinished();
    // The option help of "play help", one entry per line.
    static const std::vector<std::string>& helpText();

    // An instance with only the two check options, for tests of the readers.
    static void begin(bool autoMode, bool vfx);
    static void end() { stop(); }

    bool setupAndRun(const std::vector<std::string>& words);
    bool verifyParameters();
    void loadNextGame();
    void run();
    void playCampaign();
    void playMission(std::shared_ptr<Campaign> campaign, std::uint64_t missionNumber,
                     std::shared_ptr<Mission> mission, int difficulty);
    void goToBattle(std::shared_ptr<BattleInfo> battleInfo);
    void playPvpTrain();
    void playVersus();
    void randomizePlayerDeck();
    std::shared_ptr<UserChampion> getRandomUserChampion();
    void onSaveDeckSuccess();
    void printDeck(const std::shared_ptr<UserChampion>& champion,
                   const std::shared_ptr<UserDeck>& shown);

    void onDestroy() override;

  private:
    static AutoTestController* create();
    void waitForOneSecond();
};

}  // namespace qm
