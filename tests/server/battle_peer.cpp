#include "server/battle_peer.h"

#include <atomic>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_signature.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/messages/game_message_controller.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/rng/rng_generator.h"
#include "battle/rules/state/battle_hooks.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/content/record_json.h"
#include "core/user/reward.h"
#include "engine/random.h"
#include "random_player.h"
#include "core/services/date_utils.h"
#include "core/services/secret_masker.h"
#include "server/battle_results.h"
#include "server/battle_timers.h"
#include "server/friend_records.h"
#include "server/starting_cards_marks.h"
#include "server/test_game_server.h"
#include "server/mode_records.h"
#include "server/request_members.h"
#include "server/tutorial_records.h"
#include "sim_battle.h"
#include "sim_runs.h"
#include "sim_setup.h"
#include "sim_tutorial.h"

namespace qm::testing {

namespace {
using json = nlohmann::json;
constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";
// Frames per tick at most, so requests keep being read while a long bot turn plays.
constexpr int kFramesPerTick = 400;
// Frames the battle must wait for its client, drawing nothing, before its results go out.
constexpr int kSettledFrames = 3;
// The battle types of the games played here, as their results name them.
constexpr std::string_view kVersus = "VERSUS";
constexpr std::string_view kChallenge = "PVP";

// The champion of a game body's side a (the challenger).
std::string championOf(const json& body) {
    const json* champion = body.contains("challenger") && body["challenger"].is_object() &&
                                   body["challenger"].contains("champion")
                               ? &body["challenger"]["champion"]
                               : nullptr;
    return champion && champion->is_object() ? champion->value("id", "") : std::string();
}
}  // namespace

json rewardRecord(const Reward& reward) {
    json out = toJson(reward);
    // A cache of the reader's own, rebuilt from the fields on its first read.
    out.erase("_itemsConsolidated");
    json cards = json::array();
    for (const auto& entry : reward.cardRewards)
        if (entry && entry->card)
            cards.push_back({{"card", {{"id", entry->card->id}}}});
    out["cardRewards"] = std::move(cards);
    return out;
}

std::string seedBattleChampion(const json& endGame) {
    if (!endGame.is_object())
        return {};
    const auto battle = endGame.find("battleId");
    const auto game = endGame.find("gameId");
    if (battle == endGame.end() || !battle->is_number_integer() || battle->get<std::int64_t>() < 0 ||
        game == endGame.end() || !game->is_string())
        return {};
    const auto seed = battle->get<std::uint64_t>();
    if (game->get<std::string>() != "sim-" + std::to_string(seed))
        return {};
    try {
        return championOf(sim::gameBody(seed));
    } catch (const std::exception&) {
        return {};
    }
}

class BattlePeer::Impl {
  public:
    Impl(TestGameServer& server, BattlePeerOptions options, std::ostream& out)
        : server_(server), options_(std::move(options)), out_(out) {
        for (const char* name :
             {"startGameWithBots", "gameServerMessage", "gameMessage", "pollGameMessages",
              "backend/GetBattleResult", "backend/EndGame", "backend/PlayGameSolo",
              "backend/PlayGameCampaign", "backend/PlayGameCampaignReversed",
              "backend/PlayGameTutorial", "createChallenge", "startChallenge"})
            server_.onRequest(name, [this](const TestGameServer::Request& request) {
                std::lock_guard lock(mutex_);
                inbox_.push_back(request);
                return std::vector<std::string>{};
            });
        server_.setReconnectAllowed([this] { return running_.load(); });
        if (!options_.framesFile.empty()) {
            frames_.open(options_.framesFile, std::ios::app);
            // Written as they come, on the server's thread, with the secrets masked as the
            // client's logs mask them (passwords of sign-ups and resets, tokens).
            server_.onReceived([this](const std::string& frame) {
                std::lock_guard lock(framesMutex_);
                frames_ << maskSecrets(frame) << "\n";
                frames_.flush();
            });
        }
    }

    ~Impl() {
        server_.setReconnectAllowed(nullptr);
        server_.onReceived(nullptr);
        playing_ = nullptr;
        battle_ = nullptr;
        battles_.clear();
    }

    void tick() {
        std::deque<TestGameServer::Request> requests;
        {
            std::lock_guard lock(mutex_);
            requests.swap(inbox_);
        }
        for (const auto& request : requests)
            step(request);
        current_ = nullptr;
        if (!playing_)
            beginNextJoined();
        battle_ = playing_;
        if (battle_ && battle_->started && !battle_->over)
            play();
        battle_ = nullptr;
    }

    // One request, with the battle of its account; a handler's error ends as the error reply to
    // that request (none without an id), never past this step.
    void step(const TestGameServer::Request& request) {
        current_ = &request;
        battle_ = battleOf(ownerOf(request));
        if (battle_ && request.connection != 0 && request.account == battle_->accountId)
            battle_->connection = request.connection;  // a reconnected client's new connection
        std::optional<std::pair<std::string, int>> refused;
        // A request handled while a battle plays builds its bodies from ids of its own: drawn
        // from the battle's source, they would shift the battle's later ids on this side only.
        const bool aside = playing_ && playing_->sim && !playing_->over && ownsPlayingIds_;
        if (aside)
            BattleHooks::setIdSource([n = std::int64_t{0}]() mutable { return std::to_string(++n); });
        try {
            handle(request);
        } catch (const BadMember& e) {
            out_ << "request " << request.name() << ": " << e.what() << std::endl;
            refused = {e.result(), e.code()};
        } catch (const std::exception& e) {
            out_ << "request " << request.name() << ": " << e.what() << std::endl;
            refused = {"InternalError", 1};
        }
        if (aside)
            restorePlayingIds();
        if (refused && request.id())
            push(TestGameServer::failureTo(request, refused->first, refused->second));
        battle_ = nullptr;
    }

