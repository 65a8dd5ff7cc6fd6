#pragma once
// Test helper: a component that takes every operation sent to it by name and writes it down,
// with its argument and the frame it arrived in.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/message.h"
#include "engine/engine.h"

namespace qm::engine::anim::testing {

class RecordingReceiver : public Component, public MessageReceiver {
  public:
    struct Call {
        std::string name;
        MessageArg arg;
        std::uint64_t frame = 0;
    };

    // Names it takes; empty: every name.
    std::vector<std::string> takes;
    std::vector<Call> calls;

    bool receiveMessage(std::string_view name, const MessageArg& arg) override {
        if (!takes.empty() && std::find(takes.begin(), takes.end(), name) == takes.end())
            return false;
        calls.push_back({std::string(name), arg, gameObject().engine().frameCount()});
        return true;
    }

    std::vector<float> floatsOf(std::string_view name) const {
        std::vector<float> out;
        for (const auto& c : calls)
            if (c.name == name)
                out.push_back(messageFloat(c.arg));
        return out;
    }
    std::vector<std::uint64_t> framesOf(std::string_view name) const {
        std::vector<std::uint64_t> out;
        for (const auto& c : calls)
            if (c.name == name)
                out.push_back(c.frame);
        return out;
    }
};

}  // namespace qm::engine::anim::testing
