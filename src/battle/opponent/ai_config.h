/*
 * Derives the enum, the default table and, in the source file, the name table from one macro list,
 * so a weight's name, number and default are written once. Numbers address storage, while list
 * order governs enumeration and the saved text. Valuations pass in their running score by
 * reference, and the AIConfig helpers add live weights from the shared table to it, so loaded
 * values affect later scoring at once.
 */
#pragma once
// The computer opponent's named weights (one process-wide table, filled with the compiled-in
// defaults, written to and read from "ai.config" in the data folder) and the hooks of its own
// diagnostic log, which is compiled out: the log routines do nothing and the colour routines
// answer empty text while `color` is off.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stack>
#include <string>
#include <string_view>

namespace qm {

// X(name, number, default), in table order: the order `save` writes and the order of
// `AIConfig::summonBonus` enumeration (not the numeric order).
#define QM_AI_BONUS_LIST(X)                                      \
    X(ENTER_SENTRY_AGAINST_STEALTH, 0, 10)                       \
    X(ENTER_VAST_AGAINST_FLIGHT, 1, 10)                          \
    X(ENTER_STILL_AGAINST_MINION_WHO_GETS_PASSED_IT, 2, -15)     \
    X(ENTER_AND_GETS_PASSED_STILL_MINION, 3, 15)                 \
    X(ENTER_DANGEROUS_AND_GETS_PASSED_MINION, 4, 10)             \
    X(ENTER_DANGEROUS_AGAINST_MINION, 5, -10)                    \
    X(ENTER_DANGEROUS_UNOPPOSED_WHEN_NO_GUARD, 6, 10)            \
    X(ENTER_FLIGHT_UNOPPOSED, 7, -10)                            \
    X(ENTER_STEALTH_UNOPPOSED, 8, -10)                           \
    X(ENTER_EVADE_WASTED, 9, -10)                                \
    X(ENTER_BARRIER_UNOPPOSED, 10, -10)                          \
    X(ENTER_LETHAL_UNOPPOSED, 11, -10)                           \
    X(ENTER_HEAVY_BALLISTA_UNOPPOSED, 12, -10)                   \
    X(ENTER_HIBERNATING_BEHEMOTH_UNOPPOSED, 13, -15)             \
    X(ROYAL_ALCHEMIST_WASTED, 50, -20)                           \
    X(CRAZED_ALCHEMIST_WASTED, 51, -20)                          \
    X(STUN_WASTED_BECAUSE_I_KILL_MINION, 14, -10)                \
    X(STUN_WASTED, 15, -20)                                      \
    X(STUN_RALLY_WASTED_BECAUSE_OPPONENT_KILLS_ME, 16, -10)      \
    X(STUN_RALLY_WASTED_BECAUSE_OPPONENT_STUNNED, 17, -20)       \
    X(OPPONENT_STUN_WASTED_DUE_TO_DEATH, 18, 10)                 \
    X(OPPONENT_STUN_WASTED, 19, 20)                              \
    X(OPPONENT_STUN_RALLY_WASTED, 20, 10)                        \
    X(OPPONENT_STUN_RALLY_WASTED_BECAUSE_I_AM_STUNNED, 21, 20)   \
    X(BLITZ_WASTED, 22, -10)                                     \
    X(DAGGER_SLAYER_WASTED, 23, -5)                              \
    X(GIANT_SCORPION_WASTED, 24, -10)                            \
    X(MANTICORE_WASTED, 25, -20)                                 \
    X(NEMAIN_WASTED, 26, -20)                                    \
    X(GORGON_SISTER_WASTED, 27, -20)                             \
    X(OSIRIS_WASTED, 28, -20)                                    \
    X(WICKER_KNIGHT_WASTED, 29, -60)                             \
    X(BRIGID_WASTED, 30, -50)                                    \
    X(LOKI_WASTED, 31, -40)                                      \
    X(DRAGON_SLAYER_WASTED, 32, -30)                             \
    X(UMBRAL_SLASHER_WASTED, 33, -15)                            \
    X(SCREAMING_IMP_WASTED, 34, -15)                             \
    X(ENTER_SCREAMING_IMP_UNOPPOSED, 35, 5)                      \
    X(ENTER_SCREAMING_IMP_AGAINST_NONATTACKER, 36, 20)           \
    X(WARCRY_DAMAGE_OPPOSING_MINION_KILLS_USEFUL_MINION, 37, 20) \
    X(ENTER_HARBINGER_OF_DECREE_BY_VERY_USEFUL_SLOT, 38, 10)     \
    X(ENTER_HARBINGER_OF_DECREE_BY_USEFUL_SLOT, 39, 5)           \
    X(ENTER_HARBINGER_OF_DECREE_BY_USELESS_SLOT, 40, -8)         \
    X(ENTER_CHARIOTEER_BY_USEFUL_SLOT, 41, 6)                    \
    X(ENTER_CHARIOTEER_BY_USELESS_SLOT, 42, -6)                  \
    X(ENTER_BALDUR_BY_USEFUL_SLOT, 43, 10)                       \
    X(ENTER_BALDUR_BY_USELESS_SLOT, 44, -10)                     \
    X(ENTER_WAR_ELEPHANT_BY_USEFUL_SLOT, 45, 5)                  \
    X(ENTER_WAR_ELEPHANT_BY_USELESS_SLOT, 46, -5)                \
    X(ENTER_LADY_OF_THE_MIST_BY_USEFUL_SLOT, 47, 5)              \
    X(ENTER_LADY_OF_THE_MIST_BY_USELESS_SLOT, 48, -5)            \
    X(ENTER_LADY_OF_THE_MIST_SAVES_ALLY, 49, 10)                 \
    X(ENTER_THE_NORNS_BY_USEFUL_SLOT, 52, 12)                    \
    X(ENTER_THE_NORNS_BY_USELESS_SLOT, 53, -8)                   \
    X(ENTER_THE_NORNS_BY_BAD_SLOT, 54, -20)                      \
    X(ENTER_CLEOPATRA_BY_USELESS_SLOT, 55, -20)                  \
    X(ENTER_CLEOPATRA_NAJA_OPPOSED_CAN_DAMAGE, 56, 15)           \
    X(ENTER_CLEOPATRA_NAJA_OPPOSED_CANNOT_DAMAGE, 57, -10)       \
    X(ENTER_CLEOPATRA_ARROW_UNOPPOSED, 58, 5)                    \
    X(ENTER_CLEOPATRA_ARROW_SAFE, 59, 5)                         \
    X(ENTER_CLEOPATRA_ARROW_VERY_SAFE, 60, 20)                   \
    X(ENTER_BONE_DRAGON_BY_USEFUL_MINION, 61, 10)                \
    X(ENTER_BONE_DRAGON_BY_USELESS_MINION, 62, 20)               \
    X(ENTER_TIDAL_WAVE_PUFF_ADDER_AGAINST_MINION, 63, 5)         \
    X(ENTER_NEMAIN_AGAINST_MINION, 64, 20)                       \
    X(ENTER_GORGON_SISTER_AGAINST_MINION, 65, 20)                \
    X(ENTER_PETRIFIED_EGG_WHERE_SOAKS_UP_DAMAGE, 66, 15)         \
    X(ENTER_OSIRIS_AGAINST_MINION, 67, 30)                       \
    X(ENTER_OSIRIS_AGAINST_USELESS_MINION, 68, -10)              \
    X(ENTER_OSIRIS_AGAINST_CORRUPTED_MINION, 69, -20)            \
    X(ENTER_MALICE_FIEND_ON_EDGE, 70, 10)                        \
    X(ENTER_MALICE_FIEND_BY_FRIENDLY, 71, -5)                    \
    X(ENTER_BY_MALICE_FIEND, 72, -5)                             \
    X(ENTER_BY_REACH, 73, -10)                                   \
    X(ENTER_REACH_BY_MINION, 74, 10)                             \
    X(ENTER_REACH_ON_EDGE, 75, -10)                              \
    X(ENTER_FUSE_BY_EMPTY_SLOT, 76, 10)                          \
    X(ENTER_FUSE_BY_FUSE, 77, 30)                                \
    X(ENTER_SPEED_AGAINST_WANTS_TO_BE_HIT, 78, -10)              \
    X(ENTER_WANTS_TO_BE_HIT_AGAINST_SPEED, 79, 10)               \
    X(CONSUME_WASTED, 80, -30)                                   \
    X(DAILY_DEVOTION_ONLY_MOVE, 84, 10)                          \
    X(KILL_ENEMY_CHAMPION, 81, 99)                               \
    X(DRAW_PENALTY_RUNNING_OUT_OF_CARDS, 82, -10)                \
    X(BUFF_BEFORE_STRENGTH_BASED_ABILITY, 83, 100)               \
    X(GAIN_FOUR_LEAF_CLOVER, 85, 50)                             \
    X(DISCARD_POLTERGEIST, 86, 10)                               \
    X(CORRUPT_STUN_STRIKER, 87, 15)                              \
    X(X_WANTS_TO_SURVIVE, 88, 10)                                \
    X(X_WANTS_TO_KILL_ALLY, 89, 10)                              \
    X(X_WANTS_TO_BE_HIT, 90, 10)                                 \
    X(X_WANTS_TO_BE_HIT_SO_CAN_DIE, 91, 5)                       \
    X(X_WANTS_TO_HIT, 92, 10)                                    \
    X(X_WANTS_TO_HIT_ALLY, 93, 10)                               \
    X(X_WANTS_TO_BE_DAMAGED, 94, 10)                             \
    X(X_SLOT_TO_THE_LEFT, 95, 1)                                 \
    X(X_SLOT_TO_THE_RIGHT, 96, 4)                                \
    X(X_WICKER_KNIGHT_POWER, 97, 2)                              \
    X(X_LOKI_SECONDARY_TARGET_VALUE, 98, 5)                      \
    X(X_VALUE_OF_PLACING_ALLY, 99, 10)                           \
    X(X_DAMAGE_TO_CHAMPION, 100, 2)                              \
    X(X_OVERKILL, 101, 1)                                        \
    X(X_MANA_WEIGHT, 102, 10)                                    \
    X(X_BONUS_SCORE_WEIGHT_PERCENTAGE, 103, 43)                  \
    X(X_KILLED_VALUE_PERCENTAGE, 104, 100)                       \
    X(X_KILLED_MANA_COST, 105, 10)                               \
    X(X_DEATH_INITIAL_WEIGHT_PERCENTAGE, 106, 40)                \
    X(X_DEATH_SCALE_PERCENTAGE, 107, 12)                         \
    X(X_PLAY_CARD_BONUS, 108, 12)                                \
    X(X_PLAY_MINION_BONUS, 109, 12)                              \
    X(X_PLAY_SORCERY_BONUS, 110, 12)                             \
    X(X_PLAY_LIGHT_SORCERY_BONUS, 111, 12)                       \
    X(X_SUMMON_INTO_BURST_PENALTY, 112, 5)                       \
    X(X_SORCERY_SCALING_PERCENTAGE, 113, 80)                     \
    X(X_STEALTH_FIGHT_RESULT_CHANGE_BONUS, 114, 20)

// The enumerator's value is the explicit number from the list, not its position: STUN_WASTED is 15
// although it stands eighteenth. BonusTable uses that value as a subscript, so renumbering moves a
// weight's slot, while reordering the list changes just the order of enumeration and of the saved
// lines.
enum class BonusEnum : std::int32_t {
#define QM_AI_BONUS_ENUMERATOR(name, number, value) name = number,
    QM_AI_BONUS_LIST(QM_AI_BONUS_ENUMERATOR)
#undef QM_AI_BONUS_ENUMERATOR
};

// Must equal the number of rows in the list. To add a weight, give it number 115 and raise this to
// 116. Raising it alone leaves a zero-filled row that fails the density assertion in the source
// file; a new row alone no longer fits the arrays and stops the build.
inline constexpr std::size_t BONUS_COUNT = 115;

// The weight of every BonusEnum, enumerated in table order. It always holds all keys.
class BonusTable {
  public:
    // Fills the slots with the list defaults, so assigning a new BonusTable to the shared one
    // discards loaded values and brings all defaults back.
    constexpr BonusTable() {
// The number is the subscript, so the order of the assignments doesn't matter:
// ROYAL_ALCHEMIST_WASTED writes -20 to values_[50] before slot 14 is filled.
#define QM_AI_BONUS_DEFAULT(name, number, value) values_[number] = value;
        QM_AI_BONUS_LIST(QM_AI_BONUS_DEFAULT)
#undef QM_AI_BONUS_DEFAULT
    }
    // Answers a reference so that AIConfig::apply can assign through it; unlike a map, this never
    // inserts a key.
    std::int32_t& operator[](BonusEnum e) {
        return values_[index(e)];
    }
    std::int32_t operator[](BonusEnum e) const {
        return values_[index(e)];
    }
    // Every key in table order.
    static const std::array<BonusEnum, BONUS_COUNT>& order();

