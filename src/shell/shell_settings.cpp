/*
 * Turns the compiled-in JSON text into a ShellSettings value. get() parses the text on its first
 * call and keeps the result for the life of the process; parse() does the reading and is open to
 * tests with texts of their own. Required strings go through one helper that throws when a value
 * is missing, and parse() turns the exception into false.
 */
#include "shell/shell_settings.h"

#include <nlohmann/json.hpp>

#include "core/services/logger.h"

namespace qm {
namespace shell_settings_data {
// The extern is needed because a const at namespace scope would otherwise be local to this source
// file and never meet its definition.
extern const std::string_view kText;
}

namespace {
using nlohmann::json;

// Throws when the group is not an object or the key is not a string. An empty string is accepted
// as a value.
std::string text(const json& doc, const char* group, const char* key) {
    const auto g = doc.find(group);
    if (g == doc.end() || !g->is_object())
        throw std::runtime_error(std::string("missing ") + group);
    const auto v = g->find(key);
    if (v == g->end() || !v->is_string())
        throw std::runtime_error(std::string("missing ") + group + "." + key);
    return v->get<std::string>();
}
}  // namespace

bool ShellSettings::parse(std::string_view source, ShellSettings& out) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next check.
    const json doc = json::parse(source, nullptr, false);
    if (!doc.is_object())
        return false;
    try {
        // Everything is gathered in a local and moved to the caller at the very end, so a failure
        // halfway leaves out as it was.
        ShellSettings s;
        // Filled by position: the order must match the members' declaration, dev, test, stage,
        // prod. The same holds for the links below.
        s.remoteConfigEnvironments = {text(doc, "remoteConfigEnvironments", "dev"),
                                      text(doc, "remoteConfigEnvironments", "test"),
                                      text(doc, "remoteConfigEnvironments", "stage"),
                                      text(doc, "remoteConfigEnvironments", "prod")};
        const auto domains = doc.find("testAccountMailDomains");
        if (domains == doc.end() || !domains->is_array())
            return false;
        // Entries that are empty or not strings are skipped without failing the whole; an empty
        // array is accepted as well.
        for (const auto& d : *domains)
            if (d.is_string() && !d.get<std::string>().empty())
                s.testAccountMailDomains.push_back(d.get<std::string>());
        s.links = {text(doc, "links", "privacyPolicy"),   text(doc, "links", "termsOfService"),
                   text(doc, "links", "makerHome"),       text(doc, "links", "partnerHome"),
                   text(doc, "links", "forum"),           text(doc, "links", "help"),
                   text(doc, "links", "bugReport"),
                   text(doc, "links", "importExistingAccountPath"),
                   text(doc, "links", "forumAnnouncements")};
        s.attributionKey = text(doc, "attribution", "developerKey");
        s.storeAppId = text(doc, "attribution", "storeAppId");
        s.analyticsConfigurationProduction = text(doc, "analyticsConfiguration", "production");
        s.analyticsConfigurationOther = text(doc, "analyticsConfiguration", "other");
        out = std::move(s);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

const ShellSettings& ShellSettings::get() {
    // Initialised once, on the first call, so the error line appears at most once.
    static const ShellSettings settings = [] {
        ShellSettings s;
        if (!parse(shell_settings_data::kText, s))
            Logger::error("ShellSettings", "The shell's settings could not be read");
        return s;
    }();
    return settings;
}

}  // namespace qm
