/*
 * Exercises the tool through runAssetTool in the test's own process, with string streams in place
 * of the terminal. Each test builds the sample set afresh into a temporary folder through
 * BuiltFolder, then runs commands on it, so damage done to archives or the catalogue stays within
 * that test. The expected values are tied to the repository's sample set and content, and change
 * with them. Network behaviour is tried against a loopback socket.
 */
#include "asset_tool.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/test_data_folder.h"

namespace qm::assets_tool {
namespace {

// QM_SOURCE_DIR has to be defined by the build as the repository root; the sample set and content
// are looked up beneath it.
const std::filesystem::path kRepo = QM_SOURCE_DIR;

struct BuiltFolder {
    // Runs the real build command without --icons, so the icons come from the default location.
    // The result is checked with EXPECT because gtest's ASSERT macros return from the function,
    // which a constructor doesn't allow.
    BuiltFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-tool-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        std::ostringstream out, err;
        code = runAssetTool({path.string(), "build", (kRepo / "assets/sample_set.json").string(),
                             (kRepo / "content").string()},
                            out, err);
        EXPECT_EQ(code, 0) << err.str();
    }
    ~BuiltFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Puts the built folder in front as DIR, so callers pass only the subcommand and its
    // arguments. The strings given are overwritten on each run, not appended to.
    int run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
        args.insert(args.begin(), path.string());
        std::ostringstream o, e;
        const int c = runAssetTool(args, o, e);
        if (out)
            *out = o.str();
        if (err)
            *err = e.str();
        return c;
    }
    std::filesystem::path path;
    int code = -1;
};

// A final newline adds no empty last line, so lines.back() is the last line that was printed.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

TEST(AssetTool, ListPrintsAddressKindLabelsAndSize) {
    BuiltFolder built;
    std::string out;
    ASSERT_EQ(built.run({"list"}, &out), 0);
    const auto lines = linesOf(out);
    // The tab is part of the prefix, so an address doesn't match a longer one that begins with it.
    // An unknown address gives an empty string, which fails the comparison.
    auto line = [&](const std::string& address) {
        for (const auto& l : lines)
            if (l.rfind(address + "\t", 0) == 0)
                return l;
        return std::string();
    };
    // 44-byte header and 40 ms of 16-bit mono at 22,050 Hz.
    EXPECT_EQ(line("audio_click"), "audio_click\taudio\taudio\t" + std::to_string(44 + 882 * 2));
    EXPECT_EQ(line("Main"), "Main\tscene\t-\t0");
    EXPECT_EQ(line("download_notes"), "download_notes\ttext\tdownload\t34");
    EXPECT_NE(line("ally_risen_skeleton").find("\tspritesheet\tbattle\t"), std::string::npos);
}

TEST(AssetTool, CheckFailsOnAMissingOrUnreadableFile) {
    BuiltFolder built;
    std::string out, err;
    EXPECT_EQ(built.run({"check"}, &out, &err), 0) << err;
    EXPECT_NE(out.find(" 0 failed"), std::string::npos) << out;

    // The damage adds up: audio.zip is still missing when video.zip is spoiled below, so that run
    // asserts only that video.zip is named as well.
    std::filesystem::remove(built.path / "audio.zip");
    EXPECT_EQ(built.run({"check"}, &out, &err), 1);
    EXPECT_NE(err.find("audio.zip"), std::string::npos) << err;

    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // check reads them.
    std::ofstream(built.path / "video.zip", std::ios::trunc) << "garbage";
    EXPECT_EQ(built.run({"check"}, &out, &err), 1);
    EXPECT_NE(err.find("video.zip"), std::string::npos) << err;
}

// A remote bundle's server that takes the connection and never answers: the check gives up on
// it with a reason and goes on, well before its own minute is up.
TEST(AssetTool, CheckGivesUpOnARemoteBundleWhoseServerNeverAnswers) {
    BuiltFolder built;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Zeroing leaves the port at 0, which makes bind choose a free one; getsockname then reads the
    // chosen port back for the url.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);  // the kernel completes the connection; nobody reads
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url =
        "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/extra.zip";

    const auto catalogFile = built.path / "catalog.json";
    nlohmann::json catalog = nlohmann::json::parse(std::ifstream(catalogFile));
    int remote = 0;
    for (auto& bundle : catalog["bundles"])
        if (bundle.contains("url")) {
            bundle["url"] = url;
            ++remote;
        }
    // The assertions on the first error line below rely on a single remote bundle having been
    // redirected.
    ASSERT_EQ(remote, 1);
    std::ofstream(catalogFile, std::ios::trunc) << catalog.dump();

    std::string out, err;
    const int code = built.run({"check"}, &out, &err);
    ::close(listener);
    EXPECT_EQ(code, 1) << out;
    // The first line must carry the url, so the bundle's own failure is reported, not just the
    // check's overall time limit.
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_NE(first.find("check: "), std::string::npos) << err;
    EXPECT_NE(first.find(url), std::string::npos) << err;
    EXPECT_EQ(err.find("check: timed out"), std::string::npos) << err;
    EXPECT_NE(out.find("failed"), std::string::npos) << out;
}

// The order matters: the size is read while nothing is cached, the download then fills the cache,
// and the second size must drop to 0. In each call the first word is the subcommand and the second
// "download" is the label used as KEY.
TEST(AssetTool, SizeAndDownloadOfTheRemoteBundle) {
    platform::TestDataFolder data;
    BuiltFolder built;
    std::string out, err;
    ASSERT_EQ(built.run({"size", "download"}, &out), 0);
    const long long bytes = std::stoll(out);
    // This is the size of the archive itself, unlike list, which gives the uncompressed size of
    // each file inside.
    EXPECT_EQ(bytes, static_cast<long long>(std::filesystem::file_size(built.path / "remote/extra.zip")));
    ASSERT_EQ(built.run({"download", "download"}, &out, &err), 0) << out << err;
    const auto lines = linesOf(out);
    // At least the 0% line, the 100% line and the status; how many percentages appear between them
    // depends on timing.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "download: 0%");
    EXPECT_EQ(lines[lines.size() - 2], "download: 100%");
    EXPECT_EQ(lines.back(), "status: Succeeded " + std::to_string(bytes) + " bytes");
    ASSERT_EQ(built.run({"size", "download"}, &out), 0);
    EXPECT_EQ(out, "0\n") << "downloaded once, cached for good";

    EXPECT_EQ(built.run({"size"}, &out, &err), 2) << "a size needs a key";
    EXPECT_NE(err.find("usage"), std::string::npos);
}

}  // namespace
}  // namespace qm::assets_tool