    // The playing battle's instance ids, taken over from its simulation (the same texts, "i1",
    // "i2", ..., from where it stands) so that they can be set aside while a request is handled.
    void takeOverPlayingIds() {
        ownsPlayingIds_ = false;
        const std::string next = BattleHooks::nextInstanceId();
        if (next.size() < 2 || next[0] != 'i' ||
            next.find_first_not_of("0123456789", 1) != std::string::npos || next.size() > 18) {
            out_ << "battle ids: unknown form " << next << "; requests share them" << std::endl;
            return;
        }
        playingIds_ = std::stoll(next.substr(1)) - 1;
        ownsPlayingIds_ = true;
        restorePlayingIds();
    }
    void restorePlayingIds() {
        BattleHooks::setIdSource([this] { return "i" + std::to_string(++playingIds_); });
    }

    void startBotGame(std::int64_t account, const std::string& deckId) {
        current_ = nullptr;
        const std::int64_t owner = account != 0 ? account : server_.lastLoginAccountId();
        battle_ = battleOf(owner);
        announce(owner, server_.connectionOf(owner), nullptr, deckId, kVersus);
        battle_ = nullptr;
    }
    void setTutorialRecords(TutorialRecords* records) { tutorial_ = records; }
    void setModeRecords(ModeRecords* records) { modes_ = records; }
    void setBattleResults(BattleResults* results) { results_ = results; }

    void setFriendRecords(FriendRecords* records) { friends_ = records; }

    void printTotal() {
        out_ << "total: games=" << games_ << " wins_a=" << winsA_ << " wins_b=" << winsB_
             << " signature=" << sim::hex(total_.value()) << std::endl;
    }

  private:
    struct Battle {
        std::uint64_t seed = 0;
        std::string gameId;
        std::int64_t accountId = 0;
        json body;
        std::unique_ptr<sim::SimBattle> sim;
        bool started = false;
        // "battleStarted" went out: once the start has settled, with what it drew (the random
        // values' keys, as a battle state answer repeats them).
        bool startAnnounced = false;
        json startValues = json::object();
        bool over = false;
        std::deque<json> clientMoves;
        // Every success result sent or withheld, as framed, in order.
        std::vector<json> results;
        std::vector<json> failed;
        std::size_t recorded = 0;
        int live = 0;
        int stableFrames = 0;
        BattleTimers timers;
        // The champion side a plays (the deck's of the search, else the body's).
        std::string champion;
        // The battle type its result names ("battleInfo"."missionType").
        std::string battleType;
        bool paid = false;
        // Where its frames go: the connection that asked, else the account's latest one.
        std::uint64_t connection = 0;
        std::int64_t winner = -1;
        // Its client joined while another battle played the rules: it begins after that one.
        bool joined = false;
        // What the win added to the game-over record.
        json gameOver = json::object();
    };

    static std::int64_t nowMs() { return DateUtils::toUnixMilliseconds(DateUtils::utcNow()); }

    static std::string innerName(const TestGameServer::Request& request) {
        const auto& j = request.json;
        if (j.is_object() && j.contains("content") && j["content"].is_object())
            return RequestMembers(j).object("content").text("message");
        return {};
    }

    void handle(const TestGameServer::Request& request) {
        const std::string name = request.name();
        if (name == "startGameWithBots") {
            const RequestMembers info = RequestMembers(request.json).object("playerInfo");
            announce(ownerOf(request), request.connection, &request, info.text("deckId"), kVersus);
        }
        else if (name == "gameServerMessage")
            onGameServerMessage(request);
        else if (name == "gameMessage" && battle_ && !battle_->over)
            battle_->clientMoves.push_back(request.json);
        else if (name == "pollGameMessages")
            answerPoll(request);
        else if (name == "backendMessage" && innerName(request) == "GetBattleResult")
            answerResult(request);
        else if (name == "backendMessage" && innerName(request) == "EndGame")
            answerEndGame(request);
        else if (name == "backendMessage" && innerName(request) == "PlayGameTutorial" &&
                 tutorial_)
            answerTutorial(request);
        else if (name == "backendMessage")
            answerPlay(request);
        else if (name == "createChallenge")
            answerCreateChallenge(request);
        else if (name == "startChallenge")
            answerStartChallenge(request);
    }

    // Where a battle's seed comes from. A solo run's matches draw theirs from a range of their
    // own, so that they never replay the hands of the other modes' battles of the same seed.
    enum class Seeds { BATTLES, SOLO_RUN };
    static constexpr std::uint64_t kSoloRunSeeds = 1'000'000;

    // The next seed's battle as its "game" body names it.
    std::optional<std::pair<std::uint64_t, json>> nextBody(Seeds from, std::int64_t account = 0) {
        const std::uint64_t seed =
            from == Seeds::SOLO_RUN
                ? options_.seed + kSoloRunSeeds + static_cast<std::uint64_t>(soloAnnounced_++)
                : options_.seed + static_cast<std::uint64_t>(announced_++);
        try {
            json body = sim::gameBody(seed);
            body["id"] = "g-" + std::to_string(seed);
            body["challenger"]["user"]["id"] = account != 0 ? account : requestAccount();
            return std::make_pair(seed, std::move(body));
        } catch (const std::exception& e) {
            out_ << "battle=" << seed << " failed: " << e.what() << std::endl;
            return std::nullopt;
        }
    }

    // The position a solo play request names ("pos"); -1 without one.
    static int soloPosOf(const json& content) {
        if (!content.is_object())
            return -1;
        const auto at = content.find("pos");
        return at != content.end() && at->is_number_integer() ? at->get<int>() : -1;
    }

