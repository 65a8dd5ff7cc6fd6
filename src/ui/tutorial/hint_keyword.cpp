#include "ui/tutorial/hint_keyword.h"

#include "core/text/keyword.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"
#include "ui/text_link.h"

namespace qm {

namespace {

bool mobile() {
    return platform::Device::info().isMobile();
}

}  // namespace

std::string HintKeyword::titleFor(std::string_view keyword) {
    return std::string("<color=") + _colorKeyword + ">" + std::string(keyword) + "</color>";
}

void HintKeyword::init() {
    _textToCheck = getComponent<engine::Text>();
    _timeToShow = 0.f;
    _timeToHide = kTimeToHide;
    ToolTipCoreManager::loadToolTipKeyTemplate();
}

TooltipCoreUI* HintKeyword::getTooltipUI() {
    if (TooltipCoreUI* panel = _toolTipUI.get())
        return panel;
    _toolTipUI = ToolTipCoreManager::createToolTipKeyUI(&gameObject());
    return _toolTipUI.get();
}

void HintKeyword::show() {
    if (auto* panel = dynamic_cast<TooltipCoreTitleUI*>(_toolTipUI.get()))
        panel->setTitle(_title);
    TooltipCore::show();
    if (auto* panel = dynamic_cast<TooltipCoreTitleUI*>(_toolTipUI.get()))
        panel->setTitle(_title);
    if (isActiveAndEnabled())
        startTask(placeAtFrameEnd());
}

engine::Task HintKeyword::placeAtFrameEnd() {
    co_await engine::endOfFrame();
    setPositionUI();
}

void HintKeyword::hide() {
    clickHide_.stop();
    TooltipCore::hide();
    _selectedWord = -1;
}

engine::Vector3 HintKeyword::pointerInWorld(engine::Vector2 screen) const {
    auto* canvas = gameObject().getComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root && root->renderMode == engine::RenderMode::ScreenSpaceOverlay)
        return {screen.x, screen.y, 0.f};
    return engine::Camera::main().screenToWorldPoint(screen);
}

bool HintKeyword::isOverHotspot() {
    _timeLastCheckOver = engine::Time::time();
    const engine::Text* text = _textToCheck.get();
    if (!text)
        return false;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const auto glyph = glyphAtScreenPoint(*text, pointer);
    const auto& glyphs = text->layout().glyphs();
    if (!glyph || *glyph >= glyphs.size() || glyphs[*glyph].link < 0)
        return false;
    const int link = glyphs[*glyph].link;
    if (link == _selectedWord)
        return _isSelectedKeyword;
    _selectedWord = link;
    _isSelectedKeyword = false;
    const auto& links = text->layout().rich().links;
    if (link >= static_cast<int>(links.size()))
        return false;
    const std::string& id = links[link];
    const Keyword* keyword = Keyword::getTranslated(id);
    if (!keyword)
        return false;

    // The top of the keyword's first character, through the text's transform.
    float top = pointerInWorld(pointer).y;
    const engine::RectTransform* rect = text->gameObject().rectTransform();
    for (std::size_t g = 0; g < glyphs.size() && rect; ++g) {
        if (glyphs[g].link != link || glyphs[g].line < 0)
            continue;
        const auto& lines = text->layout().lines();
        if (static_cast<std::size_t>(glyphs[g].line) < lines.size()) {
            const float localTop = rect->rect().yMax() + lines[glyphs[g].line].topY;
            top = text->transform().transformPoint({0.f, localTop, 0.f}).y;
        }
        break;
    }
    _lastPositionClick = {pointerInWorld(pointer).x, top, 0.f};
    _title = titleFor(id);
    setText(keyword->description(), true);
    _isSelectedKeyword = true;
    return true;
}

void HintKeyword::onUpdate() {
    if (!_mouseOver)
        return;
    if (_state != TooltipState::showing && _state != TooltipState::hidden)
        return;
    if (engine::Time::time() - _timeLastCheckOver <= TIME_CHECK)
        return;
    const bool over = isOverHotspot();
    if (!over && _state == TooltipState::showing)
        setToHide();
    else if (over && _state == TooltipState::hidden)
        setToShow();
}

void HintKeyword::checkHide() {
    if (_state != TooltipState::toHide)
        return;
    if (engine::Input::getMouseButtonDown(0) && !clickHide_.running() && isActiveAndEnabled())
        clickHide_ = startTask(hideAfterClick());
    if (!mobile() && engine::Time::time() - _timeMouse > _timeToHide)
        hide();
}

engine::Task HintKeyword::hideAfterClick() {
    co_await engine::seconds(kClickHideSeconds);
    // Not hide(): that stops this very task.
    TooltipCore::hide();
    _selectedWord = -1;
}

void HintKeyword::setPositionUI() {
    TooltipCoreUI* panel = getTooltipUI();
    const engine::RectTransform* rect = panel ? panel->gameObject().rectTransform() : nullptr;
    if (!rect)
        return;
    engine::Vector3 corners[4];
    rect->getWorldCorners(corners);
    const float height = corners[1].y - corners[0].y;
    const engine::Vector3 offset = mobile() ? _offsetMobileV : _offsetNormal;
    panel->transform().setPosition({_lastPositionClick.x + offset.x / 100.f,
                                    _lastPositionClick.y + height * 0.5f + offset.y / 100.f,
                                    offset.z / 100.f});
    forceInsideScreen(panel, _paddingOutOfScreen);
}

}  // namespace qm
