/*
 * Turns a JSON script into request handlers on a TestGameServer, and single lines of text into
 * calls on it. A script is first checked whole into a plan, and handlers are installed only from a
 * complete plan, so a bad entry late in the script cannot leave earlier ones behind. Each handler
 * keeps its own place in its list of answers. Failures come back as false with the reason in the
 * error argument, which success leaves untouched.
 */
#include "server/server_script.h"

#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace qm::testing {

namespace {
using json = nlohmann::json;

// The type test comes first because get<std::string>() throws on a number or a list.
bool isAnswer(const json& j) {
    return j.is_object() || (j.is_string() && j.get<std::string>() == "silent");
}

// The answers of one name in turn; the last one repeats.
class ScriptedAnswers {
  public:
    explicit ScriptedAnswers(std::vector<json> answers) : answers_(std::move(answers)) {}
    std::vector<std::string> operator()(const TestGameServer::Request& request) {
        // With three answers, four requests use indexes 0, 1, 2 and 2, and next_ stops at 3. The
        // list must not be empty, or size() - 1 would wrap; applyServerScript refuses empty lists.
        const json& answer = answers_[std::min(next_, answers_.size() - 1)];
        if (next_ < answers_.size())
            ++next_;
        // The only string that passes isAnswer is "silent"; no frames means no answer.
        if (answer.is_string())
            return {};
        return {TestGameServer::replyTo(request, answer)};
    }

  private:
    std::vector<json> answers_;
    std::size_t next_ = 0;
};
}  // namespace

bool applyServerScript(const json& script, TestGameServer& server, std::string& error) {
    if (!script.is_object()) {
        error = "a script is a JSON object from request name to answer";
        return false;
    }
    std::vector<std::pair<std::string, std::vector<json>>> plan;
    for (const auto& [name, value] : script.items()) {
        std::vector<json> answers;
        if (value.is_array()) {
            for (const auto& a : value)
                answers.push_back(a);
        } else {
            // A bare answer becomes a list of one and so repeats for every request.
            answers.push_back(value);
        }
        if (answers.empty()) {
            error = "the answers of '" + name + "' are an empty list";
            return false;
        }
        for (const auto& a : answers)
            if (!isAnswer(a)) {
                error = "an answer of '" + name + "' is neither an object nor \"silent\"";
                return false;
            }
        plan.emplace_back(name, std::move(answers));
    }
    for (auto& [name, answers] : plan) {
        // Held by shared pointer so that copies of the handler would still advance one common
        // position.
        auto scripted = std::make_shared<ScriptedAnswers>(std::move(answers));
        server.onRequest(name,
                         [scripted](const TestGameServer::Request& r) { return (*scripted)(r); });
    }
    return true;
}

bool loadServerScriptFile(const std::string& path, TestGameServer& server, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text gives a discarded value instead of a throw.
    const json script = json::parse(text.str(), nullptr, false);
    if (script.is_discarded()) {
        error = path + " is not JSON";
        return false;
    }
    return applyServerScript(script, server, error);
}

bool runServerCommand(const std::string& line, TestGameServer& server, std::string& error) {
    // Splits at the first space only, so a pushed frame keeps its own spaces.
    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (word == "ping" && rest.empty()) {
        server.sendPing();
    } else if (word == "push" && !rest.empty()) {
        server.push(rest);
    } else if (word == "drop" && rest.empty()) {
        server.dropAll();
    } else if (word == "close") {
        const auto gap = rest.find(' ');
        const std::string codeText = rest.substr(0, gap);
        int code = 0;
        const auto [end, ec] =
            std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        // from_chars stops at the first non-digit, so "4001x" yields 4001 with end short of the
        // text; the end check refuses it.
        if (ec != std::errc() || end != codeText.data() + codeText.size() || code < 1000 ||
            code > 4999) {
            error = "close needs a close code (1000-4999) and a reason";
            return false;
        }
        server.closeAll(code, gap == std::string::npos ? std::string() : rest.substr(gap + 1));
    } else if (word == "hang" && (rest == "on" || rest == "off")) {
        server.setHung(rest == "on");
    } else if (word == "stop" && rest.empty()) {
        server.stop();
    } else if (word == "start" && rest.empty()) {
        // Asks for the port used before, so clients can come back to the same address.
        if (!server.start(server.port())) {
            error = "cannot listen on port " + std::to_string(server.port()) + " again";
            return false;
        }
    } else {
        error = "unknown command '" + line +
                "' (ping, push FRAME, drop, close CODE REASON, "
                "hang on|off, stop, start)";
        return false;
    }
    return true;
}

}  // namespace qm::testing
