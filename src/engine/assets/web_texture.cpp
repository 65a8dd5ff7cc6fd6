/*
 * Takes one HTTP GET to a finished texture or an error text: the constructor starts the request,
 * and repeated isDone() calls poll it, decode the body once and keep the outcome.
 */
#include "engine/assets/web_texture.h"

namespace qm::engine {

WebTextureRequest::WebTextureRequest(std::string url, const platform::HttpGetFunction& get)
    : url_(std::move(url)) {
    try {
        request_ = get ? get(url_) : platform::httpGet(url_);
    } catch (const std::exception& e) {
        error_ = "Can't load " + url_ + ": " + e.what();
        done_ = true;
    }
    // A getter that returns null without throwing also ends as a failure, so isDone() can't reach
    // a null request_.
    if (!request_ && !done_) {
        error_ = "Can't load " + url_;
        done_ = true;
    }
}

WebTextureRequest::~WebTextureRequest() = default;

bool WebTextureRequest::isDone() {
    if (done_)
        return true;
    if (!request_->isDone())
        return false;
    done_ = true;
    if (const std::string err = request_->error(); !err.empty()) {
        error_ = "Can't load " + url_ + ": " + err;
    } else {
        std::string why;
        if (auto image = platform::decodeImage(request_->takeBytes(), &why))
            texture_ = std::make_shared<TextureAsset>(
                url_, std::make_shared<const platform::DecodedImage>(std::move(*image)));
        else
            error_ = "Can't load " + url_ + ": " + why;
    }
    // Dropped after its error and bytes were read; done_ is already set, so later polls return
    // before touching it.
    request_.reset();
    return true;
}

}  // namespace qm::engine
