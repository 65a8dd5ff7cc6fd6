/*
 * Reads typed members out of a JSON object on behalf of request handlers. Typed reads look their
 * key up through find(), give the fallback or a shared empty value when it is absent, and throw a
 * BadMember whose text comes from where() when the type is wrong. Nested readers carry the dotted
 * path along, so the error names the member from the outermost object down. The reader keeps a
 * pointer into the caller's JSON, which must outlive it and the references it hands out.
 */
#include "server/request_members.h"

namespace qm::testing {

namespace {
// A static inside the function, as in the two helpers below, keeps the returned reference valid
// after the call that handed it out.
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
const nlohmann::json& emptyList() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}
const nlohmann::json& nullValue() {
    static const nlohmann::json none;
    return none;
}
}  // namespace

RequestMembers::RequestMembers(const nlohmann::json& object, std::string path)
    : object_(object.is_object() ? &object : &emptyObject()), path_(std::move(path)) {}

const nlohmann::json* RequestMembers::find(std::string_view key) const {
    const auto it = object_->find(key);
    // A member holding null is still found, so has() is true and text() refuses it instead of
    // falling back.
    return it == object_->end() ? nullptr : &*it;
}

bool RequestMembers::has(std::string_view key) const {
    return find(key) != nullptr;
}

std::string RequestMembers::where(std::string_view key) const {
    // Path "content" and key "id" give "content.id"; an empty path gives "id".
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

BadMember RequestMembers::mismatch(std::string_view key, const char* why) const {
    return BadMember("TypeMismatch", 2, where(key) + ": " + why);
}

BadMember RequestMembers::outOfRange(std::string_view key) const {
    return BadMember("InvalidField", 5, where(key) + ": out of range");
}

std::string RequestMembers::text(std::string_view key, std::string fallback) const {
    const nlohmann::json* member = find(key);
    if (!member)
        return fallback;
    if (!member->is_string())
        throw mismatch(key, "not a text");
    return member->get<std::string>();
}

bool RequestMembers::flag(std::string_view key, bool fallback) const {
    const nlohmann::json* member = find(key);
    if (!member)
        return fallback;
    if (!member->is_boolean())
        throw mismatch(key, "not true or false");
    return member->get<bool>();
}

RequestMembers RequestMembers::object(std::string_view key) const {
    const nlohmann::json* member = find(key);
    if (member && !member->is_object())
        throw mismatch(key, "not an object");
    return RequestMembers(member ? *member : emptyObject(), where(key));
}

const nlohmann::json& RequestMembers::list(std::string_view key) const {
    const nlohmann::json* member = find(key);
    if (!member)
        return emptyList();
    if (!member->is_array())
        throw mismatch(key, "not a list");
    return *member;
}

const nlohmann::json& RequestMembers::raw(std::string_view key) const {
    const nlohmann::json* member = find(key);
    return member ? *member : nullValue();
}

}  // namespace qm::testing
