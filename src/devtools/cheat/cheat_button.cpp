/*
 * Connects cheat commands to what is seen and clicked. A button's init stores a command and takes
 * its label and colour from it, and a click runs that command; the two command-line kinds pass
 * their text to CommandLine. A tab header hands its type to a callback instead. Missing texts,
 * images, commands and callbacks are tolerated.
 */
#include "devtools/cheat/cheat_button.h"

#include "devtools/console/command_line.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qm {

void CheatButtonCommandLineMap::doCommand() {
    CommandLine::executeCommand(_command);
}

void CheatCommandLineMap::doCommand() {
    CommandLine::executeCommand(_command);
}

namespace {

// Walks up the parents from object, which itself counts as inside; a null object gives false.
bool within(const engine::GameObject* object, const engine::GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root)
            return true;
    return false;
}

}  // namespace

void CheatButton::init(std::shared_ptr<CheatButtonCommand> command,
                       std::shared_ptr<engine::Sprite> sprite) {
    // A copy of a template keeps the template's references; the label is the copy's own.
    if (const engine::Text* label = _text.get(); !label || !within(&label->gameObject(), gameObject()))
        _text = getComponentInChildren<engine::Text>(true);
    // Unlike the label, a foreign icon is not searched for again but dropped, so a sprite is never
    // set on the template's icon.
    if (const engine::Image* icon = _icon.get(); icon && !within(&icon->gameObject(), gameObject()))
        _icon = nullptr;
    _command = std::move(command);
    if (engine::Text* text = _text.get())
        text->setText(_command ? _command->_name : std::string());
    // Colours the image on the button's own object. Without a command it keeps its colour.
    if (auto* image = getComponent<engine::Image>(); image && _command)
        image->setColor(_command->_color);
    if (sprite)
        if (engine::Image* icon = _icon.get())
            icon->setSprite(std::move(sprite));
}

void CheatButton::onClick() {
    if (_command)
        _command->doCommand();
}

std::string CheatButton::getText() const {
    const engine::Text* text = _text.get();
    return text ? text->text() : std::string();
}

void CheatButtonHeader::init(const std::string& name, const std::string& headerType,
                             std::function<void(const std::string&)> action) {
    if (engine::Text* text = _text.get())
        text->setText(name);
    type = headerType;
    _onClick = std::move(action);
}

// Passes the stored type, so one callback can serve several tabs.
void CheatButtonHeader::onClick() {
    if (_onClick)
        _onClick(type);
}

void CheatButtonHeader::selected() {
    if (engine::Text* text = _text.get())
        text->setColor({0.f, 1.f, 0.f, 1.f});
}

void CheatButtonHeader::unSelected() {
    if (engine::Text* text = _text.get())
        text->setColor({1.f, 1.f, 1.f, 1.f});
}

}  // namespace qm
