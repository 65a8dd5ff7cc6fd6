/*
 * Forwards id requests and keyword scans to two function objects held at file level, falling back
 * to UIDGenerator and Keyword while they are empty. The setters act on the whole process, so an
 * installed function stays until it is replaced or reset.
 */
#include "battle/rules/state/battle_hooks.h"

#include "core/services/uid_generator.h"
#include "core/text/keyword.h"

namespace qm {
namespace {

BattleHooks::IdSource idSource;
BattleHooks::KeywordScan keywordScan;

}  // namespace

std::string BattleHooks::nextInstanceId() {
    if (idSource)
        return idSource();
    return UIDGenerator::getID();
}

void BattleHooks::addKeywords(std::vector<std::string>& keywords, std::string_view text) {
    if (keywordScan) {
        keywordScan(keywords, text);
        return;
    }
    Keyword::addKeywords(keywords, text);
}

void BattleHooks::setIdSource(IdSource source) {
    idSource = std::move(source);
}
void BattleHooks::setKeywordScan(KeywordScan scan) {
    keywordScan = std::move(scan);
}

void BattleHooks::resetForTests() {
    UIDGenerator::reset();
    idSource = nullptr;
    keywordScan = nullptr;
}

}  // namespace qm
