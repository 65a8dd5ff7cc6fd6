#pragma once
// The local server as the other side of battles played through it: "startGameWithBots" makes
// battle i (from 0) from seed S+i as the simulator does (battle id and game "g-<seed>", side a the
// logged-in account, side b a bot with id -2) and announces it, side a playing the account's deck
// that the request names ("playerInfo"."deckId"; a matched search's and "startChallenge"'s too); after the client's "gameJoined"
// the battle starts on the project's own rules in this process, the bot playing side b. Each move
// the client sends is executed once the battle waits for it; every executed move of either side is
// pushed as "gameMessageResult" once the battle has settled after it, with the random values and
// card ids drawn since the move. Polls, battle-state questions and "GetBattleResult" are answered;
// a finished battle pushes "gameFinished".
//
// Ownership: a battle belongs to the account that asked for it (before a login, to its
// connection). Its frames go only to the connection that asked, or after a reconnect to the one
// where the account signed in last; a handler's replies and pushes go to the connection of its
// request. A second "startGameWithBots" of an owner whose battle plays is refused with
// "AlreadyInAGame" (19). Battles of different owners are open at once; the rules keep
// process-wide state, so they play one at a time: one whose client joins while another plays
// begins when that one ends. A request whose members have the wrong type gets the error reply
// (request_members.h).
//
// Time limits: every result and "battleStarted" carry the running timer (battle_timers.h); one
// second after a deadline passed with the client's side still to move, the server moves for it
// (its starting cards kept, the first revealed card, or the end of its turn). A conjure choice of
// the side not of turn is announced with a "timerReset" of the conjure kind.
//
// Battles on the client's rules: the play requests ("PlayGameSolo", "PlayGameCampaign",
// "PlayGameCampaignReversed", "PlayGameTutorial") are answered with the "game" body of the next
// seed (a solo run's matches take theirs from S+1000000 on, in turn) and play nothing here; "EndGame" is answered with the game-over record of the winner the
// client reports, printed as "local battle=7 game=g-7 winner=1001 turn=13 challengerHp=12
// challengedHp=0". A won "EndGame" of a battle the client made itself from a seed (game
// "sim-<seed>", battle id the seed: "quillmoor --battle") pays the champion of that seed's side a,
// as a played one's. A won campaign mission pays its reward (the first win's at that difficulty,
// else the replay's) with the win's: its resources in the resources, its cards in the collection
// (a "collection" status pushed after the win's), both in "winnerReward". Challenges: "createChallenge" is answered with a challenge record and followed
// by "challengeAccepted"; "startChallenge" is answered with the record and opens a battle as
// "startGameWithBots" does.
//
// Threads: the server's thread only hands requests over; tick() (the main thread's) runs the
// battles and sends. The rules keep process-wide state, so the server process plays no other
// battle.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qm {
class Reward;
}

namespace qm::testing {

class TestGameServer;
class TutorialRecords;

struct BattlePeerOptions {
    std::uint64_t seed = 1;
    // The bot plays with the computer player instead of at random.
    bool aiBot = false;
    // When not empty, every received frame is appended to it as it comes, one a line, its
    // secrets masked (core/services/secret_masker.h).
    std::string framesFile;
    // When above 0, every K-th live result is withheld (a poll still gets it); never the last one
    // of a batch, which the client could otherwise only wait for.
    int dropResult = 0;
    // When above 0, every turn and conjure choice lasts this many seconds (battle_timers.h).
    double turnSeconds = 0;
};

// The champion of side a of the seed battle an "EndGame" request's content names (game
// "sim-<battleId>"); empty for any other game or when the seed makes no battle.
std::string seedBattleChampion(const nlohmann::json& endGame);

// A reward bundle as the game server writes it for the client: the record's own fields, each
// card reward naming its card by id ({"card": {"id": ...}}), where the record mapping writes a
// card reference as an empty object.
nlohmann::json rewardRecord(const qm::Reward& reward);

class ModeRecords;
class BattleResults;
class FriendRecords;

class BattlePeer {
  public:
    // The content must be installed before. Lines go to `out`.
    BattlePeer(TestGameServer& server, BattlePeerOptions options, std::ostream& out);
    ~BattlePeer();
    BattlePeer(const BattlePeer&) = delete;
    BattlePeer& operator=(const BattlePeer&) = delete;

    // "PlayGameTutorial" of missions 1001 to 1004 then answers that mission's body (see
    // sim_tutorial.h), and its "EndGame" won by the player pushes the records' status first.
    void setTutorialRecords(TutorialRecords* records);
    // "PlayGameSolo" then plays the request's deck against the run's opponent at "pos", and its
    // "EndGame" marks the match in the run, pushed as a status first (with the run's reward on a
    // boss win in the game-over record).
    void setModeRecords(ModeRecords* records);
    // A battle the account wins ("EndGame" of a local battle, "GetBattleResult" of a bot game)
    // then pays its reward and experience to the champion that played it (battle_results.h):
    // the status first, the reward entries in the game-over record.
    void setBattleResults(BattleResults* results);
    // A challenge's receiver, named by its player id, is the friend of these lists with that
    // "playerId" (its user id and name); without them, or not found, only a numeric id is kept.
    void setFriendRecords(FriendRecords* records);
    // One step of the main thread: the requests handed over, then the running battle until it
    // waits for its client.
    void tick();
    // Opens a bot game for the account (0: the last login) as "startGameWithBots" does (a matched
    // search), side a playing the account's deck `deckId` (the seed's side when it has none
    // such); main thread.
    void startBotGame(std::int64_t account = 0, const std::string& deckId = {});
    // "total: games=N wins_a=A wins_b=B signature=HEX".
    void printTotal();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm::testing