    void answerPlay(const TestGameServer::Request& request) {
        const std::string inner = innerName(request);
        const bool runMatch =
            inner == "PlayGameSolo" && modes_ &&
            modes_->soloOpponent(requestAccount(), soloPosOf(request.json["content"]));
        auto next = nextBody(runMatch ? Seeds::SOLO_RUN : Seeds::BATTLES);
        if (!next) {
            push(TestGameServer::failureTo(request, "NoBattle", 1));
            return;
        }
        campaignPlay_.reset();
        soloPos_.reset();
        if (inner == "PlayGameSolo" && modes_)
            soloSides(next->second, request.json["content"]);
        if (inner == "PlayGameCampaign" || inner == "PlayGameCampaignReversed") {
            campaignSides(next->second, request.json["content"]);
            campaignPlay_ = request.json["content"];
        }
        playedChampion_ = championOf(next->second);
        push(TestGameServer::replyTo(request, json{{"body", "game"}}) +
                     std::string(kSeparator) + next->second.dump());
    }

    // The status of the account's win pushed, its entries added to the game-over record; a
    // mission's reward rides with it, its cards pushed as the collection after.
    void payWin(std::int64_t account, const std::string& champion, json& gameOver,
                const json& missionReward = nullptr) {
        if (!results_)
            return;
        const auto win = results_->onWin(account, champion, missionReward);
        push(win.status);
        std::vector<std::string> cards;
        if (const auto it = win.winnerReward.find("cardRewards");
            it != win.winnerReward.end() && it->is_array())
            for (const json& entry : *it) {
                const json* id = entry.is_object() && entry.contains("card") &&
                                         entry["card"].is_object() && entry["card"].contains("id")
                                     ? &entry["card"]["id"]
                                     : nullptr;
                if (id && id->is_string() && !id->get_ref<const std::string&>().empty())
                    cards.push_back(id->get<std::string>());
            }
        if (const auto collection = server_.addRewardCards(account, cards))
            pushStatus(*collection);
        BattleResults::addTo(gameOver, win);
    }

    void answerTutorial(const TestGameServer::Request& request) {
        const json& inner = request.json["content"];
        const auto it = inner.find("missionId");
        const std::uint64_t mission =
            it != inner.end() && it->is_number_unsigned() ? it->get<std::uint64_t>() : 0;
        if (!sim::TutorialBattles::isTutorialMission(mission)) {
            answerPlay(request);
            return;
        }
        try {
            const json body = sim::TutorialBattles::body(mission, requestAccount());
            tutorialMission_ = mission;
            playedChampion_ = championOf(body);
            push(TestGameServer::replyTo(request, json{{"body", "game"}}) +
                         std::string(kSeparator) + body.dump());
        } catch (const std::exception& e) {
            out_ << "tutorial mission=" << mission << " failed: " << e.what() << std::endl;
            push(TestGameServer::failureTo(request, "NoBattle", 1));
        }
    }

    // The pile of a deck record's "cards" ({"id", "amount"}), instance ids "<side>cardN".
    static json pileOf(const json& cards, const std::string& side) {
        json pile = json::array();
        int n = 0;
        for (const auto& entry : cards) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
                continue;
            const int amount = entry.value("amount", 1);
            for (int i = 0; i < amount && i < 100; ++i)
                pile.push_back(
                    {{"id", entry["id"]}, {"instanceId", side + "card" + std::to_string(n++)}});
        }
        return pile;
    }

    // Side a plays the deck `deckId` of `account`: its cards and its champion. False, the
    // seed's side kept, when the account has no such deck.
    bool playDeck(json& body, const std::string& deckId, std::int64_t account) {
        const auto deck = deckId.empty() ? std::nullopt : server_.deckOf(account, deckId);
        if (!deck || !deck->is_object() || !deck->contains("cards"))
            return false;
        json pile = pileOf((*deck)["cards"], "a");
        if (!pile.empty())
            body["challenger"]["pileCards"] = std::move(pile);
        if (const auto champion = JsonCardsManager::getChampion(deck->value("championId", "")))
            body["challenger"]["champion"] = toJson(ChampionInstanceData("ahero", *champion, 1, {}));
        return true;
    }

    // Side a plays the request's deck and champion, side b the run's opponent at "pos" (its
    // champion, level and health); what the request or run lacks keeps the seed's side.
    void soloSides(json& body, const json& content) {
        if (!content.is_object())
            return;
        const int pos = soloPosOf(content);
        const auto opponent = modes_->soloOpponent(requestAccount(), pos);
        // No run (the battle tools' solo games): the seed's sides, quietly.
        if (!opponent)
            return;
        soloPos_ = pos;
        const RequestMembers members(content, "content");
        const std::string deckId = members.text("deckId");
        if (const auto deck = server_.deckOf(requestAccount(), deckId);
            deck && deck->contains("cards")) {
            json pile = pileOf((*deck)["cards"], "a");
            if (!pile.empty())
                body["challenger"]["pileCards"] = std::move(pile);
        }
        if (const auto champion = JsonCardsManager::getChampion(members.text("championId")))
            body["challenger"]["champion"] = toJson(ChampionInstanceData("ahero", *champion, 1, {}));
        const auto enemy = JsonCardsManager::getChampion(opponent->value("idChampion", ""));
        if (!enemy) {
            out_ << "solo: opponent " << pos << " has no champion" << std::endl;
            return;
        }
        ChampionInstanceData hero("bhero", *enemy, std::max(1, opponent->value("level", 1)), {});
        if (const int health = opponent->value("health", 0); health > 0)
            hero.health = health;
        body["challenged"]["champion"] = toJson(hero);
        out_ << "solo battle pos=" << pos << " enemy=" << enemy->idString << " level=" << hero.level
             << " health=" << hero.health << std::endl;
    }

