#pragma once
// The network check's battle mode: logs in, then N times opens a battle and plays it through the
// real session and socket, the local side played by the random or the computer player (seeded
// from the battle id as the simulator seeds) or by an idle player that never moves, until the
// end-of-battle reply. The battle: "versus" asks for one against the server's bots
// ("startGameWithBots"); "challenge" challenges a friend ("createChallenge"), waits for the
// acceptance and starts it ("startChallenge"); both are played by the server. "solo" asks for a
// solo match ("PlayGameSolo", position 0, the status's first deck and its champion), plays it on
// the client's rules, announces it ("battleStarted") and reports its end ("EndGame"). One line
// per battle, then the total:
//   battle=7 game=g-7 winner=a turns=13 results=60 polls=0 signature=HEX
//   total: games=N wins_a=A wins_b=B failed=F signature=HEX
// A battle that stalls or lasts over 120 s prints "battle=7 failed: REASON" and the exit code is
// then 1. The signature is the one the server prints for the same battle.
#include <iosfwd>
#include <string>
#include <vector>

#include "net_check.h"

namespace qm {

struct NetBattleOptions {
    enum class Mode { VERSUS, CHALLENGE, SOLO };
    NetCheckOptions session;
    int games = 1;
    bool aiPlayer = false;
    // Never moves: its turns end by the server's time limit.
    bool idlePlayer = false;
    Mode mode = Mode::VERSUS;
    // The friend a challenge goes to.
    std::string friendId = "1002";
    std::string content;  // a content folder or archive
    // Bus events printed as "event: NAME" when posted.
    std::vector<std::string> events;
    bool trace = false;
    // "battle": the battles play through the battle screen (off-screen).
    std::string view;
    double battleSeconds = 120;
    // Nothing new from the server for this long stalls a battle.
    double stallSeconds = 30;
};

// "battle --url URL --data DIR --games N [--mode versus|challenge|solo] [--friend ID]
// [--player random|ai|idle] [--content SOURCE] [--events NAME,...] [--view battle] [--trace]";
// argv[1] is "battle". False with a message in `error`; true with `help` (when given) set to
// the usage for --help.
bool parseNetBattleArguments(int argc, const char* const* argv, NetBattleOptions& options,
                             std::string& error, std::string* help = nullptr);

int runNetBattle(const NetBattleOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qm