  private:
    // A plain cast with no range check: a key must be one of the listed enumerators, whose numbers
    // run from 0 to 114.
    static std::size_t index(BonusEnum e) {
        return static_cast<std::size_t>(e);
    }
    std::array<std::int32_t, BONUS_COUNT> values_{};
};

// The one narrowing of a score computed in 64 bits: scores are 32-bit and wrap like them.
constexpr std::int32_t wrapScore(std::int64_t value) {
    // Keeps the low 32 bits: 2147483648 becomes -2147483648, and 4294967301 becomes 5. Adding in
    // 32-bit signed integers instead would be undefined on overflow.
    return static_cast<std::int32_t>(value);  // modular since C++20
}

// The data is all static, so every user shares the same weights and colour state, and a change
// made by one valuation or test stays in force for the next until it is undone.
class AIConfig {
  public:
    AIConfig() = default;

    enum class AILoggingLevel { OFF = 0, ERROR = 1, WARN = 2, INFO = 3, DEBUG = 4, TRACE = 5 };

    static constexpr AILoggingLevel loggingLevel = AILoggingLevel::OFF;
    static constexpr bool ALLOW_AI_LOGGING_TO_CONSOLE = false;
    static constexpr bool SELF_CHECK = false;
    static constexpr bool RANDOM_PLAY = false;
    static constexpr int LOG_SLOT_LENGTH = 24;
    // The 24 repeats LOG_SLOT_LENGTH as text; change the two together.
    static constexpr std::string_view LOG_SLOT_FORMAT = "{0,-24}";
    // The file's name inside the data folder.
    static constexpr std::string_view FILE_NAME = "ai.config";