    // Side a plays the request's deck, side b the mission's enemy at the definition's level,
    // health and cards; what the request or content lacks keeps the seed's side.
    void campaignSides(json& body, const json& content) {
        if (!content.is_object())
            return;
        const RequestMembers members(content, "content");
        const std::string deckId = members.text("deckId");
        if (!playDeck(body, deckId, requestAccount()))
            out_ << "campaign: no deck " << deckId << " for the account" << std::endl;
        const auto campaign = Campaign::getById(members.text("campaignId"));
        const auto missionId = members.integer<std::int64_t>("missionId");
        const auto mission = campaign && missionId > 0
                                 ? campaign->getMission(static_cast<std::uint64_t>(missionId))
                                 : nullptr;
        const auto enemy = mission ? mission->getEnemyChampion() : nullptr;
        if (!enemy) {
            out_ << "campaign: no mission " << missionId << " with an enemy" << std::endl;
            return;
        }
        const auto definition = mission->getDifficultyDefinition(members.integer<int>("difficulty", 1));
        const int level = definition ? std::max(1, definition->championLevel) : 1;
        ChampionInstanceData hero("bhero", *enemy, level, {});
        if (definition && definition->championHealth > 0)
            hero.health = definition->championHealth;
        body["challenged"]["champion"] = toJson(hero);
        if (definition && !definition->cards.empty()) {
            json cards = json::array();
            for (const auto& card : definition->cards)
                if (card)
                    cards.push_back({{"id", card->id}, {"amount", 1}});
            json pile = pileOf(cards, "b");
            if (!pile.empty())
                body["challenged"]["pileCards"] = std::move(pile);
        }
        out_ << "campaign battle mission=" << missionId << " enemy=" << enemy->idString
             << " level=" << hero.level << " health=" << hero.health << std::endl;
    }

    void answerEndGame(const TestGameServer::Request& request) {
        const json& inner = request.json["content"];
        const auto number = [&inner](const char* key) {
            const auto it = inner.find(key);
            return it != inner.end() && it->is_number_integer() ? it->get<std::int64_t>() : -1;
        };
        const std::int64_t winner = number("winner");
        const std::string gameId = RequestMembers(inner, "content").text("gameId");
        out_ << "local battle=" << number("battleId") << " game=" << gameId
             << " winner=" << winner << " turn=" << number("turn")
             << " challengerHp=" << number("challengerHp")
             << " challengedHp=" << number("challengedHp") << std::endl;
        const std::int64_t account = requestAccount();
        if (tutorial_ && tutorialMission_ && winner == account)
            for (const std::string& frame : tutorial_->onTutorialWon(account, *tutorialMission_))
                push(frame);
        const json info = battleInfo(inner);
        tutorialMission_.reset();
        json content{{"message", "EndGameResult"},
                     {"gameOverNotification", {{"winner", {{"id", winner}}}}},
                     {"battleInfo", info}};
        // A run's reward is paid with the win that ends it; the run record keeps it too, for the
        // solo screen's final sequence, which only presents it.
        json missionReward;
        if (soloPos_ && modes_) {
            const int pos = *soloPos_;
            soloPos_.reset();
            if (const auto end = modes_->endSoloMatch(account, pos, winner == account)) {
                pushStatus(json{{"userSoloProgression", end->run}});
                missionReward = end->reward;
                out_ << "solo " << (winner == account ? "win" : "loss") << " pos=" << pos
                     << " loses=" << end->run.value("loses", 0)
                     << " finished=" << end->run.value("finished", false) << std::endl;
            }
        }
        if (campaignPlay_) {
            const json play = std::move(*campaignPlay_);
            campaignPlay_.reset();
            if (winner == account)
                missionReward = winCampaignMission(play);
        }
        // No play request came before a battle the client made from a seed.
        if (playedChampion_.empty())
            playedChampion_ = seedBattleChampion(inner);
        if (winner == account)
            payWin(account, playedChampion_, content["gameOverNotification"], missionReward);
        playedChampion_.clear();
        push(TestGameServer::replyTo(request, json{{"content", content.dump()}}));
    }

    // The mission the game belonged to, as the game server tells it with the result: the tutorial's
    // mission, a campaign mission with its difficulty and the champion played, a solo match; for a
    // battle the client made from a seed, only its champion.
    json battleInfo(const json& endGame) const {
        if (tutorialMission_)
            return {{"missionType", "TUTORIAL_MISSION"}, {"missionID", *tutorialMission_}};
        const std::string champion =
            playedChampion_.empty() ? seedBattleChampion(endGame) : playedChampion_;
        if (campaignPlay_) {
            const json& play = *campaignPlay_;
            const auto number = [&play](const char* key) -> std::int64_t {
                const auto it = play.find(key);
                return it != play.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
            };
            return {{"missionType", "CAMPAIGN_MISSION"},
                    {"missionID", number("missionId")},
                    {"difficulty", number("difficulty")},
                    {"championID", champion}};
        }
        if (soloPos_)
            return {{"missionType", "SOLO"}, {"championID", champion}};
        if (!champion.empty())
            return {{"championID", champion}};
        return json::object();
    }

