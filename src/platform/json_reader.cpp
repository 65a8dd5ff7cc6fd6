/*
 * Parses JSON text into nlohmann trees while a parser callback counts the open containers. The
 * public readers all go through one template, read, which hands a fresh DepthGuard to the parser
 * and turns the library's exceptions into JsonReadError. The guard keeps one entry per open
 * container, and those entries become the key path of a refusal. The OrDiscarded readers wrap the
 * throwing ones and trade the exception for a discarded value.
 */
#include "platform/json_reader.h"

#include <nlohmann/json.hpp>

namespace qm::platform {
namespace {

// Follows the parser's events to know the key path of every container, and stops the parse at
// the first one past the limit. nlohmann's parser keeps its own stack, so the refusal comes
// before anything recursive runs.
template <class BasicJson>
class DepthGuard {
  public:
    // Returning true keeps the parsed value in the tree; the guard only watches, and it stops a
    // parse by throwing.
    bool operator()(int, nlohmann::detail::parse_event_t event, BasicJson& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Runs before the push, while the parent is still on top, so the parent's segment
                // names the container now opening.
                enterElement();
                // The new container is not in levels_ yet, hence the + 1: with 128 open, 129 > 128
                // throws, and path() gives 128 segments, the last one naming the refused
                // container.
                if (levels_.size() + 1 > jsonDepthLimit)
                    throw JsonReadError(path(), "nested too deep (more than " +
                                                    std::to_string(jsonDepthLimit) + " levels)");
                levels_.push_back({event == Event::array_start, 0, {}});
                break;
            case Event::key:
                if (!levels_.empty() && parsed.is_string())
                    levels_.back().key = parsed.template get<std::string>();
                break;
            case Event::value:
                enterElement();
                break;
            case Event::object_end:
            case Event::array_end:
                if (!levels_.empty())
                    levels_.pop_back();
                break;
        }
        return true;
    }

  private:
    struct Level {
        bool array;
        std::size_t next;  // the index the array's next element gets
        std::string key;   // the object's current key
    };

    // Gives an array's next element its segment. In [5, {"x": 1}] the 5 sets "[0]" and the object
    // then sets "[1]". An object's segment comes from its key event instead, and the root has no
    // parent to update.
    void enterElement() {
        if (levels_.empty() || !levels_.back().array)
            return;
        levels_.back().key = "[" + std::to_string(levels_.back().next++) + "]";
    }

    std::vector<std::string> path() const {
        std::vector<std::string> out;
        out.reserve(levels_.size());
        for (const auto& level : levels_)
            out.push_back(level.key);
        return out;
    }

    std::vector<Level> levels_;
};

template <class BasicJson>
BasicJson read(std::string_view text) {
    // The guard's JsonReadError is not an nlohmann exception, so it passes both handlers with its
    // path intact. parse_error derives from exception and has to be caught first; the second
    // handler takes the rest, such as a number too large for a double.
    try {
        return BasicJson::parse(text.begin(), text.end(), DepthGuard<BasicJson>());
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonReadError({}, std::string("broken JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw JsonReadError({}, std::string("unreadable JSON: ") + e.what());
    }
}

template <class BasicJson>
BasicJson readOrDiscarded(std::string_view text, std::string* why) {
    try {
        return read<BasicJson>(text);
    } catch (const JsonReadError& e) {
        if (why)
            *why = e.what();
        return BasicJson(nlohmann::detail::value_t::discarded);
    }
}

std::string describe(const std::vector<std::string>& segments, const std::string& problem) {
    const std::string path = joinJsonPath(segments);
    return path.empty() ? problem : path + ": " + problem;
}

}  // namespace

// The base class is initialised first, so describe() reads both arguments before the members move
// from them.
JsonReadError::JsonReadError(std::vector<std::string> path, std::string problem)
    : std::runtime_error(describe(path, problem)),
      segments_(std::move(path)),
      problem_(std::move(problem)) {}

std::string JsonReadError::path() const {
    return joinJsonPath(segments_);
}

// {"a", "b", "[2]", "c"} gives "a.b[2].c": a dot goes before a key unless the output is still
// empty, and an index is told by its leading bracket alone. A `from` at or past the end gives an
// empty string.
std::string joinJsonPath(const std::vector<std::string>& segments, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < segments.size(); ++i) {
        const bool index = !segments[i].empty() && segments[i].front() == '[';
        if (!out.empty() && !index)
            out += '.';
        out += segments[i];
    }
    return out;
}

nlohmann::json readJson(std::string_view text) {
    return read<nlohmann::json>(text);
}

nlohmann::ordered_json readOrderedJson(std::string_view text) {
    return read<nlohmann::ordered_json>(text);
}

nlohmann::json readJsonOrDiscarded(std::string_view text, std::string* why) {
    return readOrDiscarded<nlohmann::json>(text, why);
}

nlohmann::ordered_json readOrderedJsonOrDiscarded(std::string_view text, std::string* why) {
    return readOrDiscarded<nlohmann::ordered_json>(text, why);
}

}  // namespace qm::platform