    // The weights in force. `apply` writes them; `serialize` and the score helpers that take a
    // BonusEnum read them.
    static constinit BonusTable summonBonus;
    static inline bool logging = false;
    // Decides whether the colour routines give escape codes. Keep it unchanged between a `push`
    // and its `pop`: pushed while on and popped while off, a colour stays on the stack and later
    // `colorize` calls would return to it.
    static inline bool color = false;
    // Holds complete escape sequences, the innermost active colour on top. When it is empty, `pop`
    // and `colorize` fall back to the reset code.
    static inline std::stack<std::string> stack;
    static inline std::function<void(const std::string&)> aiListener;  // always empty
    // Raised by `doLogging` around its Logger call, so code run by that call can tell where the
    // line came from.
    static inline bool currentlyLoggingToConsole = false;

    // The weight's name as written in the file, and back (exact spelling only).
    static std::string_view name(BonusEnum e);
    // Answers nothing for an unknown name. Case and blanks count, so `apply` trims a name before
    // asking.
    static std::optional<BonusEnum> fromName(std::string_view name);
    // The compiled-in value, whatever has been loaded since; comparing it with summonBonus shows
    // which weights differ.
    static std::int32_t defaultWeight(BonusEnum e);

    // Score updates shared by every valuation (AIPlayer::UpdateScore* forward here). Each forms
    // the result in 64 bits and narrows it through wrapScore.
    static void addScore(std::int32_t& score, std::int64_t x);
    // Adds the weight once: with BLITZ_WASTED at its default of -10, a score of 30 becomes 20.
    static void addScore(std::int32_t& score, BonusEnum e);
    // Adds x times the weight when x is not 0.
    static void addScore(std::int32_t& score, std::int64_t x, BonusEnum e);
    // Adds x times the weight / 100, truncated toward zero, when x is not 0.
    static void addScorePercentage(std::int32_t& score, std::int64_t x, BonusEnum e);