    // A won campaign game: the mission rises to difficulty + 1, the next one opens (at least 1),
    // pushed as a status first. The first win's reward at that difficulty, or the replay reward,
    // as the client reads it; null without one.
    json winCampaignMission(const json& play) {
        const std::int64_t account = requestAccount();
        auto [it, first] = campaignProgress_.try_emplace(account);
        if (first) {
            it->second = server_.loginCampaignProgression(account);
            if (!it->second.is_object())
                it->second = json::object();
        }
        json& progression = it->second;
        if (!progression.contains("missions") || !progression["missions"].is_object())
            progression["missions"] = json::object();
        json& missions = progression["missions"];
        const RequestMembers members(play, "content");
        const auto campaign = Campaign::getById(members.text("campaignId"));
        const std::int64_t missionId = members.integer<std::int64_t>("missionId");
        const int difficulty = members.integer<int>("difficulty", 1);
        const auto mission = campaign && missionId > 0
                                 ? campaign->getMission(static_cast<std::uint64_t>(missionId))
                                 : nullptr;
        if (!mission)
            return nullptr;
        const auto valueOf = [&missions](std::int64_t id) {
            const auto at = missions.find(std::to_string(id));
            return at != missions.end() && at->is_number_integer() ? at->get<int>() : 0;
        };
        const int before = valueOf(missionId);
        missions[std::to_string(missionId)] = std::max(before, difficulty + 1);
        if (const auto next = campaign->getNextMission(mission.get()))
            missions[std::to_string(next->id)] =
                std::max(valueOf(static_cast<std::int64_t>(next->id)), 1);
        pushStatus(json{{"campaignProgression", progression}});
        const auto definition = mission->getDifficultyDefinition(difficulty);
        const bool replay = before > difficulty;
        const auto reward =
            definition ? (replay ? definition->replayReward : definition->reward) : nullptr;
        out_ << "campaign win mission=" << missionId << " progress=" << missions.dump()
             << std::endl;
        return reward ? rewardRecord(*reward) : json();
    }

    // The challenge's side of the player `playerId`: a user record, as the client reads both.
    json challengeUser(const json& playerId) const {
        const std::string wanted =
            playerId.is_string() ? playerId.get<std::string>() : std::string();
        if (friends_ && !wanted.empty()) {
            const json lists = friends_->lists();
            if (const auto it = lists.find("friendships"); it != lists.end() && it->is_array())
                for (const json& f : *it)
                    if (f.value("playerId", "") == wanted) {
                        const std::string userId = f.value("userId", "");
                        if (!userId.empty() &&
                            userId.find_first_not_of("0123456789") == std::string::npos)
                            return {{"id", std::stoll(userId)},
                                    {"nickname", f.value("username", "")}};
                    }
        }
        if (!wanted.empty() && wanted.size() < 19 &&
            wanted.find_first_not_of("0123456789") == std::string::npos)
            return {{"id", std::stoll(wanted)}};
        return json::object();
    }

    json challengeRecord(const std::string& id, const json& receiver) const {
        return {{"id", id},
                {"sender", {{"id", requestAccount()}}},
                {"receiver", challengeUser(receiver)}};
    }

    void answerCreateChallenge(const TestGameServer::Request& request) {
        const std::string id = "ch-" + std::to_string(++challenges_);
        const json receiver = request.json.value("receiverId", json());
        const json record = challengeRecord(id, receiver);
        lastChallenge_ = record;
        push(TestGameServer::replyTo(request, json{{"challenge", record}}));
        push(json{{"message", "challengeAccepted"},
                          {"result", "OK"},
                          {"resultCode", 0},
                          {"challenge", record}}
                         .dump());
    }

    void answerStartChallenge(const TestGameServer::Request& request) {
        json record = lastChallenge_.is_object() ? lastChallenge_ : challengeRecord("", nullptr);
        if (const auto it = request.json.find("challengeId"); it != request.json.end())
            record["id"] = *it;
        push(TestGameServer::replyTo(request, json{{"challenge", record}}));
        announce(ownerOf(request), request.connection, nullptr,
                 RequestMembers(request.json).text("deckId"), kChallenge);
    }

    // A new battle for `owner` (its account, or its connection before a login), announced on
    // `connection`, side a playing the account's deck `deckId` when it has it; refused while the
    // owner's battle plays (the asking request, when there is one, gets "AlreadyInAGame"). One
    // not started yet is replaced, as a new search replaces it.
    void announce(std::int64_t owner, std::uint64_t connection,
                  const TestGameServer::Request* asking, const std::string& deckId,
                  std::string_view battleType) {
        if (battle_ && battle_->started && !battle_->over) {
            out_ << "battle=" << battle_->seed << " still playing: another one refused"
                 << std::endl;
            if (asking && asking->id())
                push(TestGameServer::failureTo(*asking, "AlreadyInAGame", 19));
            return;
        }
        if (battle_)
            battles_.erase(owner);
        battle_ = nullptr;
        const std::int64_t accountId = owner > 0 ? owner : 0;
        auto next = nextBody(Seeds::BATTLES, accountId);
        if (!next)
            return;
        if (!deckId.empty() &&
            !playDeck(next->second, deckId, accountId != 0 ? accountId : requestAccount()))
            out_ << "versus: no deck " << deckId << " for the account" << std::endl;
        auto battle = std::make_unique<Battle>();
        battle->timers = BattleTimers(options_.turnSeconds);
        battle->seed = next->first;
        battle->gameId = "g-" + std::to_string(battle->seed);
        battle->accountId = accountId != 0 ? accountId : requestAccount();
        battle->connection = connection;
        battle->body = std::move(next->second);
        battle->champion = championOf(battle->body);
        battle->battleType = battleType;
        const json frame{{"message", "gameStarted"},
                         {"body", "game"},
                         {"result", "OK"},
                         {"resultCode", 0},
                         {"gameId", battle->gameId}};
        battle_ = battle.get();
        battles_[owner] = std::move(battle);
        sendTo(*battle_, frame.dump() + std::string(kSeparator) + battle_->body.dump());
    }

    // Whose battle a request is about: its account's, or before a login its connection's.
    static std::int64_t ownerOf(const TestGameServer::Request& request) {
        if (request.account > 0)
            return request.account;
        return -static_cast<std::int64_t>(request.connection & 0x3fffffffffffffffULL) - 1;
    }
    Battle* battleOf(std::int64_t owner) {
        const auto it = battles_.find(owner);
        return it == battles_.end() ? nullptr : it->second.get();
    }

