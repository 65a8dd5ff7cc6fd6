/*
 * Builds the text lines of the tips list and the popup that shows them. The template builder makes
 * the widgets and hands the component its scroll content and a hidden line prototype; start() then
 * turns each string of lines() into a copy of that prototype. Both references must be set before
 * start() runs, as addLine() reads them. lines() is static and needs no popup, so the same list
 * can be had without one.
 */
#include "devtools/tools/game_tips_tester.h"

#include "core/content/json_tools.h"
#include "core/services/general_utility.h"
#include "core/text/text_icons_parser.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "shell/popup_templates.h"
#include "tutorial/game_tip.h"
#include "ui/click_buttons.h"

namespace qm {

// Each tip adds three entries after the first separator, so two tips give 1 + 2 * 3 = 7. Null
// entries of the list are skipped.
std::vector<std::string> GameTipsTester::lines() {
    std::vector<std::string> out{std::string(SEPARATOR)};
    const auto tips = JsonTools::getList<GameTip>(true);
    // Without a list the result is the same as for an empty one: the single opening separator.
    if (!tips)
        return out;
    for (const auto& tip : *tips) {
        if (!tip)
            continue;
        out.push_back("\"" + tip->idString + "\":");
        // An empty text is pushed as well, which keeps the three entries per tip.
        out.push_back(
            TextIconsParser::parseTextIcons(tip->description(), true, TypeString::All, false));
        out.emplace_back(SEPARATOR);
    }
    return out;
}

void GameTipsTester::start() {
    for (const auto& line : lines())
        addLine(line);
}

void GameTipsTester::addLine(const std::string& text) {
    // The copy goes under the scroll content, where the layout group stacks the lines in call
    // order.
    auto* label = GeneralUtility::instantiateAndGet<engine::Text>(textTemplate.get(),
                                                                  scrollContent.get(), false);
    if (!label)
        return;
    label->setText(text);
    // The prototype is inactive, so the copy is switched on explicitly.
    label->gameObject().setActive(true);
}

namespace {

using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

constexpr Vector2 kPanelSize{1400.f, 920.f};
constexpr Vector2 kListSize{1320.f, 780.f};
constexpr Vector2 kLineSize{1280.f, 40.f};

// The tips tester: a title, the scrolling list of lines, a close cross.
void gameTipsTester(GameObject& root) {
    using namespace popup_parts;
    screenRoot(root, true);
    auto* tester = root.addComponent<GameTipsTester>();
    GameObject* body = panel(root, kPanelSize);
    label("Title", body, "Game tips", 40, {1200.f, 60.f}, {0.f, kPanelSize.y / 2 - 45.f});
    engine::Button* close =
        button("Close", body, "X", {0.75f, 0.25f, 0.2f, 1.f},
               {kPanelSize.x / 2 - 45.f, kPanelSize.y / 2 - 45.f}, {56.f, 56.f});
    close->gameObject().addComponent<CloseButton>()->_menuController = &root;
    engine::ScrollRect* list = UiFactory::scrollView("List", body, kListSize);
    // 780 high around -40, the list spans 350 down to -430: below the title, whose lower edge is
    // at 385, and inside the panel's -460.
    UiFactory::place(list->gameObject(), {0.f, -40.f}, kListSize);
    list->gameObject().getComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.25f});
    list->viewport->getComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    GameObject* content = list->content.get();
    auto* group = content->addComponent<engine::VerticalLayoutGroup>();
    group->spacing = 4.f;
    group->padding = {.left = 20.f, .right = 20.f, .top = 10.f, .bottom = 10.f};
    // With control and expansion off, each line keeps kLineSize. Its width of 1280 plus the
    // paddings of 20 + 20 fills the list's 1320 exactly.
    group->childControlHeight = false;
    group->childControlWidth = false;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    group->childAlignment = engine::TextAnchor::UpperLeft;
    // The content grows with its lines; this height is what gives the list something to scroll.
    content->addComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    tester->scrollContent = content;
    // The line prototype sits outside the list, so the layout never counts it.
    engine::Text* line = UiFactory::text("Line", &root, "", 26, kLineSize);
    line->setAlignment(engine::TextAnchor::MiddleLeft);
    line->setColor(engine::Color::white());
    line->setHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    line->gameObject().setActive(false);
    tester->textTemplate = &line->gameObject();
}

const TemplateBuilder kTemplates[] = {
    {GameTipsTester::TEMPLATE.data(), gameTipsTester},
};

}  // namespace

void registerDevtoolsTemplates() {
    registerTemplates(kTemplates);
}

std::vector<std::string> devtoolsTemplateNames() {
    return templateNames(kTemplates);
}

}  // namespace qm
