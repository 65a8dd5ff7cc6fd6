#pragma once
// A texture from a web address: an HTTP GET (the platform client, on its worker thread) whose
// body is decoded as PNG or JPEG once it has arrived. Polled from the main thread; the first
// isDone() that sees the body decodes it there. A network or HTTP failure, or a body that does
// not decode, is an error text naming the address.
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "platform/http_client.h"

namespace qm::engine {

class WebTextureRequest {
  public:
    // A null `get` uses the platform client.
    explicit WebTextureRequest(std::string url, const platform::HttpGetFunction& get = {});
    ~WebTextureRequest();
    WebTextureRequest(const WebTextureRequest&) = delete;
    WebTextureRequest& operator=(const WebTextureRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone();
    // Empty on success.
    const std::string& error() const { return error_; }
    // The texture once done and decoded (its width and height are the image's); else null.
    std::shared_ptr<TextureAsset> texture() const { return texture_; }

  private:
    std::string url_;
    std::unique_ptr<platform::HttpRequest> request_;
    std::shared_ptr<TextureAsset> texture_;
    std::string error_;
    bool done_ = false;
};

}  // namespace qm::engine
