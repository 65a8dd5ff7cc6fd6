#pragma once
// The enemy champion's defeat, played when the player wins before the victory popup opens:
// "Defeat God Animation" for a mission marked as a god battle, else "Defeat Minion Animation".
// Its animation sends "playSoundEffect", "destroyChampion" (the screen removes the enemy
// champion) and "animationFinished" (the flow opens the result popup). Without its template both
// callbacks run at once, so the battle's end never waits on a missing picture. Main thread only.
#include <functional>
#include <string>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class MultiParticleEffect;

class DefeatEnemyAnimation : public engine::Component, public engine::anim::MessageReceiver {
  public:
    static constexpr const char* GOD_TEMPLATE = "Defeat God Animation";
    static constexpr const char* MINION_TEMPLATE = "Defeat Minion Animation";
    static constexpr double SECONDS = 1.6;

    engine::Ref<MultiParticleEffect> effect;
    engine::Ref<engine::Image> image1;
    engine::Ref<engine::Image> image2;
    std::string soundEffect;
    std::function<void()> destroyChampionCallback;
    std::function<void()> finishCallback;

    static void registerTemplates();
    // Plays the animation of `kind` ("God" or "Minion") under `parent`.
    static void play(const std::string& kind, engine::GameObject& parent,
                     std::function<void()> onFinished, std::function<void()> onDestroyChampion);

    void setCallbacks(std::function<void()> finish, std::function<void()> destroyChampion);
    void playSoundEffect();
    void destroyChampion();
    void animationFinished();
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

}  // namespace qm