    // "NAME:value\n" for every weight in table order.
    static std::string serialize();
    // Applies every readable "NAME:value" line; others are skipped with a logged warning.
    static void apply(std::string_view text);
    // Writes / reads "ai.config" in the data folder; on failure false with `error` set.
    static bool save(std::string* error = nullptr);
    // True means the file was read and handed to `apply`; lines skipped there show up in the log,
    // not in this result. When the read fails, the weights stay as they were.
    static bool load(std::string* error = nullptr);
    // Answers a fixed notice; the argument plays no part and no flag is switched.
    static std::string toggleLogging(bool myColor);

    // Diagnostic log entry points: compiled out.
    static void log(const std::string&) {}
    // The bodies are empty, yet callers still evaluate the arguments, so a costly string built for
    // one of these calls is built all the same.
    static void debuglog(const std::string&) {}
    static void debuginfo(const std::string&) {}
    static void debugtrace(const std::string&) {}
    static void debugconsole(const std::string&) {}
    static void debuglogerror(const std::string&, bool) {}
    static void debuglogwarning(const std::string&, bool) {}
    static void initAILogging() {}
    // Hands "<color=...>[AI]text</color>" to the Logger: 'e' error, 'w' warning, else debug.
    static void doLogging(const std::string& text, const std::string& colour, char kind);

