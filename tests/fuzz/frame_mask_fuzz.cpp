// Frames and the masker: whatever a frame holds, no value of a secret key survives the masker
// (both its forms) or the logger, which masks every line. The input is taken apart as a frame
// ("json#BODY_SEPARATOR#body"); in each JSON part, and in JSON texts nested in its strings at
// any depth, every string or number under a secret key becomes a canary (a value nothing else in
// the frame holds). The frame is then masked and logged, whole and cut short (a broken frame), and
// no canary that the fed text holds whole may appear in what came out.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/services/logger.h"
#include "core/services/secret_masker.h"
#include "engine/log_console.h"
#include "fuzz/fuzz_support.h"
#include "platform/json_reader.h"

namespace qm {
namespace {

using nlohmann::json;

// Between a frame's JSON and its body (the connector's separator).
constexpr std::string_view kBodySeparator = "#BODY_SEPARATOR#";

std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The keys the masker hides: names holding, case ignored, one of these words, and the ids of
// accounts elsewhere. A name that itself holds a quote or a backslash is no name a peer sends,
// and the scan does not promise to find its end.
bool isSecretKey(std::string_view key) {
    if (key.find_first_of("\"\\") != std::string_view::npos)
        return false;
    static constexpr std::string_view words[] = {"password", "secret", "token", "uid"};
    static constexpr std::string_view accounts[] = {"facebookid", "googleid", "appleid",
                                                    "gamecenterid"};
    const std::string lower = lowered(key);
    return std::any_of(std::begin(words), std::end(words),
                       [&](std::string_view w) { return lower.find(w) != std::string::npos; }) ||
           std::any_of(std::begin(accounts), std::end(accounts),
                       [&](std::string_view a) { return lower.ends_with(a); });
}

std::string dumped(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

class Canaries {
  public:
    explicit Canaries(std::string_view frame) : frame_(frame) {}

    // Puts canaries under every secret key of `j`, and into JSON texts held in its strings.
    void plant(json& j, int depth = 0) {
        if (depth > 8)
            return;
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (isSecretKey(it.key()) && (it->is_string() || it->is_number()))
                    *it = next(it->is_number());
                else
                    plant(*it, depth + 1);
            }
        } else if (j.is_array()) {
            for (auto& item : j)
                plant(item, depth + 1);
        } else if (j.is_string()) {
            json nested = qm::platform::readJsonOrDiscarded(j.get_ref<const std::string&>());
            if (!nested.is_discarded() && nested.is_structured()) {
                const std::size_t before = planted_.size();
                plant(nested, depth + 1);
                if (planted_.size() != before)
                    j = dumped(nested);
            }
        }
    }

    const std::vector<std::string>& planted() const { return planted_; }

  private:
    json next(bool number) {
        // A value the frame does not already hold, so finding it in the log means a leak.
        for (;;) {
            const std::uint64_t n = 7'305'000'000'013ull + 1'000'003ull * serial_++;
            std::string text = number ? std::to_string(n) : "QmCanary" + std::to_string(n) + "Zz";
            if (frame_.find(text) != std::string_view::npos)
                continue;
            planted_.push_back(text);
            return number ? json(n) : json(text);
        }
    }

    std::string_view frame_;
    std::vector<std::string> planted_;
    std::uint64_t serial_ = 0;
};

std::vector<std::string> capturedLines(const std::string& frame) {
    std::vector<std::string> lines;
    std::mutex mutex;
    auto previous = engine::setLogSink([&](engine::LogSeverity, std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    });
    // The masker's two forms as such, then the logger's lines at two levels.
    lines.push_back(maskSecrets(frame));
    lines.push_back(cutAtFirstSecret(frame));
    Logger::info("Fuzz", "recv << '{0}'", frame);
    Logger::error("Fuzz", "Dropping a frame that is not JSON: '{0}'", frame);
    engine::setLogSink(std::move(previous));
    return lines;
}

void check(const std::string& fed, const std::vector<std::string>& canaries) {
    std::vector<std::string_view> present;
    for (const auto& c : canaries)
        if (fed.find(c) != std::string::npos)
            present.push_back(c);
    if (present.empty())
        return;
    for (const auto& line : capturedLines(fed))
        for (const auto c : present)
            if (line.find(c) != std::string::npos)
                fuzz::fail("a secret value reached the log", "frame: " + fed + "\nline: " + line);
}

}  // namespace
}  // namespace qm

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qm;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The raw input must never crash a reader either.
    (void)capturedLines(input);

    Canaries canaries(input);
    std::string frame;
    std::size_t from = 0;
    for (bool first = true;; first = false) {
        const std::size_t at = input.find(kBodySeparator, from);
        const std::string part =
            input.substr(from, at == std::string::npos ? std::string::npos : at - from);
        json j = qm::platform::readJsonOrDiscarded(part);  // as the client reads frames
        if (!first)
            frame += kBodySeparator;
        if (j.is_discarded()) {
            frame += part;
        } else {
            canaries.plant(j);
            frame += dumped(j);
        }
        if (at == std::string::npos)
            break;
        from = at + kBodySeparator.size();
    }
    if (canaries.planted().empty())
        return 0;
    check(frame, canaries.planted());
    // The same frame cut short, at a place the input picks: a broken frame masks alike.
    const std::size_t cut = (size ? data[size - 1] * 7919u : 0u) % (frame.size() + 1);
    check(frame.substr(0, cut), canaries.planted());
    return 0;
}
