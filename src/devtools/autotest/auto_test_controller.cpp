/*
 * Turns the words of a play command into options on a fresh component and then keeps starting
 * battles from them. setupAndRun reads and checks the options, and run leads, directly or after a
 * random deck has been saved, to a one second wait and then to the play method of the chosen game
 * type. Those methods build a BattleInfo and pass it to goToBattle, which starts the battle. When
 * it is over, onBattleFinished either picks the next game through loadNextGame, which calls run
 * again, or stops. The static instance and BattleController::autotesting have to change together,
 * as other code reads them.
 */
#include "devtools/autotest/auto_test_controller.h"

#include <algorithm>
#include <charconv>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "battle/view/session/start_battle.h"
#include "collection/model/deck_generator.h"
#include "collection/model/decks_manager.h"
#include "core/content/campaign.h"
#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "devtools/console/command_line.h"
#include "devtools/console/console_log.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/task.h"
#include "modes/campaign/campaign_manager.h"
#include "net/requests/collection_requests.h"
#include "shell/menu_manager.h"

namespace qm {
namespace {

constexpr const char* kTag = "<color=cyan>AutoTest</color> ";

void note(const std::string& text) {
    ConsoleLog::log(kTag + text);
}

// Accepts the text only if all of it is one unsigned number: "19" gives 19, while "", "19a", "-1"
// and a value too large for 64 bits give nullopt. The check of r.ptr is what rejects trailing
// characters.
std::optional<std::uint64_t> unsignedNumber(std::string_view text) {
    std::uint64_t value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::shared_ptr<JsonList<Campaign>> campaigns() {
    return JsonTools::getList<Campaign>(false);
}

// The first campaign of the content with a mission of that id.
std::shared_ptr<Campaign> campaignWithMission(std::uint64_t id) {
    if (const auto list = campaigns())
        for (const auto& campaign : *list)
            if (campaign && campaign->getMission(id))
                return campaign;
    return nullptr;
}

// Gives an empty name for a null champion or one without a card, so log lines can use it
// unchecked.
std::string championName(const std::shared_ptr<UserChampion>& champion) {
    const auto card = champion ? champion->card() : nullptr;
    return card ? card->name : std::string();
}

}  // namespace

const std::vector<std::string>& AutoTestController::helpText() {
    static const std::vector<std::string> lines = {
        "play commands:",
        "<color=cyan>[auto]</color>. Will continue to play indefinitely (or until campaign is over)",
        "<color=cyan>[cycles <cycles>]</color>. When paired with auto, cycles through campaigns this many times",
        "<color=cyan>[repeat]</color>. Will play the same campaign mission indefinitely.",
        "<color=cyan>[versus]</color> Will play Versus instead of Campaign.",
        "<color=cyan>[event]</color> Will play the active Event instead of Campaign.",
        "<color=cyan>[pvptrain]</color> Will play PVP against another of your decks instead of Campaign.",
        "<color=cyan>[mission <id>]</color> or <color=cyan>[m <id>]</color>. Will play the mission with id <id>",
        "<color=cyan>[randomCampaign]</color> or <color=cyan>[rc]</color>. Will play a random campaign",
        "<color=cyan>[randomDeck]</color> or <color=cyan>[rd]</color>. Before every battle, the champion / deck will be randomized.",
        "<color=cyan>[<championName>]</color>. Will use the champion <championName>.",
        "<color=cyan>[deck <deckIndex>]</color>. Will use the champion's deck at index <deckIndex>. Must come after the champion name",
        "<color=cyan>[diff <difficulty>]</color>. Play campaign on the selected difficulty",
        "<color=cyan>[vfx]</color>. Enable VFX during autotesting",
        "<color=cyan>[bot]/[bots]</color>. Only for versus, will play bots instead of seeking a match",
        "Examples",
        "<color=cyan>play m 19</color>: will play mission 19 from the campaign using the default campaign champion.",
        "<color=cyan>play 20 diff 2</color>: will play mission 20 from the campaign in difficulty 2 (fearless) using the default campaign champion.",
        "<color=cyan>play auto</color>: will play all the campaign using the default campaign champion from mission 1 to the last.",
        "<color=cyan>play randomCampaign</color>: will play a random campaign mission using the default campaign champion.",
        "<color=cyan>play auto Majus</color>: will play all the campaign using Majus and his default deck from mission 1 to the last.",
        "<color=cyan>play auto Majus deck 1</color>: will play all the campaign using Majus and his first deck from mission 1 to the last.",
        "<color=cyan>play auto rd rc</color>: will play with a random deck against random campaign opponents indefinitely.",
    };
    return lines;
}

bool AutoTestController::autotesting() {
    const AutoTestController* running = instance.get();
    return running && running->autoPlay;
}

bool AutoTestController::autotestingWithoutVfx() {
    const AutoTestController* running = instance.get();
    return running && running->autoPlay && !running->enableVfx;
}

AutoTestController* AutoTestController::create() {
    // Ends the previous run first, so two controllers never load games side by side and the new
    // one starts with default options.
    stop();
    engine::GameObject* object = engine::Engine::current().createObject("AutoTestController");
    instance = object->addComponent<AutoTestController>();
    return instance.get();
}

void AutoTestController::begin(bool autoMode, bool vfx) {
    AutoTestController* made = create();
    made->autoPlay = autoMode;
    made->enableVfx = vfx;
    // Set after autoPlay, because autotesting() reads the option from the instance.
    BattleController::autotesting = autotesting();
}

bool AutoTestController::playCommand(const std::vector<std::string>& words) {
    return create()->setupAndRun(words);
}

void AutoTestController::stop() {
    if (AutoTestController* running = instance.get())
        engine::Object::destroy(&running->gameObject());
    // Cleared here and not left to onDestroy, so the checks answer false as soon as stop returns.
    instance = nullptr;
    BattleController::autotesting = false;
}

void AutoTestController::onDestroy() {
    // A replaced controller may be destroyed when its successor is already registered. In that
    // case instance points to another object, and clearing it would end the new run, so nothing is
    // touched.
    if (instance.get() == this || !instance) {
        instance = nullptr;
        BattleController::autotesting = false;
    }
}

void AutoTestController::onBattleFinished() {
    // The finished battle's data leaves the session even when no autotest is running; the next
    // game stores its own.
    DataStore::session().RemoveData<BattleInfo>();
    AutoTestController* running = instance.get();
    if (!running)
        return;
    // Without "auto" a play command is good for one battle, and the controller goes away after it.
    if (running->autoPlay)
        running->loadNextGame();
    else
        stop();
}

// words[0] is the command itself, so options start at index 1. They are applied from left to right
// and a later one overrides an earlier one. For "play 20 diff 2", 20 is neither an option nor
// normally a champion name and becomes autotestId, then diff takes the 2 as campaignDifficulty.
bool AutoTestController::setupAndRun(const std::vector<std::string>& words) {
    if (words.size() < 2) {
        ConsoleLog::log("play command error:  need at least 1 argument, for more help, enter 'help'");
        return false;
    }
    const auto inventory = DataStore::session().GetData<UserInventory>();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasNext = i + 1 < words.size();
        if (word == "help") {
            for (const auto& line : helpText())
                ConsoleLog::log(line);
            stop();
            return false;
        }
        if (word == "auto") {
            autoPlay = true;
            // Raises a cycle count below 1 given earlier on the line, and keeps a higher one:
            // "cycles 3 auto" still has 3.
            cycles = std::max(cycles, 1);
            note("auto play enabled");
        } else if (word == "cycles" || word == "diff") {
            const bool isCycles = word == "cycles";
            const auto value = hasNext ? CommandLine::parseWholeNumber(words[i + 1]) : std::nullopt;
            if (!value) {
                // Without a word the placeholder stays, as the failed read left it.
                const std::string head = isCycles ? "Error parsing cycles " : "Error parsing difficulty ";
                ConsoleLog::error(hasNext ? head + words[i + 1] + ": not a whole number" : head + "{0}");
            } else if (isCycles) {
                cycles = *value;
                note("cycles " + std::to_string(cycles) + " selected");
            } else {
                campaignDifficulty = *value;
                note("Difficulty " + std::to_string(campaignDifficulty) + " selected");
            }
            // The word after the option is consumed even when it is not a number, so it isn't
            // tried as a champion name or mission id next.
            i += hasNext ? 1 : 0;
        } else if (word == "repeat") {
            repeat = true;
            note("repeat play enabled");
        } else if (word == "campaign") {
            gameType = GameType::CAMPAIGN;
            note("test CAMPAIGN");
        } else if (word == "event") {
            gameType = GameType::EVENT;
            note("test EVENT");
        } else if (word == "versus") {
            gameType = GameType::VERSUS;
            note("test VERSUS");
        } else if (word == "pvptrain") {
            gameType = GameType::PVP_TRAIN;
            note("test PVP TRAIN");
        } else if (word == "mission" || word == "m") {
            if (!hasNext) {
                ConsoleLog::error("The mission id must follow the 'mission' parameter. ie: 'play auto mission 4'");
                continue;
            }
            ++i;
            // A word that can't be read leaves autotestId as it was. An id of 0 counts as not
            // given, and verifyParameters turns it into 1.
            if (const auto id = unsignedNumber(words[i]))
                autotestId = *id;
            else
                ConsoleLog::error("Exception when parsing misison id '" + words[i] +
                                  "'. not an unsigned number");
        } else if (word == "rc" || word == "randomcampaign") {
            randomCampaign = true;
            note("random campaign enabled");
        } else if (word == "rd" || word == "randomdeck") {
            randomPlayerDeck = true;
            note("random deck enabled");
        } else if (word == "vfx") {
            enableVfx = true;
            note("VFX enabled");
        } else if (word == "bot" || word == "bots") {
            botGame = true;
            note("Bot games enabled");
        } else if (word == "reverse") {
            // Flips a static of CommandLine that outlives this controller, so giving the option in
            // a second command switches it back.
            CommandLine::reverseDecks = !CommandLine::reverseDecks;
            note("Reverse decks selected");
        } else if (word == "enemydeck") {
            if (!hasNext) {
                ConsoleLog::error("The enemy deck id must followo the 'enemyDeck' parameter. ie: "
                                  "'play pvptrain enemydeck 5ed694a2d426ac0674cea5fc'");
                continue;
            }
            const std::string& id = words[++i];
            secondaryDeck = DecksManager::getDeck(id);
            ConsoleLog::log(secondaryDeck ? "Selected enemy deck " + id + " name " + secondaryDeck->getName()
                                          : "Enemy deck with id " + id + " not found!");
        } else if (word == "deck") {
            // The champion has to stand before this option on the line, since words are handled in
            // order.
            if (!userChampion) {
                ConsoleLog::warn("There is no champion selected, could not load deck");
                continue;
            }
            if (!hasNext)
                ConsoleLog::error("The deck index must follow the 'deck' parameter. ie: 'play auto Majus deck 1'");
            else
                ++i;  // the index is read and not used
        } else if (const auto champion =
                       inventory ? inventory->GetUserChampionByNameIgnoreCase(word) : nullptr) {
            // Champion names are tried before plain numbers, and the option words before both, so
            // a champion named like an option can't be chosen here. The champion's first deck is
            // taken if no deck has been set yet.
            userChampion = champion;
            if (!deck) {
                const auto decks = DecksManager::getChampionDecks(champion->id());
                if (decks.empty())
                    ConsoleLog::warn("Couldn't find any deck for champion " + championName(champion) +
                                     ". no deck");
                else
                    deck = decks.front();
            }
        } else if (const auto id = unsignedNumber(word)) {
            autotestId = *id;
        } else {
            ConsoleLog::warn("Unidentified parameter " + word + ". not an option, champion or number");
        }
    }
    // No champion was named, so the one selected in the game is used, with the selected deck. The
    // deck is still null at this point, because the loop sets it only together with a champion.
    if (!userChampion) {
        userChampion = inventory ? inventory->getSelectedChampionOrDefender() : nullptr;
        deck = DecksManager::getSelectedDeck();
    }
    // Has to wait until the words are read, since "auto" may have changed autoPlay.
    BattleController::autotesting = autotesting();
    if (!verifyParameters())
        return false;
    // loadNextGame draws a random mission before it calls run; calling run directly would play the
    // mission in autotestId first.
    if (randomCampaign)
        loadNextGame();
    else
        run();
    return true;
}

bool AutoTestController::verifyParameters() {
    // With a random deck the champion and deck are drawn later by randomizePlayerDeck, so their
    // absence is no error yet.
    if (!randomPlayerDeck) {
        if (!userChampion) {
            ConsoleLog::error("No champion selected for autotest");
            return false;
        }
        if (!deck) {
            ConsoleLog::error("No deck selected for autotest");
            return false;
        }
    }
    if (gameType != GameType::CAMPAIGN)
        return true;
    if (autotestId != 0 && !campaignWithMission(autotestId)) {
        ConsoleLog::error("play command error: Mission id '" + std::to_string(autotestId) +
                          "' doesn't exist");
        return false;
    }
    // Mission 1 is the default start and isn't looked up here; playCampaign deals with content
    // that lacks it.
    if (autotestId == 0)
        autotestId = 1;
    return true;
}

void AutoTestController::run() {
    if (randomPlayerDeck)
        randomizePlayerDeck();
    else
        waitForOneSecond();
}

void AutoTestController::waitForOneSecond() {
    startTask([this]() -> engine::Task {
        co_await engine::seconds(1.0);
        switch (gameType) {
            case GameType::CAMPAIGN:
                playCampaign();
                break;
            case GameType::PVP_TRAIN:
                playPvpTrain();
                break;
            case GameType::VERSUS:
                playVersus();
                break;
            case GameType::EVENT:
                break;
        }
    });
}

void AutoTestController::playCampaign() {
    auto campaign = campaignWithMission(autotestId);
    if (!campaign) {
        // An id without a mission means the end of the campaign. With "auto cycles 2", the first
        // end lowers cycles to 1 and starts again at mission 1; at the second end cycles is below
        // 2 and the run stops, so two passes are played.
        if (!autoPlay || cycles < 2) {
            autotestId = 0;
            stop();
            return;
        }
        --cycles;
        autotestId = 1;
        campaign = campaignWithMission(autotestId);
        if (!campaign) {
            autotestId = 0;
            stop();
            return;
        }
    }
    playMission(campaign, autotestId, campaign->getMission(autotestId), campaignDifficulty);
}

// The campaign is needed again after the battle info is built, so it is passed on as a copy of the
// pointer, while the mission is moved. If no battle info comes back, the campaign is still
// selected and goToBattle returns without starting anything.
void AutoTestController::playMission(std::shared_ptr<Campaign> campaign, std::uint64_t missionNumber,
                                     std::shared_ptr<Mission> mission, int difficulty) {
    ConsoleLog::log("<color=white>Playing mission: " + std::to_string(missionNumber) + " " +
                    std::to_string(difficulty) + "</color>");
    auto battle = BattleInfo::createCampaignBattleInfo(campaign, std::move(mission), difficulty, false);
    if (battle)
        battle->SelectedDifficulty = difficulty;
    CampaignManager::selectCampaign(campaign, true);
    goToBattle(battle);
}

void AutoTestController::playVersus() {
    auto battle = BattleInfo::createVersusBattleInfo();
    battle->botGame = botGame;
    // Puts the battle into the session before it starts; onBattleFinished removes it again.
    DataStore::session().UpdateOrAddData<BattleInfo>(battle);
    goToBattle(battle);
}

void AutoTestController::playPvpTrain() {
    auto battle = BattleInfo::createPvPTrainBattleInfo();
    // The opponent's deck is either the one given with "enemydeck" or the one drawn first by
    // onSaveDeckSuccess.
    battle->enemyDeck = secondaryDeck;
    DataStore::session().UpdateOrAddData<BattleInfo>(battle);
    goToBattle(battle);
}

void AutoTestController::goToBattle(std::shared_ptr<BattleInfo> battleInfo) {
    // Checked before anything is changed, as the menus are needed to leave the current screen.
    MenuManager* menus = MenuManager::Instance();
    if (!menus) {
        ConsoleLog::error("Can't go to battle because MenuManager.Instance is null. Are you on the right scene (MainMenu)?");
        return;
    }
    if (!battleInfo)
        return;
    battleInfo->createdByCommandLine = true;
    // The player's side is filled in here for every game type, so the play methods only set what
    // is special to theirs.
    battleInfo->userChampion = userChampion;
    battleInfo->deck = deck;
    printDeck(userChampion, deck);
    if (battleInfo->pvpTrain)
        printDeck(secondaryChampion, secondaryDeck);
    // The menus are cleared before the battle starts, so that call has to stay last; it also gives
    // the pointer away.
    menus->goToMainAndRemoveAll(false);
    StartBattle::startBattle(std::move(battleInfo));
}

void AutoTestController::printDeck(const std::shared_ptr<UserChampion>& champion,
                                   const std::shared_ptr<UserDeck>& shown) {
    std::string cards;
    if (shown)
        for (const auto& line : shown->cards)
            if (line) {
                const auto card = JsonCardsManager::getAllyOrSpell(line->refId());
                // Names are quoted and separated by commas, as in "Imp", "Ogre". A card the
                // content doesn't know is shown by its id, so the log still tells which one it
                // was.
                cards += (cards.empty() ? "\"" : ", \"") + (card ? card->name : line->refId()) + "\"";
            }
    ConsoleLog::debug("AutoTestController", "Saving " + championName(champion) + " deck " +
                                                (shown && !shown->idString.empty() ? shown->idString : "<null>") +
                                                " with cards " + cards);
}

std::shared_ptr<UserChampion> AutoTestController::getRandomUserChampion() {
    const auto inventory = DataStore::session().GetData<UserInventory>();
    if (!inventory || inventory->userChampions.empty())
        return nullptr;
    const auto& owned = inventory->userChampions;
    std::shared_ptr<UserChampion> picked;
    // Draws again while the champion is the one already playing the other side. The size check
    // ends the loop for a user with a single champion, who then gets the same one for both sides.
    // The upper bound must be exclusive, as the result is used as an index.
    do {
        picked = owned[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(owned.size())))];
    } while (picked == secondaryChampion && owned.size() > 1);
    return picked;
}

