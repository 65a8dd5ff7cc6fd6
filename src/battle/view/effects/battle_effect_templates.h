#pragma once
// The effect templates the client carries in code: placeholders for every effect name the battle
// and the sample content play (resizes, dissolves by realm, the generic widget flashes, status
// effects, projectiles and the sample abilities' effects), each a short burst of particles with
// its lifetime and pause, registered under its asset key ("battlevfx_" + lower-cased name).
#include <string>
#include <vector>

namespace qm {

namespace engine {
class Engine;
}

struct BattleEffectTemplateSpec {
    std::string name;
    float lifetime = 0.6f;
    float pause = 0.f;
    bool persistent = false;
    bool projectile = false;
    bool onlyPauseForLast = false;
    bool rotateForEnemy = false;
    bool realmRecolor = false;
    float randomDelayMax = 0.f;
    // A reach attack's effect: its parts for the main, left and right targets are the name
    // followed by "_Main", "_Left" and "_Right".
    bool reach = false;
};

// The placeholder list, in registration order.
const std::vector<BattleEffectTemplateSpec>& battleEffectTemplateSpecs();
// Registers every placeholder not registered yet.
void registerBattleEffectTemplates(engine::Engine& engine);

}  // namespace qm
