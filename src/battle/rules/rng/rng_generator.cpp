/*
 * Serves ints, doubles and ids by one shared pattern: with the local engine a result is drawn and
 * appended to its list, otherwise the front of the list is taken, and an empty list leads to an
 * error and a local draw. The lists are shared with move results, so loading adopts the caller's
 * vectors and clearing has to spare those a result still holds. The generated counters run in both
 * modes from the last clear or load, and validation uses them to tell missing values from
 * left-over ones. Replay stays aligned only if requests come in the order in which they were
 * recorded.
 */
#include "battle/rules/rng/rng_generator.h"

#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "core/services/uid_generator.h"

namespace qm {

namespace {
std::uint32_t seedOf(std::int64_t battleId) {
    // The low 32 bits taken as a signed seed; the generator takes its bit pattern.
    const auto seed =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(battleId)));
    return static_cast<std::uint32_t>(seed);
}
}  // namespace

RNGGenerator::RNGGenerator(std::int64_t battleId, bool useLocalEngine)
    : random_(seedOf(battleId)),
      useLocalEngine_(useLocalEngine),
      ints_(std::make_shared<std::vector<std::int32_t>>()),
      doubles_(std::make_shared<std::vector<double>>()),
      uuids_(std::make_shared<std::vector<std::string>>()) {}

RNGGenerator::RNGGenerator(const GameInstance& gameInstance, bool useLocalEngine)
    : RNGGenerator(gameInstance.battleId, useLocalEngine) {}

// The shift leaves 31 bits, and the one value 2^31 - 1 is thrown away and drawn again, so a call
// can use more than one engine output.
std::int32_t RNGGenerator::drawInt() {
    constexpr std::uint32_t limit = 0x7FFFFFFFu;  // 2^31 - 1, excluded
    for (;;) {
        const std::uint32_t r = random_() >> 1;
        if (r < limit)
            return static_cast<std::int32_t>(r);
    }
}

// Joins two engine outputs into 53 bits, all a double can hold exactly. The largest result is
// (2^53 - 1) / 2^53, so 1 is never reached. Separate statements fix which output becomes the high
// part.
double RNGGenerator::drawDouble() {
    const std::uint64_t high = random_() >> 5;                            // 27 bits
    const std::uint64_t low = random_() >> 6;                             // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // 2^53
}

std::int32_t RNGGenerator::range(std::int32_t a, std::int32_t b) {
    // Computed in 64 bits because INT32_MIN to INT32_MAX spans 4294967295, too much for 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(b) - a;
    // Decided before the mode is looked at: recording skips these calls, so replay must not take a
    // value for them either.
    if (span <= 1)
        return a;
    if (!useLocalEngine_) {
        if (!ints_->empty()) {
            const std::int32_t v = ints_->front();
            ints_->erase(ints_->begin());
            return v;
        }
        Logger::error(*this, "Didn't have enough ints values to perform synchronized execution!");
    }
    // For range(-3, 4) the span is 7; a draw of 12 leaves remainder 5 and gives 2.
    const auto result = static_cast<std::int32_t>(a + drawInt() % span);
    ++generatedInts_;
    if (useLocalEngine_)
        ints_->push_back(result);
    return result;
}

double RNGGenerator::range(double a, double b) {
    // Written as a negation so that a NaN bound also returns a without drawing.
    if (!(a < b))
        return a;
    if (!useLocalEngine_) {
        if (!doubles_->empty()) {
            const double v = doubles_->front();
            doubles_->erase(doubles_->begin());
            return v;
        }
        Logger::error(*this,
                      "Didn't have enough doubles values to perform synchronized execution!");
    }
    const double result = (b - a) * drawDouble() + a;
    ++generatedDoubles_;
    if (useLocalEngine_)
        doubles_->push_back(result);
    return result;
}

std::string RNGGenerator::getUUID() {
    if (!useLocalEngine_) {
        if (!uuids_->empty()) {
            std::string v = std::move(uuids_->front());
            uuids_->erase(uuids_->begin());
            return v;
        }
        Logger::error(*this, "Didn't have enough server uuids values to assign to new card!");
    }
    std::string id = UIDGenerator::getID();
    ++generatedUUIDs_;
    if (useLocalEngine_)
        uuids_->push_back(id);
    return id;
}

namespace {
// A list a result was given keeps its values: it is replaced. One held only here is emptied in
// place, which spares a move its allocations.
template <class T>
void clearList(std::shared_ptr<std::vector<T>>& list) {
    // A count of 1 means that no move result shares the vector, so emptying it cannot be seen
    // elsewhere.
    if (list && list.use_count() == 1)
        list->clear();
    else
        list = std::make_shared<std::vector<T>>();
}
}  // namespace

void RNGGenerator::clearRngAndUUIDs() {
    clearList(ints_);
    clearList(doubles_);
    clearList(uuids_);
    generatedInts_ = generatedDoubles_ = generatedUUIDs_ = 0;
}

void RNGGenerator::loadRngAndUUIDsFrom(const RngLists& result) {
    // Absent lists are replaced because the other methods dereference these pointers without a
    // null check.
    ints_ = result.rngInt ? result.rngInt : std::make_shared<std::vector<std::int32_t>>();
    doubles_ = result.rngDouble ? result.rngDouble : std::make_shared<std::vector<double>>();
    uuids_ = result.uuids ? result.uuids : std::make_shared<std::vector<std::string>>();
    generatedInts_ = generatedDoubles_ = generatedUUIDs_ = 0;
}

void RNGGenerator::loadRngAndUUIDsTo(RngLists& result) const {
    loadTo(result);
}

// Meant for the end of a replay, as in local mode the recorded values would count as left over.
// The six checks are independent, so one call can report several kinds.
void RNGGenerator::validateNoRNGRemaining() const {
    if (!ints_->empty())
        Logger::error(*this,
                      "Incorrect rngInt count left after processing GameMessageResult. Should be 0 "
                      "but was {0}",
                      getIntsCount());
    if (generatedInts_ > 0)
        Logger::error(
            *this,
            "Incorrect rngInt count, had to generate {0} ints for processing GameMessageResult.",
            generatedInts_);
    if (!doubles_->empty())
        Logger::error(*this,
                      "Incorrect rngDouble count left after processing GameMessageResult. Should "
                      "be 0 but was {0}",
                      getDoublesCount());
    if (generatedDoubles_ > 0)
        Logger::error(*this,
                      "Incorrect rngDouble count, had to generate {0} doubles for processing "
                      "GameMessageResult.",
                      generatedDoubles_);
    if (!uuids_->empty())
        Logger::error(
            *this,
            "Incorrect UUID count left after processing GameMessageResult. Should be 0 but was {0}",
            getUUIDCount());
    if (generatedUUIDs_ > 0)
        Logger::error(
            *this,
            "Incorrect UUID count, had to generate {0} uuids for processing GameMessageResult.",
            generatedUUIDs_);
}

}  // namespace qm
