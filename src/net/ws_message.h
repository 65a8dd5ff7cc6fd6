#pragma once
// One outgoing request: its built frame, request id, permission level, reply handler and reply
// time-out. Request ids are handed out from 1 per process and never reset.
#include <memory>
#include <string>
#include <string_view>

namespace qm {

class JsonBuilder;
class MessageHandler;

// Client side only; never sent.
enum class WSMessageLevel { GUEST = 0, USER = 1 };
std::string_view levelName(WSMessageLevel level);

class WSMessage : public std::enable_shared_from_this<WSMessage> {
  public:
    enum class State {
        WAITING_TO_SEND = 0,
        WAITING_FOR_RESPONSE = 1,
        SUCCESS = 2,
        ERROR = 3,
        TIMEOUT = 4
    };
    static constexpr double DEFAULT_TIMEOUT = 30.0;

    // The next request id.
    static inline int idAutoincrement = 1;

    // A frame sent as it stands: GUEST, no id, no handler.
    explicit WSMessage(std::string text);
    static std::shared_ptr<WSMessage> createCommandLineDebugMessage(std::string text);
    // Gives the builder an id.
    WSMessage(JsonBuilder& builder, WSMessageLevel level);
    // No id.
    WSMessage(JsonBuilder& builder, WSMessageLevel level, bool usesGlobalHandler);
    // An id exactly when a handler is given.
    WSMessage(JsonBuilder& builder, WSMessageLevel level, std::shared_ptr<MessageHandler> handler);

    void init(std::string text, WSMessageLevel level);
    // Takes the next id and inserts "id" after "message", unless this request has one already.
    void AddId(JsonBuilder& builder);

    // False when the builder had a key twice: such a request is never queued.
    bool isValid() const { return valid; }
    // Tracked for a reply and a time-out once written.
    bool expectsReply() const { return handler != nullptr || usesGlobalHandler; }

    void setState(State newState) { state = newState; }
    // Fires the time-out once `timeout` seconds have passed since sending.
    void Update(double now);
    void onSend(double now);
    void onSuccess();
    void onError();
    void onTimeout();

    // "LEVEL: frame".
    std::string toString() const;

    int id = -1;
    std::string message;
    WSMessageLevel level = WSMessageLevel::GUEST;
    std::shared_ptr<MessageHandler> handler;
    bool sendAsBytes = false;
    bool usesGlobalHandler = false;
    State state = State::WAITING_TO_SEND;
    double timeout = DEFAULT_TIMEOUT;
    double startTime = 0.0;
    // The handler-table name its reply is looked up under ("<name>Result", "backend/<name>Result"),
    // empty without handler.
    std::string replyName;

  private:
    bool valid = true;
};

using WSMessagePtr = std::shared_ptr<WSMessage>;

}  // namespace qm
