/*
 * Holds one replaceable service per interface and hands it out to card code. Each getter reads the
 * slot of its type and each setter writes it through install, so a slot is never null. A reference
 * from a getter must not be kept across a later set call, which may destroy the service behind it.
 */
#include "core/content/card_services.h"

#include "core/content/content_text.h"

namespace qm {
namespace {

template <class S>
std::shared_ptr<const S>& slot() {
    // One static per S, built with the default on first use.
    static std::shared_ptr<const S> service = std::make_shared<S>();
    return service;
}

template <class S>
void install(std::shared_ptr<const S> service) {
    slot<S>() = service ? std::move(service) : std::make_shared<S>();
}

}  // namespace

std::string CardTextService::getText(std::string_view key, const std::vector<std::string>& args,
                                     unsigned) const {
    // The default ignores the style flags.
    return ContentText::get(key, args);
}

const CardCollectionService& CardServices::collection() {
    return *slot<CardCollectionService>();
}
const ChampionService& CardServices::champions() {
    return *slot<ChampionService>();
}
const CardSeasonService& CardServices::gloryPath() {
    return *slot<CardSeasonService>();
}
const AscensionService& CardServices::ascension() {
    return *slot<AscensionService>();
}
const CardTextService& CardServices::text() {
    return *slot<CardTextService>();
}

void CardServices::setCollection(std::shared_ptr<const CardCollectionService> s) {
    install(std::move(s));
}
void CardServices::setChampions(std::shared_ptr<const ChampionService> s) {
    install(std::move(s));
}
void CardServices::setGloryPath(std::shared_ptr<const CardSeasonService> s) {
    install(std::move(s));
}
void CardServices::setAscension(std::shared_ptr<const AscensionService> s) {
    install(std::move(s));
}
void CardServices::setText(std::shared_ptr<const CardTextService> s) {
    install(std::move(s));
}

void CardServices::restoreDefaults() {
    // The type must be spelled out, since S cannot be deduced from nullptr.
    install<CardCollectionService>(nullptr);
    install<ChampionService>(nullptr);
    install<CardSeasonService>(nullptr);
    install<AscensionService>(nullptr);
    install<CardTextService>(nullptr);
}

}  // namespace qm
