#pragma once
// Saves what the main camera draws into a picture file that never overwrites an earlier one:
// save("D", 1, JPG, 80) writes D.jpg, or D2.jpg, D3.jpg, ... when those are taken, in the
// capture folder (the data folder's "CapturedImages/", created when missing; the tools point
// `captureFolder` elsewhere).
//
// A capture is a task on the session object: the shared render target (screen size, 16-bit
// depth, recreated after a resize) becomes the main camera's target, 0.1 s later it is read back
// and written, and the camera draws to the screen again, whether or not the file could be
// written (then one error line). Names from outside (dialog and card names) become file names
// with path separators and characters outside [A-Za-z0-9 _.-] replaced by "_"; "." and ".."
// (and the empty name) are refused, so nothing lands outside the folder. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render_texture.h"

namespace qm {

enum class ImageEncode { PNG = 0, JPG = 1 };

class Screenshot {
  public:
    // "png", "jpg".
    static std::string_view extension(ImageEncode encode);
    // The capture folder, created when missing.
    static std::filesystem::path getPathToSave();
    // `folder`, or the data folder's "CapturedImages" without one; created when missing.
    static std::filesystem::path capturedImages(const std::optional<std::filesystem::path>& folder);
    static inline std::optional<std::filesystem::path> captureFolder;

    // Told of a capture's end: the file and the error text (empty when written).
    using Written = std::function<void(const std::filesystem::path&, const std::string&)>;

    // Chooses the first free name from `pos` on and starts the capture; false when the name is
    // refused (logged).
    static bool save(const std::string& path, int pos, ImageEncode encode, int quality,
                     Written onWritten = {});
    static void startSave(const std::filesystem::path& fullPath, ImageEncode encode, int quality,
                          Written onWritten = {});
    // Empty on success, else the reason naming the file. `quality` counts for JPG only.
    static std::string dumpRenderTexture(engine::Engine& engine, const engine::RenderTexture& rt,
                                         const std::filesystem::path& outPath, ImageEncode encode,
                                         int quality);

    // The name as a file name (see above); none when refused.
    static std::optional<std::string> fileName(std::string_view name);

    static const engine::RenderTexture* renderTexture() { return renderTexture_.get(); }
    // Forgets the shared target (tests).
    static void reset();

  private:
    static engine::RenderTexture& targetForScreen();
    static inline std::unique_ptr<engine::RenderTexture> renderTexture_;
};

}  // namespace qm
