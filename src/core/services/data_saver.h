#pragma once
// Whole records kept as small JSON files in the data folder: a name N is the file data/N.txt.
// Files hold indented JSON in ASCII (other characters become "?"). A name is a file name, never
// a path: one with a separator or ".." is refused with an error line. Messages go straight to
// the engine's log console. Main thread only.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/content/record_json.h"

namespace qm {

class DataSaver {
  public:
    // T is a record of the record mapping (a fields() list).
    template <class T>
    static void saveData(const T& dataToSave, std::string_view dataFileName) {
        if (!acceptName(dataFileName))
            return;
        std::string text;
        try {
            text = toAsciiText(toJson(dataToSave));
        } catch (const std::exception& e) {
            reportWriteFailure(dataFileName, e.what());
            return;
        }
        saveText(text, dataFileName);
    }

    template <class T>
    static std::optional<T> loadData(std::string_view dataFileName) {
        auto text = loadText(dataFileName);
        if (!text)
            return std::nullopt;
        try {
            return fromJsonText<T>(*text);
        } catch (const std::exception& e) {
            reportReadFailure(dataFileName, e.what());
            return std::nullopt;
        }
    }

    static bool deleteData(std::string_view dataFileName);

    // The text layer under the records: ASCII JSON text in, ASCII text out.
    static void saveText(std::string_view text, std::string_view dataFileName);
    static std::optional<std::string> loadText(std::string_view dataFileName);
    // Indented JSON with every character outside ASCII replaced by "?".
    static std::string toAsciiText(const nlohmann::json& value);
    // Whether a name can be used: not empty, no "/" or "\", no "..", no control character.
    static bool isSafeName(std::string_view dataFileName);

  private:
    static bool acceptName(std::string_view dataFileName);
    static void reportWriteFailure(std::string_view dataFileName, std::string_view message);
    static void reportReadFailure(std::string_view dataFileName, std::string_view message);
};

}  // namespace qm
