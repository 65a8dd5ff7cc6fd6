#pragma once
// A self-contained detail box: a vertical stack of text rows made from row templates, with
// small stat, realm and rank pictures drawn inline where the text names them ("Power" becomes
// "{at} Power", and in the row the token gives way to seven blanks with the "atk" picture
// drawn where the text before it ends). Matching is exact and case-sensitive. A text with
// pictures is laid out with the regular row's settings and split into one row per laid-out
// line. The box fades in and out as a whole; which screen hosts it is the host's choice.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/icon_text.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class Ability;
class AbilityInstance;
class CanvasGroupFader;

class PopInfoHelp : public engine::Component {
  public:
    static constexpr float LARGE_TEXT_SCALE = 1.3f;
    static constexpr float FADE_OUT_TIME = 0.1f;
    // Blanks that stand in a row where a picture is drawn.
    static constexpr std::string_view PICTURE_SPACE = "       ";

    PopInfoHelp() = default;
    PopInfoHelp(const PopInfoHelp&) = default;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> regularText;
    engine::Ref<engine::GameObject> boldText;
    engine::Ref<engine::GameObject> decorationTemplate;
    engine::Ref<engine::GameObject> splitRowTemplate;
    bool isShowingOrHiding = false;
    std::vector<engine::Ref<engine::GameObject>> visibleObjects;
    // Shared by all boxes, filled on the first clean (the inline-icon tables of the texts).
    static inline IconTable textToImageKeys;
    static inline IconTable imageKeysToImages;

    void initializeAndClean();
    engine::Text* addText(const std::string* message, engine::GameObject* rowTemplate,
                          bool largeSize, bool goldTint, bool checkForImages,
                          engine::GameObject* parent = nullptr,
                          bool forceContainsImages = false);
    void addAbilityTexts(Ability& ability);
    void addAbilityTexts(const AbilityInstance& abilityInstance);
    void addAbilityNameText(const Ability& ability, bool goldTint);
    void addSplitRow(const std::vector<std::string>& leftTexts,
                     const std::vector<std::string>& rightTexts);
    engine::Image* drawImageFromSprite(const std::shared_ptr<engine::Sprite>& sprite, float x,
                                       engine::GameObject& row);

    void fadeIn(float duration);
    void fadeOut();
    void showInvisible();
    void show();
    void setAlpha(float value);
    void finishedShowing();
    void finishedHiding();

  private:
    engine::Text* addPlainRow(const std::string& message, engine::GameObject& rowTemplate,
                              bool largeSize, bool goldTint, engine::GameObject* parent);
    void addRowsWithImages(const std::string& message, engine::GameObject& rowTemplate,
                           bool largeSize, bool goldTint, engine::GameObject* parent);
    // The fades run on a CanvasGroupFader over `canvasGroup`, added on first need.
    CanvasGroupFader* fader();
};

}  // namespace qm
