// The usage text of "help". It is fixed: it names words the console treats as unknown and key
// combinations nothing handles, as the developers have always seen it.
#include "devtools/console/command_line.h"

namespace qm {

// Supplies the text that "help" prints, as a fixed list in which each string is one log line.
// Empty strings divide it into sections, and the headings after the first carry their colour tag
// as plain characters in the text. Nothing here is tied to the code that runs the words, so adding
// or renaming a command leaves this list unchanged until it is edited too. The console test pins
// the list from outside: 68 entries, the first and last of them, and the empty ones at places 20,
// 25, 31, 39, 45, 50 and 59.
const std::vector<std::string>& CommandLine::usageText() {
    // Built on the first call and kept until the program ends. Neighbouring literals with no comma
    // between them are joined into one entry: the text ending in "[config " and the "list]" after
    // it together form the nineteenth entry. A comma added inside such a pair moves the later
    // entries down by one, and a comma lost between two entries glues two log lines together;
    // either way the count is no longer 68. The blanks after "list]" belong to the text, and the
    // test compares them.
    static const std::vector<std::string> lines{
        "CONSOLE COMMANDS",
        "Play a mission. Type 'play help' for details.",
        "Auto-test AI. Usage: play auto [<startMissiondId> [<difficulty>]]",
        "Training game. Usage: train <trainId>",
        "PVP test. Usage: ws seek  (from the home screen after login, press shift-s)",
        "Clear preferences. Usage: clear prefs|preferences",
        "Enable Experimental. Usage: enableExp",
        "Disable Experimental. Usage: disableExp",
        "Sign out. Usage: signout",
        "Show a popup. Usage: Popup <name>",
        "Show debug info when spell zoomed. Usage: spellinfo",
        "Turn on testing of autocomplete spellbook feature. Usage: autocomplete",
        "Show FPS and memory. Usage: stats",
        "Show solo info. Usage: soloinfo",
        "Reverse campaign decks. Usage: [reverseDecks]",
        "View gametips. Usage: [gametip] or [gametips]",
        "And more... autosignup, errordemo, errordemo2, textdemo",
        "Color gamelog button. Usage: [gamelogbutton]",
        "Select battle config for games. Usage: [config <configName>] | [config clear] | [config "
        "list]            ",
        "",
        "<color=orange>TUTORIAL</color>",
        "Skip Tutorial for the current session. Usage: skip",
        "Start a FTUE checkpoint. Usage: [ftue X] (x = 1 through 11)",
        "Reset FTUE hints. Usage: [ftue hints reset]",
        "",
        "<color=orange>AI</color>",
        "Toggle logging of AI thinking to ai.log file. View color file with 'less -R' Usage: ailog "
        "[color]",
        "Load AI parameters to ai.config file. Usage: aiload",
        "Save AI parameters to ai.config file. Usage: aisave",
        "Save out stats after games or an auto-play session to stats.csv. Usage: aistats",
        "",
        "<color=orange>GAME CHEATS</color>",
        "Win a battle. Usage: win (ctrl-w)",
        "Add 10 blood. Usage: blood (ctrl-b)",
        "Add 100 mana. Usage: mana (ctrl-m)",
        "Heal champion to full health. Usage: health (ctrl-h)",
        "Draw a full hand. Usage: draw (ctrl-d)",
        "Force the START trigger. Usage: trigger start",
        "",
        "<color=orange>GAME CHEATS VIA SHORTCUT KEY ONLY</color>",
        "Discard all cards in hand = ALT+0  (option key on Mac)",
        "Discard cards in hand in slots 1-5 = ALT+1, etc.  (option key on Mac)",
        "Kill ALL minions = ctrl-0",
        "Kill friendly minion in slots 1-5 = ctrl-1, ctrl-2, etc.",
        "",
        "<color=orange>STORE CHEATS</color>",
        "Open owned pack. Usage: open <packid/pack name> [<amount>]  (No amount means open all "
        "owned packs)",
        "Buy CardPack from market (by name or id). Usage: buy <packId/pack name> [<amount>] (No "
        "amount means infinite, until resources exhausted)",
        "Buy Campaign from market (by id). Usage: buy campaign <campaignId>",
        "",
        "<color=orange>WEB SOCKETS</color>",
        "Seek for a game through websocket. Usage: <color=green>ws seek [<championName> <deckIndex "
        "0-2>]</color>",
        "Send a pingResponse through websocket. Usage: <color=green>ws ping</color>",
        "Enable/disable ping responses. Usage: <color=green>ws ping enable</color> or "
        "<color=green>ws ping disable</color>",
        "Prints status of the web socket. Usage: <color=green>ws status</color>",
        "Send a message directly through websocket. Usage: <color=green>ws <message></color>",
        "Ignore all ws messages (except ping). Usage: <color=green>ws ignore</color>",
        "Ignore specific ws message. Usage: <color=green>ws ignore <message type></color>",
        "",
        "<color=orange>GAME INFO</color>",
        "Get engine state information. Usage: <color=green>info battle</color>",
        "Add a rune to the pile on the battle. Usage: <color=green>addcardbattle [player/opponent] "
        "[rune name] </color>",
        "Clone a user Usage: <color=green>clone [id user] </color>",
        "Debug Friends: <color=green>debugfriends </color>",
        "Export card: <color=green>exportcard [name of card] </color>",
        "Export all card: <color=green>exportcards</color>",
        "Add recruit friend reward: <color=green>addFriendRecruitReward</color>",
        "Remove recruit friend reward: <color=green>removeFriendRecruitReward</color>",
    };
    // Returns a reference to the one static list, not a copy, so it stays valid after the call and
    // later calls give the same object. It is const: a caller that wants to sort or filter the
    // lines has to copy them first.
    return lines;
}

}  // namespace qm
