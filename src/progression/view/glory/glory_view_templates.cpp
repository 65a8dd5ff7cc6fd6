#include "progression/view/glory/glory_view_templates.h"

#include "core/content/glory_path.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "progression/view/glory/reward_progress_ui.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"
#include "progression/view/reward_view_templates.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "ui/helpers/fixed_scale.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

const Color kStateColours[] = {
    {0.35f, 0.35f, 0.4f, 1.f},   // Locked
    {0.55f, 0.4f, 0.15f, 1.f},   // PremiumLocked
    {0.2f, 0.7f, 0.3f, 1.f},     // ForClaim
    {0.25f, 0.3f, 0.55f, 1.f},   // Claimed
};
const Color kFill{0.95f, 0.75f, 0.25f, 1.f};
const Color kTrackBack{0.12f, 0.11f, 0.16f, 1.f};

// The parts every track node shares; `node` is the node component already on the root.
void trackNodeParts(GameObject& root, RewardProgressUI& node, bool premium) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, premium ? -130.f : 130.f}, {kTrackNodeWidth, kTrackNodeHeight});
    GameObject* states = UiFactory::object("States", &root, {kTrackNodeWidth, kTrackNodeHeight});
    for (const auto& entry : enumEntries<StateGloryReward>()) {
        engine::Image* image = view_parts::picture("State" + std::string(entry.name), states,
                                                   kStateColours[entry.value],
                                                   {kTrackNodeWidth, kTrackNodeHeight}, {0.f, 0.f});
        image->gameObject().setActive(false);
        node._statesObjects.emplace_back(&image->gameObject());
    }
    GameObject* content = UiFactory::object("Content", &root, {kTrackNodeWidth, kTrackNodeHeight});
    node._content = content;
    RewardsLoaderUI* rewards = view_parts::rewardsRow(content, {0.f, 10.f}, true);
    rewards->gameObject().transform().setLocalScale({0.5f, 0.5f, 1.f});
    rewards->gameObject().setActive(false);
    node._reward = rewards;
    node._amountText = view_parts::label("Amount", &root, 28, {120.f, 40.f}, {0.f, -75.f});
    GameObject* glory = UiFactory::object("Glory", &root, {kTrackNodeWidth, 30.f});
    glory->setActive(false);
    node._gloryContainer = glory;
    engine::Button* claim = UiFactory::button("Claim", &root, "Claim");
    UiFactory::place(claim->gameObject(), {0.f, premium ? -125.f : 125.f}, {160.f, 44.f});
    node._claimButton = &claim->gameObject();
    engine::Ref<RewardProgressUI> ref(&node);
    claim->onClick.addListener([ref] {
        if (RewardProgressUI* n = ref.get())
            n->onClickClaim();
    });
    // The whole node is the tap target.
    auto* tap = root.addComponent<engine::Button>();
    tap->onClick.addListener([ref] {
        if (RewardProgressUI* n = ref.get())
            n->onClick();
    });
    root.addComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    node._activeRect = root.addComponent<ActiveInsideRect>();
    node._forClaimFXTemplate = kTrackForClaimFXTemplate;
    node._showVFXOpen = true;
}

void trackNode(GameObject& root) {
    trackNodeParts(root, *root.addComponent<RewardProgressUI>(), false);
}

void trackNodePremium(GameObject& root) {
    trackNodeParts(root, *root.addComponent<RewardProgressUI>(), true);
}

void forClaimFX(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {kTrackNodeWidth + 20.f, kTrackNodeHeight + 20.f});
    root.addComponent<engine::Image>()->setColor({1.f, 0.9f, 0.4f, 0.35f});
}

struct Entry {
    const char* name;
    void (*build)(GameObject&);
};

const Entry kTemplates[] = {
    {kTrackNodeTemplate, trackNode},
    {kTrackNodePremiumTemplate, trackNodePremium},
    {kTrackForClaimFXTemplate, forClaimFX},
};

}  // namespace

void registerGloryViewTemplates() {
    auto& engine = engine::Engine::current();
    for (const Entry& e : kTemplates)
        engine.registerTemplate(e.name, e.build);
}

std::vector<std::string> gloryViewTemplateNames() {
    std::vector<std::string> names;
    for (const Entry& e : kTemplates)
        names.emplace_back(e.name);
    return names;
}

RewardsProgressBarUI* wireRewardTrack(GameObject* parent, Vector2 size,
                                      RewardsProgressBarUI* (*addBar)(GameObject&)) {
    engine::ScrollRect* scroll = UiFactory::scrollView("Track", parent, size);
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->gameObject().getComponent<engine::Image>()->setColor(kTrackBack);
    GameObject* content = scroll->content.get();
    engine::RectTransform& cr = content->ensureRectTransform();
    cr.setAnchorMin({0.f, 0.f});
    cr.setAnchorMax({0.f, 1.f});
    cr.setPivot({0.f, 0.5f});
    cr.setSizeDelta({size.x, 0.f});
    auto* fitter = content->addComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* barObject = content;
    RewardsProgressBarUI* bar = addBar(*barObject);
    bar->_scrollRect = scroll;
    engine::Image* fill = UiFactory::image("Fill", barObject, kFill, {0.f, 24.f});
    engine::RectTransform& fr = fill->rectTransform();
    fr.setAnchorMin({0.f, 0.5f});
    fr.setAnchorMax({1.f, 0.5f});
    fr.setSizeDelta({0.f, 24.f});
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    bar->_background = fill;
    GameObject* rewards = UiFactory::object("Rewards", barObject);
    engine::RectTransform& rr = rewards->ensureRectTransform();
    rr.setAnchorMin({0.f, 0.f});
    rr.setAnchorMax({1.f, 1.f});
    rr.setPivot({0.f, 0.5f});
    rr.setSizeDelta({0.f, 0.f});
    rr.setAnchoredPosition({0.f, 0.f});
    bar->_rewardsContainer = rewards;
    engine::Image* marker = view_parts::picture("Marker", rewards, {1.f, 1.f, 1.f, 1.f},
                                                {60.f, 60.f}, {0.f, 0.f});
    bar->_labelAmount = &marker->gameObject();
    bar->_templateReward = kTrackNodeTemplate;
    bar->_templateRewardPremium = kTrackNodePremiumTemplate;
    return bar;
}

}  // namespace qm
