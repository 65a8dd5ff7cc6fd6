#pragma once
// Record list texts served from a table held in memory (entry name -> JSON text): for tools that
// read a content folder or archive themselves, and for tests.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/content/json_tools.h"

namespace qm {

class JsonTableSource : public JsonEntrySource {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    Table texts;

    JsonTableSource() = default;
    explicit JsonTableSource(Table table) : texts(std::move(table)) {}

    bool isActive() const override { return true; }
    std::optional<std::string> getJsonText(std::string_view name) const override {
        const auto it = texts.find(name);
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    }
};

}  // namespace qm
