/*
 * Builds language tables for tests, either as a JSON string that may hold damaged bytes or as an
 * English file that is written and then loaded through TextManager.
 */
#include "core/text/text_test_fixture.h"

#include <nlohmann/json.hpp>

namespace qm::testing {

std::string tableJson(const TextRows& rows) {
    // Texts are written as they are, invalid UTF-8 included, as a damaged file would hold them.
    std::string out = "[";
    for (const auto& [key, text] : rows) {
        if (out.size() > 1)
            out += ",";
        std::string quoted = "\"";
        for (char c : text) {
            // Escaping just quotes and backslashes lets other bytes through unchanged; nlohmann's
            // dump throws on invalid UTF-8, so it serves for the key alone.
            if (c == '"' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        out += "{\"key\":" + nlohmann::json(key).dump() + ",\"text\":" + quoted + "\"}";
    }
    return out + "]";
}

void loadEnglishTable(const std::filesystem::path& folder,
                      const std::map<std::string, std::string>& texts) {
    std::filesystem::create_directories(folder / "Languages");
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [key, text] : texts)
        rows.push_back({{"key", key}, {"text", text}});
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadTranslation runs.
    std::ofstream(folder / "Languages" / "English.json", std::ios::binary) << rows.dump();
    TextResources::setFolder(folder);
    TextManager::reset();
    TextManager::loadTranslation(LoadFrom::Local);
}

}  // namespace qm::testing
