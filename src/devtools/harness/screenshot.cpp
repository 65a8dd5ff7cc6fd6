/*
 * Takes a requested name to a picture on disk in two stages. save() cleans the name and picks a
 * free path at once; startSave() then redirects the main camera and leaves the rest to a task,
 * which waits, reads the target back through dumpRenderTexture() and releases the camera. Captures
 * share one render target, held in renderTexture_. A write failure travels as text, which the task
 * logs and hands to the callback.
 */
#include "devtools/harness/screenshot.h"

#include <fstream>
#include <system_error>

#include "core/services/logger.h"
#include "devtools/harness/session_tasks.h"
#include "engine/engine.h"
#include "engine/render_texture.h"
#include "engine/screen.h"
#include "engine/task.h"
#include "platform/data_folder.h"
#include "platform/image_codec.h"

namespace qm {
namespace {

constexpr std::string_view kPrefix = "Screenshot";
constexpr double kCaptureSeconds = 0.1;
constexpr int kDepthBits = 16;

// Plain ASCII ranges keep the answer independent of the locale. Each byte of a multi-byte UTF-8
// character fails the test, so "Ü" becomes two underscores.
bool fileNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == ' ' || c == '_' || c == '.' || c == '-';
}

}  // namespace

std::string_view Screenshot::extension(ImageEncode encode) {
    return encode == ImageEncode::JPG ? "jpg" : "png";
}

std::filesystem::path Screenshot::capturedImages(
    const std::optional<std::filesystem::path>& folder) {
    const std::filesystem::path path =
        folder ? *folder : platform::DataFolder::path() / "CapturedImages";
    std::error_code ec;
    // A failure is not reported here; it shows later, when the file cannot be opened and
    // dumpRenderTexture() returns the reason.
    std::filesystem::create_directories(path, ec);
    return path;
}

std::filesystem::path Screenshot::getPathToSave() {
    return capturedImages(captureFolder);
}

std::optional<std::string> Screenshot::fileName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (!fileNameCharacter(c))
            c = '_';
    // Dots pass the loop above unchanged, so the two special folder names have to be refused by
    // themselves.
    if (out.empty() || out == "." || out == "..")
        return std::nullopt;
    return out;
}

bool Screenshot::save(const std::string& path, int pos, ImageEncode encode, int quality,
                      Written onWritten) {
    const auto name = fileName(path);
    if (!name) {
        Logger::error(kPrefix, "Screenshot refused the name '{0}'", path);
        return false;
    }
    const std::filesystem::path folder = getPathToSave();
    // Free names are searched in a loop rather than by recursion: a folder full of captures
    // must not run the stack out.
    for (int n = pos;; ++n) {
        // Positions 0 and 1 both mean the bare name. With D.jpg and D2.jpg present and pos 1, the
        // loop tries D, D2 and then D3, which is free.
        const std::string base = n < 2 ? *name : *name + std::to_string(n);
        const std::filesystem::path full =
            folder / (base + "." + std::string(extension(encode)));
        std::error_code ec;
        if (!std::filesystem::exists(full, ec)) {
            startSave(full, encode, quality, std::move(onWritten));
            return true;
        }
    }
}

engine::RenderTexture& Screenshot::targetForScreen() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A size change destroys the former target, so a reference from an earlier call must not be
    // kept across frames.
    if (!renderTexture_ || renderTexture_->width() != width || renderTexture_->height() != height)
        renderTexture_ = std::make_unique<engine::RenderTexture>(width, height, kDepthBits);
    return *renderTexture_;
}

void Screenshot::startSave(const std::filesystem::path& fullPath, ImageEncode encode,
                           int quality, Written onWritten) {
    engine::RenderTexture& target = targetForScreen();
    engine::RenderTexture::setMainCameraTarget(&target);
    // The captures are copies because the body goes on after startSave() has returned and its
    // arguments are gone.
    devtoolsTaskHost().startTask([fullPath, encode, quality, onWritten]() -> engine::Task {
        co_await engine::seconds(kCaptureSeconds);
        engine::Engine& engine = engine::Engine::current();
        // The target may have been remade by a capture started meanwhile: that one is drawn.
        engine::RenderTexture& drawn = renderTexture_ ? *renderTexture_ : targetForScreen();
        const std::string error = dumpRenderTexture(engine, drawn, fullPath, encode, quality);
        // The camera is released before the error is looked at, so a failed write restores the
        // screen too and the callback already finds it restored.
        engine::RenderTexture::setMainCameraTarget(nullptr);
        if (!error.empty())
            Logger::error(kPrefix, "Screenshot not saved: {0}", error);
        if (onWritten)
            onWritten(fullPath, error);
    });
}

std::string Screenshot::dumpRenderTexture(engine::Engine& engine, const engine::RenderTexture& rt,
                                          const std::filesystem::path& outPath,
                                          ImageEncode encode, int quality) {
    engine::PixelRows rows = rt.readPixels(engine);
    platform::DecodedImage image{.width = rows.width, .height = rows.height,
                                 .rgba = std::move(rows.rgba)};
    std::string error;
    const std::string bytes = encode == ImageEncode::JPG
                                  ? platform::encodeJpg(image, quality, &error)
                                  : platform::encodePng(image, &error);
    // Empty output is the sign of a failed encoding; the path is put in front so that the log line
    // names the file.
    if (bytes.empty())
        return outPath.string() + ": " + error;
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return "cannot write " + outPath.string();
    return {};
}

// The main camera's target is not changed here. After a reset in the middle of a capture the
// caller must also clear it, since the texture it points to is destroyed.
void Screenshot::reset() {
    renderTexture_.reset();
    captureFolder.reset();
}

}  // namespace qm
