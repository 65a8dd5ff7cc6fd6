/*
 * Decides whether a tutorial step fits an event, a hint request or a dismissal, and reads its time
 * value. The matching methods change nothing and do not look at alreadyPlayed, so a match alone
 * does not mean that the step may play; canPlay() answers that. timeSeconds() alters the step only
 * by noting that it has warned.
 */
#include "tutorial/tutorial_step.h"

#include <charconv>
#include <cmath>

#include "core/services/logger.h"
#include "core/content/record_json.h"

namespace qm {

namespace {

bool sameOrBothNull(const std::optional<std::string>& mine,
                    std::optional<std::string_view> theirs) {
    if (!mine || !theirs)
        return !mine && !theirs;
    return *mine == *theirs;
}

}  // namespace

bool TutorialStep::matches(int currentCheckpoint, TutorialScreen eventScreen, TutorialEvent event,
                           int turn, std::string_view reference) const {
    if (checkpoint != currentCheckpoint || screen != eventScreen || tutorialEvent != event)
        return false;
    // Turns are compared only when both are 0 or more: step turn 3 refuses event turn 4 but
    // accepts -1.
    if (eventTurn >= 0 && turn >= 0 && eventTurn != turn)
        return false;
    const std::string_view mine = eventReference ? std::string_view(*eventReference) : "";
    if (mine.empty() || reference.empty())
        return mine.empty() && reference.empty();
    return mine == reference;
}

bool TutorialStep::matches(std::optional<std::string_view> requested) const {
    return sameOrBothNull(hint, requested);
}

bool TutorialStep::shouldDismiss(TutorialDismissType type,
                                 std::optional<std::string_view> value) const {
    return type == dismissType && sameOrBothNull(dismissValue, value);
}

std::string TutorialStep::ToString() const {
    std::string text = "[" + std::to_string(checkpoint) + " ";
    text += enumName(tutorialEvent);
    text += " ";
    text += eventReference.value_or("");
    text += " - ";
    text += enumName(widget);
    text += " ";
    text += textKey.value_or("");
    text += "]";
    return text;
}

double TutorialStep::timeSeconds() const {
    const std::string text = dismissValue.value_or("");
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, seconds);
    // The end test refuses trailing text such as '3s', and isfinite refuses 'nan', which
    // from_chars itself accepts.
    if (ec == std::errc() && at == end && std::isfinite(seconds) && seconds >= 0)
        return seconds;
    if (!warnedTime_) {
        // The flag belongs to the object and a copy takes it along, so a copy of a warned step
        // stays silent.
        warnedTime_ = true;
        Logger::warn("TutorialStep", "Not a time in seconds: '{0}' for step {1}", text,
                     ToString());
    }
    return 0;
}

QM_RECORD_LIST_DEFINE(TutorialStep);

}  // namespace qm