void AutoTestController::randomizePlayerDeck() {
    note("Randomizing deck");
    userChampion = getRandomUserChampion();
    if (!userChampion)
        return;
    note("selected champion " + championName(userChampion));
    const auto decks = DecksManager::getChampionDecks(userChampion->id());
    deck = decks.empty() ? nullptr : decks.front();
    if (!deck) {
        // There is no deck to fill, and onSaveDeckSuccess is called because it reports a null deck
        // and stops the run.
        onSaveDeckSuccess();
        return;
    }
    deck->championId = userChampion->id();
    // The champion's existing first deck is emptied, filled anew and saved, so its former cards
    // are lost. Clearing first lets the generator choose the whole deck instead of topping up the
    // old one.
    deck->cards.clear();
    DeckGenerator::completeDeck(*deck);
    printDeck(userChampion, deck);
    // The save may finish after this controller has been stopped or replaced. The Ref then gives
    // null and the callback does nothing, where a plain this would dangle.
    engine::Ref<AutoTestController> self(this);
    SaveDeckService::saveDeck(*deck, [self] {
        if (AutoTestController* running = self.get())
            running->onSaveDeckSuccess();
    });
}

void AutoTestController::onSaveDeckSuccess() {
    if (!userChampion || !deck || deck->idString.empty()) {
        ConsoleLog::error("Failed to initialize random deck, could not find the new deck in the inventory");
        stop();
        return;
    }
    // Training games need two random decks, so this runs twice. The first champion and deck become
    // the opponent's and another draw starts; the second time secondaryChampion is set, and the
    // draw stays the player's.
    if (gameType == GameType::PVP_TRAIN && !secondaryChampion) {
        secondaryChampion = userChampion;
        secondaryDeck = deck;
        randomizePlayerDeck();
        return;
    }
    waitForOneSecond();
}

