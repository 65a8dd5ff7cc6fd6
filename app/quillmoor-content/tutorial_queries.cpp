/*
 * Runs the tutorial manager's step selection for arguments given as text and prints one line per
 * step found. Arguments are turned into numbers and enum values first; then a QueryManager holds a
 * temporary manager on its own engine object, which goes away when the query returns. An engine
 * must therefore be current before either query is called.
 */
#include "tutorial_queries.h"

#include <charconv>
#include <optional>

#include "engine/engine.h"
#include "tutorial/tutorial_manager.h"

namespace qm::tools {

namespace {

// The whole text must be a number: "7a", " 7" and an empty string give nullopt.
std::optional<int> number(const std::string& text) {
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class E>
std::optional<E> enumArg(const std::string& text) {
    // Text that reads as a number is settled here and is not tried as a name; it must match a
    // listed enum entry.
    if (const auto value = number(text)) {
        for (const auto& entry : enumEntries<E>())
            if (entry.value == *value)
                return static_cast<E>(*value);
        return std::nullopt;
    }
    return enumFromName<E>(text);
}

void print(const TutorialManager::Steps& steps, ContentToolResult& result) {
    for (const auto& step : steps)
        result.out += step->ToString() + "\n";
}

// The manager on an object of its own, gone when the query ends.
struct QueryManager {
    QueryManager() : object(engine::Engine::current().createObject("TutorialQuery")) {
        manager = object->addComponent<TutorialManager>();
    }
    // The manager is a component of this object, so `manager` must not be used after this.
    ~QueryManager() { engine::Object::destroy(object); }
    engine::GameObject* object;
    TutorialManager* manager;
};

}  // namespace

bool runTutorialSteps(const std::vector<std::string>& args, ContentToolResult& result) {
    if (args.size() != 4 && args.size() != 5)
        return false;
    const auto checkpoint = number(args[0]);
    const auto screen = enumArg<TutorialScreen>(args[1]);
    const auto event = enumArg<TutorialEvent>(args[2]);
    const auto turn = number(args[3]);
    // Each unreadable argument adds its own line, so one call reports them together.
    if (!checkpoint)
        result.err += "not a checkpoint: " + args[0] + "\n";
    if (!screen)
        result.err += "not a tutorial screen: " + args[1] + "\n";
    if (!event)
        result.err += "not a tutorial event: " + args[2] + "\n";
    if (!turn)
        result.err += "not a turn: " + args[3] + "\n";
    if (!checkpoint || !screen || !event || !turn)
        return false;
    QueryManager query;
    // Has to be set before the selection, which takes the checkpoint from the manager.
    query.manager->currentCheckpoint = static_cast<CheckPoints>(*checkpoint);
    print(query.manager->getStepsForEvent(*screen, *event, *turn,
                                          args.size() == 5 ? args[4] : std::string()),
          result);
    return true;
}

void runTutorialHint(const std::vector<std::string>& args, ContentToolResult& result) {
    QueryManager query;
    // Empty means no hint was given, which differs from an empty hint text. The view points into
    // `args`, which outlives the call.
    std::optional<std::string_view> hint;
    if (!args.empty())
        hint = args[0];
    print(query.manager->getStepsForHint(hint), result);
}

}  // namespace qm::tools
