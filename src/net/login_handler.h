#pragma once
// The platform's guest identity: the provider name the server files guests under and the
// device's guest uid, which is made once from a cryptographically strong source and kept in the
// preferences ("guest_space_uid").
#include <string>

namespace qm {

class LoginHandler {
  public:
    virtual ~LoginHandler() = default;
    virtual std::string getGuestProvider() const { return "guest"; }
    virtual std::string getGuestUID() const { return GetUniqueIdentifier(); }

    // The stored guest uid, else a new random identifier (32 lower-case hex digits grouped
    // 8-4-4-4-12), stored before it is returned.
    static std::string GetUniqueIdentifier();
    // The stored guest provider, else what the session's user record was registered with:
    // "facebook", "ios", or "guest".
    static std::string getRegisterProvider();
    // A fresh random identifier in that form; empty when no strong random source answers.
    static std::string newIdentifier();
};

class StandaloneLoginHandler : public LoginHandler {};

class AndroidLoginHandler : public LoginHandler {
  public:
    std::string getGuestProvider() const override { return "android"; }
    // The stored guest uid, else the last user's "uid", else GetUniqueIdentifier().
    std::string getGuestUID() const override;
};

class IOSLoginHandler : public AndroidLoginHandler {
  public:
    std::string getGuestProvider() const override { return "ios"; }
};

}  // namespace qm
