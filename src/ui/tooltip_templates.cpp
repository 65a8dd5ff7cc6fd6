#include "ui/tooltip_templates.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/card_detail_box_split_row.h"
#include "ui/icon_text.h"
#include "ui/tool_tip_title.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;

constexpr Color kPanel{0.12f, 0.11f, 0.16f, 0.94f};
constexpr Color kKeywordPanel{0.22f, 0.16f, 0.08f, 0.94f};
constexpr Color kLabel{0.96f, 0.94f, 0.88f, 1.f};
constexpr float kPanelTextWidth = 360.f;
constexpr float kPanelPadding = 12.f;
constexpr float kTitleHeight = 30.f;

// A box as wide as its text (at most kPanelTextWidth) and as high as its lines, with the
// background filling it behind the text.
template <class Panel>
Panel* buildPanel(GameObject& root, Color background, int fontSize) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {kPanelTextWidth + 2.f * kPanelPadding, 60.f});
    auto* panel = root.addComponent<Panel>();
    engine::Image* box = UiFactory::image("Background", &root, background);
    UiFactory::stretch(box->gameObject());
    box->gameObject().addComponent<engine::LayoutElement>()->ignoreLayout = true;
    engine::Text* text = UiFactory::text("Text", &root, "", fontSize, {kPanelTextWidth, 30.f});
    text->setColor(kLabel);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->gameObject().addComponent<engine::LayoutElement>()->preferredWidthValue = kPanelTextWidth;
    auto* group = root.addComponent<engine::HorizontalLayoutGroup>();
    group->padding = {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding};
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* fitter = root.addComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    panel->_text = text;
    panel->_background = box;
    panel->_layoutGroup = group;
    return panel;
}

engine::Text* rowTemplate(const char* name, GameObject& parent, int fontSize,
                          engine::FontStyle style, float width) {
    engine::Text* text = UiFactory::text(name, &parent, "", fontSize, {width, 1.2f * fontSize});
    text->setFontStyle(style);
    text->setColor(kLabel);
    text->setSupportRichText(false);
    text->gameObject().setActive(false);
    return text;
}

void buildIconTextFactory(GameObject& root) {
    root.ensureRectTransform();
    auto* factory = root.addComponent<IconTextFactory>();
    factory->rectTransform = &root;
    factory->regularText = rowTemplate("RegularText", root, 56, engine::FontStyle::Normal, 980.f);
    factory->boldText = rowTemplate("BoldText", root, 56, engine::FontStyle::Bold, 980.f);
    factory->italicText = rowTemplate("ItalicText", root, 56, engine::FontStyle::Italic, 980.f);
    engine::Image* icon = UiFactory::image("Icon", &root, Color::white(), {57.f, 57.f});
    // An icon starts where its token started: its pivot is its left edge.
    icon->rectTransform().setPivot({0.f, 0.5f});
    icon->gameObject().setActive(false);
    factory->icon = icon;
}

constexpr float kTitleWidth = 600.f;

void buildTitle(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {kTitleWidth + 40.f, 200.f});
    engine::Image* box = UiFactory::image("Background", &root, kPanel);
    UiFactory::stretch(box->gameObject());
    box->gameObject().addComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* group = root.addComponent<engine::VerticalLayoutGroup>();
    group->padding = {20.f, 20.f, 20.f, 20.f};
    group->childControlWidth = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* fitter = root.addComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* title = root.addComponent<ToolTipTitle>();
    title->rt = &root;
    title->canvasGroup = root.addComponent<engine::CanvasGroup>();
    // The templates sit outside the layout, inactive.
    GameObject* templates = UiFactory::object("Templates", &root, {kTitleWidth, 10.f});
    templates->addComponent<engine::LayoutElement>()->ignoreLayout = true;
    title->regularText = rowTemplate("RegularText", *templates, 30, engine::FontStyle::Normal, kTitleWidth);
    title->boldText = rowTemplate("BoldText", *templates, 30, engine::FontStyle::Bold, kTitleWidth);
    title->italicText = rowTemplate("ItalicText", *templates, 30, engine::FontStyle::Italic, kTitleWidth);
    for (engine::Text* t : {title->regularText.get(), title->boldText.get(), title->italicText.get()})
        t->setHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    engine::Image* decoration = UiFactory::image("Decoration", templates, Color::white(), {40.f, 40.f});
    decoration->gameObject().setActive(false);
    title->decorationTemplate = decoration;

    GameObject* split = UiFactory::object("SplitRow", templates, {kTitleWidth, 40.f});
    auto* row = split->addComponent<CardDetailBoxSplitRow>();
    auto* columns = split->addComponent<engine::HorizontalLayoutGroup>();
    columns->childForceExpandWidth = false;
    columns->childControlWidth = false;
    split->addComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (const char* side : {"Left", "Right"}) {
        GameObject* column = UiFactory::object(side, split, {kTitleWidth / 2.f, 40.f});
        auto* lines = column->addComponent<engine::VerticalLayoutGroup>();
        lines->childControlWidth = false;
        lines->childForceExpandHeight = false;
        column->addComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        (std::string(side) == "Left" ? row->leftColumn : row->rightColumn) = column;
    }
    split->setActive(false);
    title->splitRowTemplate = row;
}

}  // namespace

void registerTooltipTemplates() {
    auto& engine = engine::Engine::current();
    engine.registerTemplate(std::string(ToolTipCoreManager::kTemplate),
                            [](GameObject& g) { buildPanel<TooltipCoreUI>(g, kPanel, 22); });
    engine.registerTemplate(std::string(ToolTipCoreManager::kKeyTemplate), [](GameObject& g) {
        auto* panel = buildPanel<TooltipCoreTitleUI>(g, kKeywordPanel, 20);
        // The title line sits in the room the padding leaves above the text.
        engine::Text* title = UiFactory::text("Title", &g, "", 22, {kPanelTextWidth, kTitleHeight});
        title->setColor(kLabel);
        title->setAlignment(engine::TextAnchor::MiddleCenter);
        title->gameObject().addComponent<engine::LayoutElement>()->ignoreLayout = true;
        engine::RectTransform* rect = title->gameObject().rectTransform();
        rect->setAnchorMin({0.f, 1.f});
        rect->setAnchorMax({1.f, 1.f});
        rect->setPivot({0.5f, 1.f});
        rect->setAnchoredPosition({0.f, -kPanelPadding / 2.f});
        rect->setSizeDelta({-2.f * kPanelPadding, kTitleHeight});
        panel->_layoutGroup->padding.top += kTitleHeight;
        panel->_title = title;
    });
    engine.registerTemplate("IconTextFactory", buildIconTextFactory);
    engine.registerTemplate("ToolTipTitle", buildTitle);
}

std::vector<std::string> cardDetailSpriteNames() {
    std::vector<std::string> names;
    for (const auto& [token, sprite] : defaultImageKeysToImages()) {
        // The blood entry ends with a blank and matches no token a row yields: no sprite.
        if (sprite.empty() || sprite.back() == ' ')
            continue;
        if (std::find(names.begin(), names.end(), sprite) == names.end())
            names.push_back(sprite);
    }
    return names;
}

}  // namespace qm
