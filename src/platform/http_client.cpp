/*
 * Runs each libcurl GET on a thread owned by its request object and hands the outcome to whoever
 * polls it. httpGet builds a CurlRequest, whose constructor starts run; while curl_easy_perform
 * blocks there, libcurl calls onWrite and onProgress on that same thread. The body, the limit flag
 * and the stop token therefore need no lock. The outcome crosses to the polling thread under
 * mutex_, and done_ is set last, so a reader that sees it true finds the rest in place.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stop_token>
#include <thread>

namespace qm::platform {
namespace {

void initCurlOnce() {
    // A second caller waits in call_once until the first has finished, so no worker starts before
    // libcurl's global setup has run.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlRequest final : public HttpRequest {
  public:
    CurlRequest(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {
        initCurlOnce();
        // Started in the body, once the other members exist, since run uses them at once. The stop
        // token comes as an argument because worker_ may still be being assigned while run is
        // under way.
        worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }
    // worker_ is the last member, so it is joined before the others go.
    ~CurlRequest() override = default;

    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    double progress() const override { return progress_.load(std::memory_order_relaxed); }
    std::uint64_t bytesReceived() const override {
        return received_.load(std::memory_order_relaxed);
    }
    // Also empty while the transfer runs, so an empty text means success only after isDone().
    std::string error() const override {
        std::lock_guard lock(mutex_);
        return error_;
    }
    long status() const override {
        std::lock_guard lock(mutex_);
        return status_;
    }
    std::string takeBytes() override {
        std::lock_guard lock(mutex_);
        return std::move(result_);
    }

  private:
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* self) {
        auto* r = static_cast<CurlRequest*>(self);
        const std::size_t n = size * count;
        // Tested before the append, so body_ never grows past the limit: with maxBytes 1024 and
        // 1000 bytes held, a block of 100 is dropped whole.
        if (r->body_.size() + n > r->options_.maxBytes) {
            r->overLimit_ = true;
            return 0;  // aborts the transfer
        }
        r->body_.append(data, n);
        r->received_.store(r->body_.size(), std::memory_order_relaxed);
        return n;
    }

    static int onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* r = static_cast<CurlRequest*>(self);
        // Destroying the request asks worker_ to stop. The nonzero return makes curl_easy_perform
        // give up; without it the join would last as long as the transfer.
        if (r->stop_.stop_requested())
            return 1;
        if (total > 0)
            r->progress_.store(
                std::clamp(static_cast<double>(now) / static_cast<double>(total), 0.0, 1.0),
                std::memory_order_relaxed);
        return 0;
    }

    // Header lines for curl; empty with `error` set when one could split the request.
    curl_slist* headerLines(std::string& error) const {
        curl_slist* lines = nullptr;
        for (const auto& [name, value] : options_.headers) {
            const bool badName =
                name.empty() || name.find_first_of(":\r\n \t") != std::string::npos;
            if (badName || value.find_first_of("\r\n") != std::string::npos) {
                // The value is never quoted, and neither is a bad name: "to:ken" gives "Bad
                // request header name", a line break in the value of token gives "Bad request
                // header token".
                error = "Bad request header " + (badName ? std::string("name") : name);
                curl_slist_free_all(lines);
                return nullptr;
            }
            // "Name;" is curl's way to send a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            // curl copies the string, so line may go out of scope.
            lines = curl_slist_append(lines, line.c_str());
        }
        return lines;
    }

    std::string sizeLimitText() const {
        return "Download is larger than the limit of " + std::to_string(options_.maxBytes) +
               " bytes";
    }

    void run(std::stop_token stop) {
        stop_ = stop;
        std::string error;
        long status = 0;
        curl_slist* headers = headerLines(error);
        // After a header error no handle is made, and the else branch below leaves that error's
        // text alone.
        CURL* curl = error.empty() ? curl_easy_init() : nullptr;
        if (curl) {
            char detail[CURL_ERROR_SIZE] = {};
            curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
            // Without file in this list, a redirect cannot turn a web address into a read of a
            // local file.
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
            // libcurl must not use signals for its timeouts in a program with several threads.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
            // Zero would switch libcurl's speed check off, so both of its values are raised to at
            // least 1.
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT,
                             std::max(1L, options_.minBytesPerSecond));
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, options_.stallTimeoutSeconds));
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, std::max(0L, options_.totalTimeoutSeconds));
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(options_.maxBytes));
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlRequest::onWrite);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
            // libcurl calls onProgress only with this at 0; otherwise a stop request would go
            // unseen.
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlRequest::onProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
            if (headers)
                curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

            const CURLcode code = curl_easy_perform(curl);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            // Comes first because an abort by onWrite is reported as a general write error, whose
            // text would hide the cause.
            if (overLimit_ || code == CURLE_FILESIZE_EXCEEDED) {
                error = sizeLimitText();
            } else if (code != CURLE_OK) {
                error = detail[0] != '\0' ? detail : curl_easy_strerror(code);
            } else if (status >= 400) {
                error = "HTTP error " + std::to_string(status);
            }
            curl_easy_cleanup(curl);
        } else if (error.empty()) {
            error = "Cannot start an HTTP transfer";
        }
        curl_slist_free_all(headers);
        // Kept now, because error is moved from below.
        const bool ok = error.empty();
        {
            std::lock_guard lock(mutex_);
            error_ = std::move(error);
            status_ = status;
            if (ok)
                result_ = std::move(body_);
            body_ = {};
        }
        if (ok)
            progress_.store(1.0, std::memory_order_relaxed);
        done_.store(true, std::memory_order_release);
    }

    const std::string url_;
    const HttpOptions options_;
    // Worker only.
    std::string body_;
    bool overLimit_ = false;
    std::stop_token stop_;
    // Shared.
    std::atomic<bool> done_{false};
    std::atomic<double> progress_{0.0};
    std::atomic<std::uint64_t> received_{0};
    mutable std::mutex mutex_;
    std::string error_;
    long status_ = 0;
    std::string result_;
    std::jthread worker_;
};

}  // namespace

std::unique_ptr<HttpRequest> httpGet(const std::string& url, const HttpOptions& options) {
    return std::make_unique<CurlRequest>(url, options);
}

}  // namespace qm::platform