void AutoTestController::loadNextGame() {
    if (gameType == GameType::PVP_TRAIN) {
        // Forgets the last opponent, so that with random decks both sides are drawn again for the
        // next game.
        secondaryChampion = nullptr;
        secondaryDeck = nullptr;
    }
    // With "repeat" the id stays as it is, and this also holds when "randomcampaign" is given.
    if (gameType == GameType::CAMPAIGN && !repeat) {
        if (randomCampaign) {
            note("Loading random campaign mission");
            const auto list = campaigns();
            if (list && !list->empty()) {
                const auto& campaign =
                    (*list)[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list->size())))];
                if (campaign && !campaign->missions.empty()) {
                    note("Campaign " + campaign->name + " selected.");
                    const auto& mission = campaign->missions[static_cast<std::size_t>(
                        engine::Random::range(0, static_cast<int>(campaign->missions.size())))];
                    if (mission) {
                        const auto enemy = mission->enemy ? JsonCardsManager::getAllyOrSpell(mission->enemy->refId()) : nullptr;
                        note("Mission " + (enemy ? enemy->name : std::string()) + " (" +
                             std::to_string(mission->id) + ") selected.");
                        // Only the id is kept, and playCampaign finds the campaign again from it.
                        // When the list, campaign or mission is empty or null, the former id stays
                        // and that mission is played again.
                        autotestId = mission->id;
                    }
                }
            }
        } else {
            // Steps at least once and then past the listed ids: with 5 in MISSING_MISSIONS, 4 is
            // followed by 6. A gap in the ids that isn't listed there counts as the end of the
            // campaign in playCampaign.
            do
                ++autotestId;
            while (std::find(MISSING_MISSIONS.begin(), MISSING_MISSIONS.end(), autotestId) !=
                   MISSING_MISSIONS.end());
            note("Loading next campaign mission, mission id = " + std::to_string(autotestId));
        }
    }
    run();
}

}  // namespace qm
