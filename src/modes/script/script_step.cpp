/*
 * Turns a script's JSON text into one flat list of steps, or into a single error that says which
 * entry could not be read and why. Both public readers end in parseSteps, which gives each entry
 * to readStep, or to includeSteps when it is an include; includeSteps calls parseSteps again for
 * the named file, so the two recurse. They share the chain of files being read, which is null for
 * a bare text. Errors travel upwards as plain texts, an empty one meaning success, and each level
 * puts its own place in front.
 */
#include "modes/script/script_step.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input.h"
#include "platform/input_file.h"
#include "platform/json_reader.h"

namespace qm {
namespace {

using json = nlohmann::json;

// Reads one step; an empty text when it reads, else why not.
std::string readStep(const json& entry, ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    // An empty object has to be refused here, as the code below takes the key of the first member.
    if (!entry.is_object() || entry.empty())
        return "not a step object";
    // Reads the member `key` as a text that must not be empty. The member must exist, because
    // indexing a constant JSON object with a missing key is undefined; the callers have checked
    // that.
    const auto text = [&](const char* key, Kind kind) -> std::string {
        const json& value = entry[key];
        if (!value.is_string() || value.get<std::string>().empty())
            return std::string("\"") + key + "\" needs a text";
        step.kind = kind;
        step.text = value.get<std::string>();
        return {};
    };
    // Looked for before the one-key rule, since the other members of an operation are its
    // arguments.
    if (entry.contains("op")) {
        if (auto error = text("op", Kind::Op); !error.empty())
            return error;
        json arguments = json::object();
        for (const auto& [key, value] : entry.items())
            if (key != "op")
                arguments[key] = value;
        // "SoloManager.goToSoloView(false)" gives the list [false] and leaves
        // "SoloManager.goToSoloView" as the name; "A.b()" gives an empty list. The closing
        // parenthesis is checked first, so the text holds at least two characters from `open` on
        // and the subtraction below cannot wrap around.
        if (const auto open = step.text.find('('); open != std::string::npos) {
            if (step.text.back() != ')' || arguments.size() > 0)
                return "\"op\" takes its arguments either in parentheses or as members";
            auto list = platform::readJsonOrDiscarded(
                "[" + step.text.substr(open + 1, step.text.size() - open - 2) + "]");
            if (list.is_discarded())
                return "the arguments in parentheses are not JSON values";
            arguments = std::move(list);
            step.text.resize(open);
        }
        // Checked after the parentheses are cut off, so a dot in an argument, as in "go(1.5)",
        // does not pass for the one between class and operation.
        if (step.text.find('.') == std::string::npos)
            return "\"op\" names Class.operation";
        step.arguments = std::move(arguments);
        return {};
    }
    if (entry.size() != 1)
        return "one key a step";
    const std::string key = entry.begin().key();
    if (key == "click")
        return text("click", Kind::Click);
    if (key == "rclick")
        return text("rclick", Kind::RightClick);
    if (key == "key") {
        // The name is looked up while reading, so a misspelt key fails the script before any step
        // has run.
        if (auto error = text("key", Kind::Key); !error.empty())
            return error;
        return engine::keyCodeFromName(step.text) == engine::KeyCode::None ? "unknown key " + step.text
                                                                           : std::string();
    }
    if (key == "type") {
        // Does not use the helper above, because an empty text is allowed here.
        if (!entry["type"].is_string())
            return "\"type\" needs a text";
        step.kind = Kind::Type;
        step.text = entry["type"].get<std::string>();
        return {};
    }
    if (key == "wait") {
        const json& value = entry["wait"];
        // The type is tested first, as converting a value that is not a number would throw.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
            return "\"wait\" needs seconds, 0 or more";
        step.kind = Kind::Wait;
        step.seconds = value.get<double>();
        return {};
    }
    if (key == "until") {
        if (auto error = text("until", Kind::Until); !error.empty())
            return error;
        // The lengths 5 and 6 are those of "view " and "popup ", so at least one character has to
        // follow. Whether such a view or popup exists is not checked here.
        if (step.text == "idle" || (step.text.starts_with("view ") && step.text.size() > 5) ||
            (step.text.starts_with("popup ") && step.text.size() > 6) ||
            turnOfUntil(step.text))
            return {};
        return "\"until\" takes \"view T\", \"popup T\", \"turn N\" or \"idle\"";
    }
    if (key == "push") {
        const json& value = entry["push"];
        if (!value.is_object() && !value.is_string())
            return "\"push\" needs a frame (an object or a text)";
        // The frame is kept as it was written: a text stays a text and is not parsed here, so it
        // need not be valid JSON.
        step.kind = Kind::Push;
        step.arguments = value;
        return {};
    }
    for (const auto& [name, kind] : {std::pair{"down", Kind::Down}, std::pair{"move", Kind::Move},
                                     std::pair{"up", Kind::Up}, std::pair{"tap", Kind::Tap}})
        if (key == name)
            return text(name, kind);
    if (key == "drag") {
        // The size is tested before the two elements are read; the order of these conditions
        // matters.
        const json& value = entry["drag"];
        if (!value.is_array() || value.size() != 2 || !value[0].is_string() ||
            !value[1].is_string() || value[0].get<std::string>().empty() ||
            value[1].get<std::string>().empty())
            return "\"drag\" needs two places";
        step.kind = Kind::Drag;
        step.text = value[0].get<std::string>();
        step.target = value[1].get<std::string>();
        return {};
    }
    if (key == "shot") {
        if (auto error = text("shot", Kind::Shot); !error.empty())
            return error;
        // The name becomes two file names in the output folder, nothing else.
        if (step.text.find_first_of("/\\") != std::string::npos || step.text.starts_with("."))
            return "\"shot\" needs a plain file name";
        return {};
    }
    return "unknown step \"" + key + "\"";
}

}  // namespace

// Accepts digits only, up to the very end: "turn 12" gives 12, while "turn ", "turn 12a", "turn
// +3" and "turn 10001" give none. "turn -1" parses as a number and is then refused by the range.
std::optional<int> turnOfUntil(std::string_view condition) {
    constexpr std::string_view prefix = "turn ";
    if (!condition.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = condition.substr(prefix.size());
    int turn = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), turn);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || turn < 0 ||
        turn > 10000)
        return std::nullopt;
    return turn;
}

