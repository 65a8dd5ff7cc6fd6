/*
 * Declares commands separately from the components that show them, so one button class can run any
 * kind of command. CheatButton calls the virtual doCommand and does not need to know whether a
 * function or a console line is behind it. Names, types and colours are plain public data that
 * init reads when the button is set up, so changing a command afterwards does not update a button
 * already shown.
 */
#pragma once
// The buttons of the cheat panels: a command (a name, a colour, a type and an action; the
// console-line kinds run CommandLine::executeCommand with their line), the button that shows and
// runs one, and a panel tab. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm::engine {
class Image;
class Sprite;
class Text;
}  // namespace qm::engine

namespace qm {

class CheatButtonCommand {
  public:
    // Used by the constructor that takes no colour; the default constructor leaves _color
    // value-initialised instead.
    static constexpr engine::Color kDefaultColor{0.f, 0.48828125f, 1.f, 1.f};

    CheatButtonCommand() = default;
    CheatButtonCommand(std::string name, std::function<void()> action, std::string type = {})
        : _name(std::move(name)), _color(kDefaultColor), type(std::move(type)),
          _action(std::move(action)) {}
    CheatButtonCommand(std::string name, std::function<void()> action, engine::Color color,
                       std::string type)
        : _name(std::move(name)), _color(color), type(std::move(type)),
          _action(std::move(action)) {}
    // Virtual because commands are held and used through the base type.
    virtual ~CheatButtonCommand() = default;

    std::string _name;
    engine::Color _color{};
    std::string type;
    std::function<void()> _action;

    // The check is needed because calling an empty std::function throws, and the console-line
    // kinds pass nullptr as the action.
    virtual void doCommand() {
        if (_action)
            _action();
    }
};

// Carries its own colour and type. doCommand is overridden to use the line in _command, so _action
// stays empty.
class CheatButtonCommandLineMap : public CheatButtonCommand {
  public:
    CheatButtonCommandLineMap(std::string name, std::string command, std::string type, float red,
                              float green, float blue, float alpha)
        : CheatButtonCommand(std::move(name), nullptr, engine::Color{red, green, blue, alpha},
                             std::move(type)),
          _command(std::move(command)) {}
    std::string _command;
    void doCommand() override;
};

// The short form, with the default colour and an empty type.
class CheatCommandLineMap : public CheatButtonCommand {
  public:
    CheatCommandLineMap(std::string name, std::string command)
        : CheatButtonCommand(std::move(name), nullptr), _command(std::move(command)) {}
    std::string _command;
    void doCommand() override;
};

class CheatButton : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;
    // Shared, so the command lives at least as long as the button refers to it; null makes a click
    // do nothing.
    std::shared_ptr<CheatButtonCommand> _command;
    engine::Ref<engine::Image> _icon;

    void init(std::shared_ptr<CheatButtonCommand> command, std::shared_ptr<engine::Sprite> sprite);
    void onClick();
    std::string getText() const;
};

class CheatButtonHeader : public engine::Component {
  public:
    std::string type;
    engine::Ref<engine::Text> _text;
    int mode = 0;
    // Receives the header's type on a click and may be empty.
    std::function<void(const std::string&)> _onClick;

    void init(const std::string& name, const std::string& headerType,
              std::function<void(const std::string&)> action);
    void onClick();
    void selected();
    void unSelected();
};

}  // namespace qm
