#pragma once
// The developer console: one typed line in, the client acts on it and answers in the application
// log (ConsoleLog). executeCommand lower-cases the line, echoes it (masked), splits it at single
// blanks (two blanks make an empty word) and runs the first word's action; an unknown first word
// (the empty line too) logs "Command not found : " + the word. After each word the device
// console's window closes unless the word keeps it open (help, hints, argument errors).
//
// Besides its own switches the console holds the two settings production code reads (configId,
// reverseDecks); DevtoolsInstaller hands them to the readers. They keep their values until the
// program ends: a session reset does not clear them and nothing stores them.
//
// No word throws: a fault inside an action is logged as "Exception processing command '<line>'"
// and the window stays open. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class BattleInfo;
class Card;
class GameInstance;
class MenuController;

class CommandLine {
  public:
    using Words = std::vector<std::string>;

    // Read by the play, seek and bot-start requests and by the victory popup.
    static inline std::optional<std::string> configId;
    static inline bool reverseDecks = false;
    // Only the console reads these.
    static inline bool spellInfo = false;
    static inline bool autocomplete = false;
    static inline bool ignoreWebSocketMessages = false;
    static inline std::optional<std::string> ignoreWebSocketMessageType;

    static constexpr std::string_view kAutoSignupKey = "ftue_account_index";

    // `menuController` is not used; callers pass none.
    static void executeCommand(const std::string& command, MenuController* menuController = nullptr);
    static bool autotesting();

    // The usage text of "help", one entry per log line.
    static const std::vector<std::string>& usageText();

    // Each returns whether the device console's window stays open.
    static bool train(const std::string& trainIdString);
    static void goToBattle(std::shared_ptr<BattleInfo> battleInfo);
    static void onStartBattleSuccess(std::shared_ptr<GameInstance> gameInstance,
                                     const std::string& response);
    static bool tutorialCommand(const Words& words);
    static bool webSocketCommand(const std::string& command, const Words& words);
    static bool infoCommand(const Words& words);
    static void refresh(const Words& words);
    static void reload();
    static void addCardToToBattlePile(const Card* card, bool player);
    // Hot keys (Left Control with Q, R, D, W, A, T); nothing calls it.
    static void checkForCheatPressedKeys();

    static std::string ToUpperFirstLetter(std::string_view text);
    static std::string getRestOfCommand(const Words& words);
    // `length` characters of "abcdefghijkmnopqrstuvwxyz0123456789_-" (no "l").
    static std::string createString(int length);
    static void cheat(const Words&) {}

    // A whole number as typed (an optional sign, digits, in range); none otherwise.
    static std::optional<int> parseWholeNumber(std::string_view text);
    static std::string lowerCase(std::string_view text);
    // The line split as executeCommand splits it (after lower-casing and trimming).
    static Words split(std::string_view line);
    // Back to the start values (tests).
    static void resetForTests();
};

}  // namespace qm
