/*
 * Sends one GET when the component starts and lets a coroutine wait until the request reports its
 * end, which is when done_ turns true.
 */
#include "devtools/tools/connection.h"

#include "engine/task.h"
#include "net/hm_config.h"
#include "net/login_data.h"

namespace qm {

std::string connection::url() {
    return HMConfig::serverUrl + std::string(PATH);
}

platform::HttpOptions connection::options() {
    platform::HttpOptions out;
    out.headers.emplace_back("Accept", "application/json");
    // An empty stored token counts as none.
    if (const auto token = LoginData::token(); token && !token->empty())
        out.headers.emplace_back("token", *token);
    return out;
}

void connection::start() {
    startTask(send());
}

engine::Task connection::send() {
    request_ = platform::httpGet(url(), options());
    // The wait holds just this raw pointer, so request_ must keep its request until the wait is
    // over.
    platform::HttpRequest* raw = request_.get();
    auto finished = engine::until([raw] { return raw->isDone(); });
    co_await finished;
    done_ = true;
}

}  // namespace qm
