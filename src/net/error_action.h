#pragma once
// The recovery actions of the error popup: up to two labelled buttons, each with an action that
// runs once the popup has closed (none: the button only closes it). Each kind fixes its buttons
// when it is made.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/ws_message.h"

namespace qm {

class ErrorAction {
  public:
    static constexpr std::string_view _okText = "OK";
    static constexpr std::string_view _exitGameText = "Exit Game";
    static constexpr std::string_view _retryText = "Retry";
    static constexpr std::string_view _reloadText = "Reload";

    ErrorAction(std::optional<std::string> text1, std::function<void()> action1,
                std::optional<std::string> text2, std::function<void()> action2)
        : textButton1(std::move(text1)),
          textButton2(std::move(text2)),
          actionButton1(std::move(action1)),
          actionButton2(std::move(action2)) {}
    virtual ~ErrorAction() = default;

    // The hard reset when the session exists (a new connection and check follow), else the main
    // scene loaded again.
    static void reloadGame();
    static void exitGame();

    // A hidden button has no label.
    std::optional<std::string> textButton1;
    std::optional<std::string> textButton2;
    std::function<void()> actionButton1;
    std::function<void()> actionButton2;
};

// "OK" that only closes the popup.
class ErrorActionContinue : public ErrorAction {
  public:
    ErrorActionContinue();
};

// "Exit Game" and "Reload".
class ErrorActionReloadOrExit : public ErrorAction {
  public:
    ErrorActionReloadOrExit();
};

// "Retry" sends the very request again (same frame, same id), "Reload".
class ErrorActionResendMessage : public ErrorAction {
  public:
    explicit ErrorActionResendMessage(WSMessagePtr message);
};

// "Retry" reloads.
class ErrorActionRetry : public ErrorAction {
  public:
    ErrorActionRetry();
};

// "Resume" reloads.
class ErrorActionResume : public ErrorAction {
  public:
    ErrorActionResume();
};

// "Exit Game" alone.
class ErrorActionExit : public ErrorAction {
  public:
    ErrorActionExit();
};

}  // namespace qm
