// quillmoor-pack SOURCE_DIR OUTPUT.zip [--add DIR]
// Packs every *.json file of a folder into the content archive the client downloads: entries
// named after the files, in name order, so the same folder always gives the same archive.
// --add DIR packs a variant for a test run: each list of DIR goes after the records of the
// folder's list of that name (a file the folder lacks is packed as it is).
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/jsons_server_loader.h"
#include "platform/command_line.h"
#include "platform/input_file.h"
#include "platform/json_reader.h"
#include "platform/zip_archive.h"

namespace fs = std::filesystem;

namespace {

struct PackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool hasJsonExtension(const std::string& name) {
    return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}

void checkName(const std::string& name) {
    if (qm::JsonsServerLoader::decodeUtf8(name) != name)
        throw PackError("file name is not UTF-8: " + name);
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '\\')
            throw PackError("file name not allowed in the archive: " + name);
}

// The list's JSON, refused with its file and key path when it nests deeper than any reader takes.
nlohmann::json readList(const std::string& name, const std::string& text) {
    try {
        return qm::platform::readJson(text);
    } catch (const qm::platform::JsonReadError& e) {
        throw PackError(name + " is not valid JSON: " + e.what());
    }
}

std::vector<qm::platform::ZipEntry> collect(const fs::path& source) {
    if (!fs::is_directory(source))
        throw PackError("not a folder: " + source.string());
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(source)) {
        const std::string name = item.path().filename().string();
        // A folder or FIFO named like a list is refused when read, not left out unseen.
        if (hasJsonExtension(name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    std::map<std::string, std::string> fileByKey;
    std::vector<qm::platform::ZipEntry> entries;
    for (const std::string& name : names) {
        checkName(name);
        const std::string key = qm::JsonsServerLoader::entryKey(name);
        if (const auto [it, added] = fileByKey.emplace(key, name); !added)
            throw PackError(name + " and " + it->second + " would both be served as " + key);
        std::string text = qm::platform::readInputFile(source / name);
        if (qm::JsonsServerLoader::decodeUtf8(text) != text)
            throw PackError(name + " is not UTF-8 text");
        readList(name, text);
        entries.push_back({name, std::move(text)});
    }
    return entries;
}

// The entries of `source` with the lists of `extra` appended; the names of the lists extended.
std::vector<std::string> addLists(std::vector<qm::platform::ZipEntry>& entries,
                                  std::vector<qm::platform::ZipEntry> extra) {
    std::vector<std::string> extended;
    for (auto& more : extra) {
        auto held = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto& e) { return e.name == more.name; });
        if (held == entries.end()) {
            entries.push_back(std::move(more));
            continue;
        }
        nlohmann::json list = readList(held->name, held->data);
        const nlohmann::json added = readList(more.name, more.data);
        if (!list.is_array() || !added.is_array())
            throw PackError(more.name + " cannot be added to: both must be lists");
        list.insert(list.end(), added.begin(), added.end());
        held->data = list.dump();
        extended.push_back(more.name);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return extended;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Packs every *.json file of a folder into a content archive.", "quillmoor-pack");
    app.footer("usage: quillmoor-pack SOURCE_DIR OUTPUT.zip [--add DIR]");
    std::string sourceArg, outputArg, addArg;
    app.add_option("SOURCE_DIR", sourceArg, "the content folder")->required();
    app.add_option("OUTPUT.zip", outputArg, "the archive to write")->required();
    app.add_option("--add", addArg,
                   "a folder whose lists go after the records of the lists of the same name");
    if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
        return qm::platform::finish(*done);
    try {
        const fs::path source = sourceArg;
        const fs::path output = outputArg;
        auto entries = collect(source);
        const std::vector<std::string> extended =
            addArg.empty() ? std::vector<std::string>{} : addLists(entries, collect(addArg));
        if (output.has_parent_path())
            fs::create_directories(output.parent_path());
        qm::platform::writeZipFile(output, entries);
        for (const auto& e : entries)
            std::cout << "  " << e.name
                      << (std::count(extended.begin(), extended.end(), e.name) ? " (extended)" : "")
                      << '\n';
        std::cout << "quillmoor-pack: " << entries.size() << " files packed into "
                  << output.string() << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quillmoor-pack: " << e.what() << '\n';
        return 1;
    }
}
