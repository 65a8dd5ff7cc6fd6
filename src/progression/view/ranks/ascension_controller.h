#pragma once
// The ascension panel: a champion's progress to the next level as a percentage bar, up to five
// orbs for the place inside a tier of five levels, one of five tier images and an ascend
// button with a pulsing glow. Its content (ChampAscencionRef) comes from the template
// "AscensionControllerContent", made under the panel when the panel is created.
//
// Orbs: level mod 5 with 0 as 5 up to level 20, five above. Tiers: 1-5, 6-10, 11-15, 16-20 give
// tiers 1 to 4; any other level tier 5 when it is the final level, else the images stay as they
// are. The final level hides bar and orbs. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/color.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class ChampionAscension;
class Highlight;
class UserChampion;

class AscensionOrb : public engine::Component {
  public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Image> orbImage;

    void setVisible(bool value);
    bool isVisible() const;
};

class ChampAscencionRef : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Slider> progressBar;  // 0..100
    engine::Ref<engine::Text> progressText;
    engine::Ref<Highlight> glow;
    engine::Ref<engine::GameObject> ascensionButton;
    engine::Ref<engine::GameObject> orbsParent;
    engine::Ref<engine::GameObject> barProgressionEffect;
    std::vector<engine::Ref<AscensionOrb>> orbs;
    std::vector<engine::Ref<engine::Image>> rankImages;
    std::function<void()> ascendCallback;

    void setupOrbs(int amount);
    // Image i shown only when i + 1 is `rank`.
    void setupRank(int rank);
    void setBarVisible(bool visible);
    void setAscensionAvailable(bool available);
    void onClickAscend();
    void copy(const ChampAscencionRef& other);
};

class AscensionController : public engine::Component {
  public:
    static constexpr const char* CONTENT_TEMPLATE = "AscensionControllerContent";
    static constexpr int kTierLevels = 5;
    static constexpr int kTiers = 5;
    static constexpr int kTieredLevels = 20;
    static constexpr double kPopSeconds = 0.3;

    engine::Ref<engine::GameObject> LoadingIcon;
    engine::Ref<ChampAscencionRef> refs;
    std::shared_ptr<UserChampion> userChampion;
    std::shared_ptr<UserChampion> newUserChampion;
    std::shared_ptr<ChampionAscension> currentLevelAscension;
    std::shared_ptr<ChampionAscension> nextLevelAscension;
    bool isVictoryPopUp = false;
    bool keepInteractionEnabled = false;
    int originalLevel = 0;
    bool isGod = false;
    bool canEditDeck = true;
    std::function<void()> experienceAnimationFinishedCallback;
    std::function<void(const UserChampion&)> onAscendCallback;
    float achieved = 0.f;
    engine::Vector3 startScale{1.f, 1.f, 1.f};
    engine::Vector3 targetScale{2.f, 2.f, 1.f};
    engine::Color startColor = engine::Color::white();
    engine::Color targetColor = engine::Color::white();

    void awake() override { createRefs(); }

    void createRefs();
    void resetChampionView(std::shared_ptr<UserChampion> champion, bool editDeck,
                           std::function<void(const UserChampion&)> ascendCallback);
    void SetupChampionView(std::shared_ptr<UserChampion> champion, bool afterAscension);
    void setExperience(bool isAnimation);
    void setupOrbs();
    void setupRank();
    static std::shared_ptr<ChampionAscension> GetHighestCategoryRank();
    std::shared_ptr<UserChampion> getChampion() const { return userChampion; }
    void copy(const AscensionController& other);
    void animateExperience(std::shared_ptr<UserChampion> newer, std::function<void()> callback);
    void experienceUpdate(float xp);
    void finishedAnimatingExp();
    void popupExperienceText();
    void popupExpTextUpdate(float progress);
    void finishedPoppingUpExpText();
    void onClickAscend();
    void ascensionContinue(std::shared_ptr<UserChampion> newer);
    bool isAscensionReady() const { return true; }

    // The orbs shown and the tier for a level; a tier of 0 leaves the images as they are.
    static int orbsFor(int level);
    static int tierFor(int level, bool finalLevel);
};

}  // namespace qm
