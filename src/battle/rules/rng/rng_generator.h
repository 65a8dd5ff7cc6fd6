#pragma once
// The one source of chance of a battle and of the ids of cards created during it. Local mode
// draws and records every result; server mode replays the results the server sent for the move,
// in order, and draws locally (saying so) only when a list runs short.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qm {

class GameInstance;

// The recorded or received results of one move, as the move result carries them.
struct RngLists {
    std::shared_ptr<std::vector<std::int32_t>> rngInt;
    std::shared_ptr<std::vector<double>> rngDouble;
    std::shared_ptr<std::vector<std::string>> uuids;
};

class RNGGenerator {
  public:
    // Seeded with the low 32 bits of the battle id, as a signed seed.
    RNGGenerator(const GameInstance& gameInstance, bool useLocalEngine);
    RNGGenerator(std::int64_t battleId, bool useLocalEngine);

    // [a, b); a when a >= b or b == a + 1, without drawing or recording.
    std::int32_t range(std::int32_t a, std::int32_t b);
    // [a, b); a when a >= b, without drawing or recording.
    double range(double a, double b);
    std::string getUUID();

    // None for an empty list; one element is returned without drawing.
    template <class T>
    const T* randomItem(const std::vector<T>* list) {
        if (list == nullptr || list->empty())
            return nullptr;
        return &(
            *list)[static_cast<std::size_t>(range(0, static_cast<std::int32_t>(list->size())))];
    }

    void clearRngAndUUIDs();
    // Takes the lists themselves (an absent one becomes a new empty list): the replay consumes
    // them.
    void loadRngAndUUIDsFrom(const RngLists& result);
    void loadRngAndUUIDsTo(RngLists& result) const;
    template <class Result>
    void loadFrom(const Result& result) {
        loadRngAndUUIDsFrom(RngLists{result.rngInt, result.rngDouble, result.uuids});
    }
    template <class Result>
    void loadTo(Result& result) const {
        result.rngInt = ints_;
        result.rngDouble = doubles_;
        result.uuids = uuids_;
    }
    void validateNoRNGRemaining() const;

    int getIntsCount() const { return static_cast<int>(ints_->size()); }
    int getDoublesCount() const { return static_cast<int>(doubles_->size()); }
    int getUUIDCount() const { return static_cast<int>(uuids_->size()); }
    int getGeneratedIntsCount() const { return generatedInts_; }
    int getGeneratedDoublesCount() const { return generatedDoubles_; }
    int getGeneratedUUIDCount() const { return generatedUUIDs_; }
    bool useLocalEngine() const { return useLocalEngine_; }
    const std::vector<std::int32_t>& ints() const { return *ints_; }
    const std::vector<double>& doubles() const { return *doubles_; }
    const std::vector<std::string>& uuids() const { return *uuids_; }

  private:
    // 0 <= r < 2^31 - 1.
    std::int32_t drawInt();
    // 0 <= r < 1.
    double drawDouble();

    std::mt19937 random_;
    bool useLocalEngine_;
    std::shared_ptr<std::vector<std::int32_t>> ints_;
    std::shared_ptr<std::vector<double>> doubles_;
    std::shared_ptr<std::vector<std::string>> uuids_;
    std::int32_t generatedInts_ = 0;
    std::int32_t generatedDoubles_ = 0;
    std::int32_t generatedUUIDs_ = 0;
};

}  // namespace qm