    // The battle's frames go to the connection that asked for it while it is open, else to the
    // one where its account signed in last (a reconnect).
    void sendTo(Battle& b, const std::string& frame) {
        std::uint64_t to = b.connection;
        if (to == 0 || !server_.connectionOpen(to))
            if (const std::uint64_t latest = server_.connectionOf(b.accountId); latest != 0)
                to = b.connection = latest;
        if (to != 0)
            server_.sendTo(to, frame);
    }

    // A handler's replies and pushes go to the connection of its request.
    void push(const std::string& frame) {
        if (current_)
            server_.sendTo(current_->connection, frame);
        else if (battle_)
            sendTo(*battle_, frame);
    }
    void pushStatus(const json& body) { push(TestGameServer::statusFrame("status", body, false)); }
    // The account of the request being handled; the last login's for a connection without one.
    std::int64_t requestAccount() const {
        return current_ && current_->account != 0 ? current_->account : server_.lastLoginAccountId();
    }

    // The rules keep process-wide state: one battle plays at a time, and one whose client joined
    // meanwhile begins when it ends, in the order they joined.
    void beginNextJoined() {
        while (!waiting_.empty()) {
            const std::int64_t owner = waiting_.front();
            waiting_.pop_front();
            Battle* next = battleOf(owner);
            if (next && next->joined && !next->started && !next->over) {
                battle_ = next;
                begin();
                battle_ = nullptr;
                return;
            }
        }
    }

    void onGameServerMessage(const TestGameServer::Request& request) {
        const std::string inner = innerName(request);
        if (request.id())
            push(TestGameServer::replyTo(request, json{{"content", {{"message", inner}}}}));
        if (!battle_)
            return;
        if (inner == "gameJoined" && !battle_->started && !battle_->joined) {
            if (playing_ && playing_ != battle_) {
                battle_->joined = true;
                waiting_.push_back(ownerOf(request));
            } else {
                begin();
            }
        }
        else if (inner == "startingCardsSelected")
            checkMarks(RequestMembers(request.json).object("content").json());
        else if (inner == "getBattleState")
            answerBattleState();
    }

    // Joined once "gameJoined" came; started once "battleStarted" went out, with its values.
    void answerBattleState() {
        const Battle& b = *battle_;
        json content{{"message", "getBattleStateResult"},
                     {"battleStarted", b.startAnnounced},
                     {"challengerJoined", b.started},
                     {"challengedJoined", true}};
        // A start told this way resets the turn timer from the same answer.
        if (b.startAnnounced) {
            content.update(b.startValues);
            b.timers.stamp(content);
        }
        push(json{{"message", "clientsInGameMessage"}, {"result", "OK"}, {"content", content}}.dump());
    }

    // The client's marks on its starting cards (the first three cards of its pile until it
    // confirms), as one line.
    void checkMarks(const json& content) {
        Battle& b = *battle_;
        std::vector<std::string> starting;
        if (b.sim && b.sim->instance().challenger)
            for (const auto& card : b.sim->instance().challenger->pileCards)
                if (card && starting.size() < 3)
                    starting.push_back(card->id);
        const auto refusal = checkStartingCardsSelected(content, starting);
        out_ << "startingCardsSelected battle=" << b.seed << " "
             << (refusal ? "refused: " + *refusal : "cards=" + content["cardIds"].dump())
             << std::endl;
    }

    void begin() {
        Battle& b = *battle_;
        try {
            b.sim = std::make_unique<sim::SimBattle>(b.body, b.accountId, true);
        } catch (const std::exception& e) {
            out_ << "battle=" << b.seed << " failed: " << e.what() << std::endl;
            b.over = true;
            return;
        }
        takeOverPlayingIds();
        engine::Random::seed(sim::sideSeed(b.seed, 2));
        std::uint32_t sides = 0;
        const std::uint64_t seed = b.seed;
        const bool ai = options_.aiBot;
        // Side a is the client's: its player here makes no move of its own.
        Opponent::computerPlayerFactory = [&sides, seed, ai](BattleController& c) -> OpponentPtr {
            const std::uint32_t side = sides++;
            if (side == 0)
                return std::make_unique<Opponent>(c);
            if (ai)
                return std::make_unique<AIPlayer>(c);
            return std::make_unique<sim::RandomPlayer>(c, sim::sideSeed(seed, 1));
        };
        b.sim->screen().answersLocalPlayer = false;
        b.sim->start(false);
        Opponent::computerPlayerFactory = nullptr;
        sim::SimBattle* sim = b.sim.get();
        GameMessageController::localMoveObserver = [this, sim](const GameMessage&,
                                                               const GameMessageResult* result) {
            sim->noteMove(result);
            if (result && !result->isSuccess() && playing_)
                playing_->failed.push_back(json::parse(result->EncodeFrame().text()));
        };
        b.started = true;
        running_ = true;
        playing_ = &b;
        b.timers.follow(b.sim->instance(), b.sim->controller().GetBattleState(), nowMs());
    }

    // "battleStarted" with the random values the start drew before the first move: the client
    // starts its battle on it and replays them. Sent once the start has settled, before the
    // first result.
    void announceStart(Battle& b) {
        if (b.startAnnounced)
            return;
        b.startAnnounced = true;
        sim::SimBattle& sim = *b.sim;
        // No move yet: what was drawn so far is the start's.
        if (sim.results().empty())
            sim.closeRecord();
        GameMessageResult::writeRandomValues(b.startValues, sim.startDraws());
        json started{
            {"message", "battleStarted"}, {"result", "OK"}, {"resultCode", 0}, {"gameId", b.gameId}};
        started.update(b.startValues);
        b.timers.stamp(started);
        sendTo(b, started.dump());
    }

