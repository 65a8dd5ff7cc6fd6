/*
 * Checks web textures end to end against a local HTTP server. The routes hold a valid PNG and JPEG
 * and a broken body of each kind, and one case asks for a path with no route. Each request is
 * polled to its end before its texture or error text is examined.
 */
#include "engine/assets/web_texture.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/assets/testing/catalog_fixture.h"
#include "engine/assets/testing/loopback_http_server.h"

namespace qm::engine {
namespace {

using testing::LoopbackHttpServer;

// A w x h JPEG made with the image library's own writer.
std::string jpegBytes(int w, int h) {
    // Four bytes per pixel. The surface only borrows this buffer, so the buffer has to outlive it.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 128);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    std::string out(65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 keeps rw open, because its write position is still needed: it is the length of the
    // JPEG, to which the buffer is then cut.
    IMG_SaveJPG_RW(s, rw, 0, 90);
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Polls about every millisecond for up to 10 s. The closing isDone() gives the answer, so a
// request that finishes right at the deadline still counts.
bool waitDone(WebTextureRequest& r) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r.isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r.isDone();
}

TEST(WebTexture, DecodesPngAndJpegAndFailsNamingTheAddress) {
    LoopbackHttpServer server;
    server.serve("/banner.png", {.body = testing::pngBytes(30, 12)});
    server.serve("/photo.jpg", {.body = jpegBytes(16, 12)});
    server.serve("/broken.png", {.body = "\x89PNG\r\n\x1a\n broken"});
    server.serve("/broken.jpg", {.body = "\xff\xd8\xff\xe0 broken"});
    const struct Case {
        const char* name;
        std::string path;
        int width;  // 0: fails
        std::string error;
    } cases[] = {
        {.name = "a PNG", .path = "/banner.png", .width = 30, .error = ""},
        {.name = "a JPEG", .path = "/photo.jpg", .width = 16, .error = ""},
        {.name = "a PNG that does not decode", .path = "/broken.png", .width = 0, .error = "does not decode"},
        {.name = "a JPEG that does not decode", .path = "/broken.jpg", .width = 0, .error = "JPEG"},
        {.name = "a missing address", .path = "/none.png", .width = 0, .error = "404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebTextureRequest request(server.url(c.path));
        ASSERT_TRUE(waitDone(request));
        if (c.width > 0) {
            ASSERT_NE(request.texture(), nullptr) << request.error();
            EXPECT_EQ(request.texture()->width(), c.width);
            // Both valid images are 12 pixels high, so the table holds only the width.
            EXPECT_EQ(request.texture()->height(), 12);
            EXPECT_EQ(request.error(), "");
        } else {
            EXPECT_EQ(request.texture(), nullptr);
            // The text has to name the path and also hold the case's own reason, such as 404 for
            // the path that was not served.
            EXPECT_NE(request.error().find(c.path), std::string::npos) << request.error();
            EXPECT_NE(request.error().find(c.error), std::string::npos) << request.error();
        }
    }
}

}  // namespace
}  // namespace qm::engine