namespace {

// The files being read, the outermost first; none for a text without a file.
using IncludeChain = std::vector<std::filesystem::path>;

// A FIFO or folder named as a script is refused at once rather than read forever.
std::optional<std::string> readText(const std::filesystem::path& file, std::string* why) {
    // Turns the reader's exception into an empty result; `why` may be null when the caller words
    // its own error.
    try {
        return platform::readInputFile(file);
    } catch (const platform::InputFileError& e) {
        if (why)
            *why = e.what();
        return std::nullopt;
    }
}

// Declared ahead because includeSteps and parseSteps call each other.
ScriptParse parseSteps(std::string_view text, IncludeChain* chain);

// An include's steps appended to steps; an empty text when they read, else why not.
std::string includeSteps(const json& value, IncludeChain* chain, std::vector<ScriptStep>& steps) {
    if (!chain)
        return "\"include\" needs a script file to start from";
    if (!value.is_string() || value.get<std::string>().empty())
        return "\"include\" needs a file name";
    const std::string name = value.get<std::string>();
    // Scripts include their own folder's pieces, never a file elsewhere.
    const std::filesystem::path relative(name);
    // The path is checked part by part, so "a..b.json" is accepted and "x/../b.json" is not. The
    // root name and root directory are tested as well, since on Windows a path can have one of
    // them without being absolute.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; }))
        return "\"include\" needs a file below the script's folder";
    // Resolved against the file that holds the include, the last in the chain, not against the
    // outermost script. The canonical form makes "./a.json" and "a.json" equal in the search
    // below.
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(chain->back().parent_path() / relative);
    // Searches the whole chain, so a loop through other files (A, B, then A again) is found too.
    // Including one file twice in a row is allowed, as it has left the chain by then.
    if (std::find(chain->begin(), chain->end(), file) != chain->end())
        return "\"include\" of " + name + ": it includes itself";
    const auto text = readText(file, nullptr);
    if (!text)
        return "\"include\": cannot read " + name;
    chain->push_back(file);
    ScriptParse included = parseSteps(*text, chain);
    // Taken off before the error is looked at, so the chain is balanced on both ways out.
    chain->pop_back();
    if (!included.error.empty())
        return "in " + name + ": " + included.error;
    std::move(included.steps.begin(), included.steps.end(), std::back_inserter(steps));
    return {};
}

ScriptParse parseSteps(std::string_view text, IncludeChain* chain) {
    ScriptParse out;
    std::string why;
    const json list = platform::readJsonOrDiscarded(text, &why);
    if (list.is_discarded() || !list.is_array()) {
        out.error = "the script is not a JSON list of steps";
        // Nesting refused by the reader: where it went too deep.
        if (list.is_discarded() && why.find("nested too deep") != std::string::npos)
            out.error += ": " + why;
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string error;
        // An include with a second member is not taken here; readStep treats it as an argument if
        // there is an "op" and otherwise refuses it.
        if (list[i].is_object() && list[i].size() == 1 && list[i].contains("include")) {
            error = includeSteps(list[i]["include"], chain, out.steps);
        } else {
            ScriptStep step;
            error = readStep(list[i], step);
            out.steps.push_back(std::move(step));
        }
        // One bad entry discards everything read so far, included steps too. The index counts the
        // entries of this list, not the flattened steps: after an include of five steps at 0, the
        // next entry is still step 1.
        if (!error.empty()) {
            out.steps.clear();
            out.error = "step " + std::to_string(i) + ": " + error;
            return out;
        }
    }
    return out;
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
    return parseSteps(text, nullptr);
}

ScriptParse readScriptFile(const std::string& file) {
    std::string why;
    const auto text = readText(file, &why);
    if (!text)
        return ScriptParse{.steps = {}, .error = why};
    // Stored in the same canonical form that includeSteps compares with, so an include of the
    // outermost script is recognised.
    IncludeChain chain{std::filesystem::weakly_canonical(file)};
    return parseSteps(*text, &chain);
}

}  // namespace qm
