#pragma once
// The one reader of JSON text that comes from outside the process: content lists and archives,
// scenarios, scripts, frames and stored files. Nesting deeper than jsonDepthLimit containers is
// refused while the text is parsed, so no recursive walk of the tree (writing it back, comparing,
// mapping records) ever sees more levels than that.
//
//   nlohmann::json doc = platform::readJson(text);     // throws JsonReadError
//   auto doc = platform::readJsonOrDiscarded(text, &why); // a discarded value, the reason in why
//
// A refusal names the key path of the container that went one level too deep ("[0].a.b[2]:
// nested too deep"); broken text gives the parser's message.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qm::platform {

// Far above what any content list, frame or script of ours nests (about 10), far below what
// the readers' recursion can take on a worker thread's stack.
inline constexpr std::size_t jsonDepthLimit = 128;

class JsonReadError : public std::runtime_error {
  public:
    // `path` holds one segment per level: a key, or "[N]" for an array's element.
    JsonReadError(std::vector<std::string> path, std::string problem);
    // The segments joined as "a.b[2].c"; empty for the whole text.
    std::string path() const;
    const std::vector<std::string>& segments() const { return segments_; }
    const std::string& problem() const { return problem_; }

  private:
    std::vector<std::string> segments_;
    std::string problem_;
};

// The segments joined as a key path, from `from` on.
std::string joinJsonPath(const std::vector<std::string>& segments, std::size_t from = 0);

nlohmann::json readJson(std::string_view text);
nlohmann::ordered_json readOrderedJson(std::string_view text);
// As readJson, but a text that cannot be read gives a discarded value (is_discarded()) and, when
// `why` is given, the error's text.
nlohmann::json readJsonOrDiscarded(std::string_view text, std::string* why = nullptr);
nlohmann::ordered_json readOrderedJsonOrDiscarded(std::string_view text,
                                                  std::string* why = nullptr);

}  // namespace qm::platform