    // The battle waits for its client: a move or a choice of side a.
    bool needsClient(sim::SimBattle& sim) const {
        if (!sim.waitsForMove())
            return false;
        GameInstance& instance = sim.instance();
        const GameUser* a = instance.challenger.get();
        if (a && a->isSelectingCards())
            return true;
        const BattleState state = sim.controller().GetBattleState();
        // The starting cards: the bot chooses at once, so what is left is side a's choice.
        if (state == BattleState::STATE_DRAW_CARDS)
            return true;
        return state == BattleState::STATE_PLAY_TURN && instance.GetUserOfTurn() == a;
    }

    void playClientMove(Battle& b) {
        json frame = b.clientMoves.front();
        b.clientMoves.pop_front();
        // A move names no user: it is the connection's.
        frame["userId"] = b.accountId;
        try {
            auto move = std::make_shared<GameMessage>(frame);
            move->Decode(b.sim->instance());
            b.sim->play(std::move(move));
        } catch (const std::exception&) {
            GameMessageResult refused(GameMessageCode::DECODE_ERROR);
            json out = json::parse(refused.EncodeFrame().text());
            json echoed = frame;
            echoed.erase("message");
            out["gameMessage"] = echoed;
            b.failed.push_back(out);
        }
    }

    // The client's side ran out of time: its starting cards kept, the first revealed card taken,
    // or its turn ended (a turn ends after its attack: the attack first, then the end once the
    // battle settled). True when the move was the last one the deadline asks for.
    bool moveForClient(Battle& b) {
        GameInstance& instance = b.sim->instance();
        const auto side = instance.challenger;
        if (!side)
            return true;
        GameMessagePtr move;
        bool last = true;
        if (side->isSelectingCards()) {
            for (const auto& slot : side->revealedSlots)
                if (slot && slot->card && !move)
                    move = std::make_shared<GameMessage>(side, GameMessageType::SELECT_SPELL,
                                                         slot->card, nullptr);
        } else if (b.sim->controller().GetBattleState() == BattleState::STATE_DRAW_CARDS) {
            move = std::make_shared<GameMessage>(side, GameMessageType::SELECT_STARTING_CARDS,
                                                 std::vector<std::shared_ptr<CardInstance>>{});
        } else {
            // The end of the turn, or first the attack the end waits for; nothing the rules
            // refuse (a refused move here would stand for no move of the client's).
            BattleController& controller = b.sim->controller();
            const auto accepted = [&](const GameMessagePtr& gm) {
                return GameMessageController::ValidateGameMessage(*gm, side->user.get(), instance,
                                                                  controller) ==
                       GameMessageCode::OK;
            };
            auto end = std::make_shared<GameMessage>(side, GameMessageType::END_TURN);
            auto attack = std::make_shared<GameMessage>(side, GameMessageType::ATTACK);
            if (accepted(end)) {
                move = end;
            } else if (accepted(attack)) {
                move = attack;
                last = false;
            }
        }
        if (!move)
            return true;
        if (move->shouldIncludeSequenceNumber())
            move->sequenceNumber = b.sim->controller().currentSequenceNumber + 1;
        b.sim->play(std::move(move));
        return last;
    }

    // How much the battle has drawn since the last move's record was closed.
    static std::size_t drawn(sim::SimBattle& sim) {
        const RNGGenerator* rng = sim.controller().rng.get();
        return rng ? rng->ints().size() + rng->doubles().size() + rng->uuids().size() : 0;
    }

    // The battle has settled for its client once it waits for it over several frames in which
    // nothing was drawn: a move's consequences may start a frame after the move.
    void play() {
        Battle& b = *battle_;
        sim::SimBattle& sim = *b.sim;
        for (int frames = 0; frames < kFramesPerTick; ++frames) {
            if (sim.status() != sim::SimBattle::Status::RUNNING)
                break;
            if (needsClient(sim) && b.stableFrames >= kSettledFrames) {
                // The time-out's moves go out with what follows them, so that the client sees
                // one expired deadline per turn, not one per move.
                if (b.clientMoves.empty() && b.timers.due(nowMs())) {
                    if (moveForClient(b))
                        b.timers.handled();
                    b.stableFrames = 0;
                    continue;
                }
                flush(b, false);
                if (b.clientMoves.empty())
                    return;
                playClientMove(b);
                b.stableFrames = 0;
                continue;
            }
            const std::size_t before = drawn(sim);
            const std::size_t moves = sim.results().size();
            sim.frame();
            const bool quiet =
                needsClient(sim) && drawn(sim) == before && sim.results().size() == moves;
            b.stableFrames = quiet ? b.stableFrames + 1 : 0;
        }
        if (sim.status() != sim::SimBattle::Status::RUNNING)
            end(b);
    }

    void send(Battle& b, json frame) {
        frame["gameId"] = b.gameId;
        sendTo(b, frame.dump());
    }

    // The results since the last flush; the battle has settled after the last of them.
    void flush(Battle& b, bool last) {
        sim::SimBattle& sim = *b.sim;
        const bool conjureBegan =
            b.timers.follow(sim.instance(), sim.controller().GetBattleState(), nowMs());
        announceStart(b);
        for (auto& failed : b.failed) {
            b.timers.stamp(failed);
            send(b, std::move(failed));
        }
        b.failed.clear();
        sendResults(b, last);
        if (conjureBegan && !last)
            send(b, b.timers.conjureNotice());
    }

    void sendResults(Battle& b, bool last) {
        sim::SimBattle& sim = *b.sim;
        if (b.recorded == sim.results().size())
            return;
        sim.closeRecord();
        const auto& results = sim.results();
        for (; b.recorded < results.size(); ++b.recorded) {
            json frame = json::parse(results[b.recorded].EncodeFrame().text());
            frame["gameId"] = b.gameId;
            b.timers.stamp(frame);
            b.results.push_back(frame);
            ++b.live;
            const bool lastOfBatch = b.recorded + 1 == results.size();
            const bool withheld = options_.dropResult > 0 && b.live % options_.dropResult == 0 &&
                                  !lastOfBatch && !last;
            if (!withheld)
                send(b, frame);
        }
    }