    // Removes runs from the escape character through the next `m`. `doLogging` uses this one
    // alone, so angle-bracket markup in its text is kept.
    static std::string stripColorTags(std::string_view text);
    static std::string stripHtmlTags(std::string_view text);

    // Ends colour and intensity alike, so a colour that should go on has to be written again after
    // it.
    static std::string reset();
    static std::string highIntensity();
    static std::string lowIntensity();
    static std::string italic();
    static std::string underline();
    static std::string blink();
    static std::string rapidBlink();
    static std::string reverseVideo();
    static std::string black();
    static std::string red();
    static std::string green();
    static std::string yellow();
    static std::string blue();
    static std::string magenta();
    static std::string cyan();
    static std::string white();
    // The b variants add parameter 1, high intensity, to the base colour: red is 31 and bred is
    // 31;1.
    static std::string bblack();
    static std::string bred();
    static std::string bgreen();
    static std::string byellow();
    static std::string bblue();
    static std::string bmagenta();
    static std::string bcyan();
    static std::string bwhite();
    // This and the next two pick from the terminal's 256-colour palette through the 38;5;n form.
    static std::string lightgray();
    static std::string aqua();
    static std::string darkgreen();
    // `colour` is the one to resume after the highlighted text, not the colour of the highlight.
    static std::string highlight(const std::string& text, const std::string& colour);
    // An empty `colour` gives the text back unchanged, which is what a colour routine's result
    // leads to while `color` is off.
    static std::string colorize(const std::string& colour, const std::string& text);
    // Answers the colour for the caller to write out, as pushing prints nothing itself; match it
    // with a later `pop`.
    static std::string push(const std::string& colour);
    static std::string pop();
};

}  // namespace qm
