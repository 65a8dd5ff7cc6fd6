#include "battle/rules/state/battle_hooks.h"

#include <atomic>
#include <cstdint>

namespace qm {
namespace {

std::atomic<std::int64_t> lastId{0};
BattleHooks::IdSource idSource;
BattleHooks::KeywordScan keywordScan;

}  // namespace

std::string BattleHooks::nextInstanceId() {
    if (idSource) return idSource();
    return std::to_string(++lastId);
}

void BattleHooks::addKeywords(std::vector<std::string>& keywords, std::string_view text) {
    if (keywordScan) keywordScan(keywords, text);
}

void BattleHooks::setIdSource(IdSource source) { idSource = std::move(source); }
void BattleHooks::setKeywordScan(KeywordScan scan) { keywordScan = std::move(scan); }

void BattleHooks::resetForTests() {
    lastId = 0;
    idSource = nullptr;
    keywordScan = nullptr;
}

}  // namespace qm
