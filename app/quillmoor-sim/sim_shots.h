#pragma once
// Pictures of the battle screen while the simulator plays it: at the battle's start, at the
// start of chosen turns and at its end with the result popup over the board (victory when side a
// won), each frame as a PNG and the engine's tree dump beside it.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim_battle.h"

namespace qm::engine {
class AssetCatalog;
}

namespace qm::sim {

// A moment a shot is taken at: the start (turn 0), the start of turn N or the result (RESULT).
struct ShotMoment {
    static constexpr int RESULT = std::numeric_limits<int>::max();
    int turn = 0;
    std::string name;  // "start", "turn-N" or "result"
};

// "start,turn:3,result" as moments; nullopt with `error` set on anything else.
std::optional<std::vector<ShotMoment>> parseShots(const std::string& list, std::string& error);
// "1280x720"; false on anything else.
bool parseScreenSize(const std::string& text, int& width, int& height);

struct ShotPlan {
    std::filesystem::path dir;
    std::vector<ShotMoment> moments;
    int width = 1920;
    int height = 1080;
};

// The battle screen of battleScreen() with the sample asset set and the card art loaded, so that
// its frames look as the client's do, and the plan's shots taken as the battle reaches them.
// One per run: it holds the asset catalogue while it lives.
class ScreenShots {
  public:
    explicit ScreenShots(ShotPlan plan);
    ~ScreenShots();
    ScreenShots(const ScreenShots&) = delete;
    ScreenShots& operator=(const ScreenShots&) = delete;

    // The screen of the battle of `seed`; its files are named after the moment, with the seed
    // in front when `withSeed`.
    SimBattle::Screen screen(std::uint64_t seed, bool withSeed);
    // The files written so far and the problems met ("seed 3: no shot turn-40: ...").
    const std::vector<std::filesystem::path>& written() const { return written_; }
    std::vector<std::string> takeProblems();
    // Notes the moments the battle of `seed` ended before.
    void battleEnded(std::uint64_t seed);

  private:
    void take(SimBattle& battle, std::uint64_t seed, bool withSeed);
    // The result popup over the finished battle, shot after a few frames.
    void takeResult(SimBattle& battle, const std::string& name);
    // DIR/NAME.png and DIR/NAME.txt of the frame as it stands.
    void shoot(const std::string& name);

    ShotPlan plan_;
    std::unique_ptr<engine::AssetCatalog> catalog_;
    std::vector<std::filesystem::path> written_;
    std::vector<std::string> problems_;
    std::size_t next_ = 0;
};

// The folder of the sample asset set (QM_ASSETS_DIR when set).
std::filesystem::path sampleAssetsFolder();

}  // namespace qm::sim