    void end(Battle& b) {
        sim::SimBattle& sim = *b.sim;
        flush(b, true);
        b.over = true;
        running_ = false;
        playing_ = nullptr;
        const bool finished = sim.status() == sim::SimBattle::Status::FINISHED;
        b.winner = finished ? sim.controller().winnerId : -1;
        if (finished) {
            const std::string winner = sim.winner();
            // Signed as the client reads them back from their frames: a number's JSON type
            // (signed here, unsigned once parsed) must not tell the two ends apart.
            std::vector<GameMessageResult> sent;
            sent.reserve(b.results.size());
            for (const auto& frame : b.results)
                sent.emplace_back(frame);
            const auto signature = BattleSignature::of(sent, sim.instance());
            ++games_;
            winsA_ += winner == "a";
            winsB_ += winner == "b";
            total_.bytes(sim::hex(signature));
            out_ << "battle=" << b.seed << " game=" << b.gameId << " winner=" << winner
                 << " turns=" << sim.turns() << " results=" << sim.results().size()
                 << " signature=" << sim::hex(signature) << std::endl;
        } else {
            out_ << "battle=" << b.seed << " failed: " << sim.failure() << std::endl;
        }
        const json over{{"gameOverNotification", {{"winner", {{"id", b.winner}}}}}};
        sendTo(b, json{{"message", "gameFinished"},
                          {"result", "OK"},
                          {"resultCode", 0},
                          {"gameId", b.gameId},
                          {"content", over.dump()}}
                         .dump());
        GameMessageController::localMoveObserver = nullptr;
        b.sim.reset();
    }

    void answerPoll(const TestGameServer::Request& request) {
        const auto last = RequestMembers(request.json).integer<std::int64_t>("lastSequenceNumber");
        json queued = json::array();
        if (battle_)
            for (const auto& frame : battle_->results)
                if (frame.value("sequenceNumber", std::int64_t{0}) > last)
                    queued.push_back(frame);
        push(json{
            {"message", "pollGameMessagesResult"},
            {"result", "OK"},
            {"resultCode", 0},
            {"queuedMessages",
             queued}}.dump());
    }

    void answerResult(const TestGameServer::Request& request) {
        const std::int64_t winner = battle_ ? battle_->winner : -1;
        json content{{"message", "GetBattleResultResult"},
                     {"gameOverNotification", {{"winner", {{"id", winner}}}}},
                     {"battleInfo", json::object()}};
        if (battle_)
            content["battleInfo"] = {{"missionType", battle_->battleType},
                                     {"championID", battle_->champion},
                                     {"championLevel", 1}};
        // Paid once a battle, however often its result is asked for.
        if (battle_ && battle_->over && winner == battle_->accountId) {
            if (!battle_->paid) {
                battle_->paid = true;
                payWin(battle_->accountId, battle_->champion, battle_->gameOver);
            }
            for (const auto& [key, value] : battle_->gameOver.items())
                content["gameOverNotification"][key] = value;
        }
        push(TestGameServer::replyTo(request, json{{"content", content.dump()}}));
    }

    TestGameServer& server_;
    BattlePeerOptions options_;
    std::ostream& out_;
    std::ofstream frames_;
    std::mutex mutex_;
    std::deque<TestGameServer::Request> inbox_;
    std::atomic<bool> running_{false};
    // Each owner's last battle (ownerOf), kept after its end for polls and its result.
    std::map<std::int64_t, std::unique_ptr<Battle>> battles_;
    // The battle of the request being handled, or the one playing.
    Battle* battle_ = nullptr;
    // The one battle on the rules now.
    Battle* playing_ = nullptr;
    std::deque<std::int64_t> waiting_;
    std::int64_t playingIds_ = 0;
    bool ownsPlayingIds_ = false;
    const TestGameServer::Request* current_ = nullptr;
    std::mutex framesMutex_;
    int announced_ = 0;
    int soloAnnounced_ = 0;
    int challenges_ = 0;
    json lastChallenge_;
    // The last play request's content when it was a campaign game, until its "EndGame".
    std::optional<json> campaignPlay_;
    // Each account's campaign progress as the wins here changed it (seeded from its login).
    std::map<std::int64_t, json> campaignProgress_;
    TutorialRecords* tutorial_ = nullptr;
    ModeRecords* modes_ = nullptr;
    BattleResults* results_ = nullptr;
    // The champion of the last local battle's play request, until its "EndGame".
    std::string playedChampion_;
    FriendRecords* friends_ = nullptr;
    std::optional<int> soloPos_;
    std::optional<std::uint64_t> tutorialMission_;
    int games_ = 0, winsA_ = 0, winsB_ = 0;
    RecordHash total_;
};

BattlePeer::BattlePeer(TestGameServer& server, BattlePeerOptions options, std::ostream& out)
    : impl_(std::make_unique<Impl>(server, std::move(options), out)) {}
BattlePeer::~BattlePeer() = default;
void BattlePeer::setTutorialRecords(TutorialRecords* records) {
    impl_->setTutorialRecords(records);
}

void BattlePeer::setModeRecords(ModeRecords* records) {
    impl_->setModeRecords(records);
}

void BattlePeer::setBattleResults(BattleResults* results) {
    impl_->setBattleResults(results);
}

void BattlePeer::setFriendRecords(FriendRecords* records) {
    impl_->setFriendRecords(records);
}

void BattlePeer::tick() {
    impl_->tick();
}
void BattlePeer::startBotGame(std::int64_t account, const std::string& deckId) {
    impl_->startBotGame(account, deckId);
}
void BattlePeer::printTotal() {
    impl_->printTotal();
}

}  // namespace qm::testing
