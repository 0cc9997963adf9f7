#include "core/model/file_checks.h"

#include "core/platform/volumes.h"
#include "core/text/text_case.h"

#include <liblnk.h>

#include <algorithm>
#include <filesystem>

namespace varnimo::model {

namespace fs = std::filesystem;

bool fileExists(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool directoryExists(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string shortcutTarget(const std::string& path) {
    if (!fileExists(path))
        return {};

    liblnk_file_t* file = nullptr;
    liblnk_error_t* error = nullptr;
    struct Cleanup {
        liblnk_file_t*& file;
        liblnk_error_t*& error;
        bool opened = false;
        ~Cleanup() {
            if (opened)
                liblnk_file_close(file, nullptr);
            if (file)
                liblnk_file_free(&file, nullptr);
            if (error)
                liblnk_error_free(&error);
        }
    } cleanup{file, error};

    if (liblnk_file_initialize(&file, &error) != 1)
        return {};
    // Links without Unicode names carry the creating system's ANSI code page; the program's
    // links come from Cyrillic Windows desktops, like its datafile.
    liblnk_file_set_ascii_codepage(file, LIBLNK_CODEPAGE_WINDOWS_1251, nullptr);
    if (liblnk_file_open(file, path.c_str(), LIBLNK_OPEN_READ, &error) != 1)
        return {};
    cleanup.opened = true;

    const auto read = [&](auto sizeFn, auto getFn) -> std::string {
        std::size_t size = 0;
        if (sizeFn(file, &size, nullptr) != 1 || size <= 1)
            return {};
        std::string value(size, '\0');
        if (getFn(file, reinterpret_cast<std::uint8_t*>(value.data()), size, nullptr) != 1)
            return {};
        value.resize(value.find('\0'));
        return value;
    };

    std::string local = read(liblnk_file_get_utf8_local_path_size, liblnk_file_get_utf8_local_path);
    if (!local.empty())
        return local;

    std::string relative =
        read(liblnk_file_get_utf8_relative_path_size, liblnk_file_get_utf8_relative_path);
    if (relative.empty())
        return {};
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::error_code ec;
    fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
    if (ec)
        folder = fs::path(path).parent_path();
    return (folder / relative).lexically_normal().string();
}

std::string extractCommandExe(const std::string& command) {
    if (fileExists(command))
        return command;
    if (command.empty())
        return {};

    const char quote = command[0];
    if (quote == '"' || quote == '\'') {
        const auto end = command.find(quote, 1);
        if (end == std::string::npos)
            return {};
        return text::trim(std::string_view(command).substr(1, end - 1));
    }

    std::string candidate = text::trim(std::string_view(command).substr(0, command.find(' ')));
    if (fileExists(candidate))
        return candidate;

    const auto lastBlank = command.rfind(' ');
    candidate = text::trim(lastBlank == std::string::npos
                               ? std::string_view(command)
                               : std::string_view(command).substr(0, lastBlank + 1));
    if (fileExists(candidate))
        return candidate;

    // A path with blanks followed by arguments: the shortest prefix that is a file.
    std::string prefix;
    prefix.reserve(command.size());
    for (char c : command) {
        prefix.push_back(c);
        if (fileExists(prefix))
            return prefix;
    }
    return {};
}

std::vector<std::string> listDriveRoots() {
    std::vector<std::string> roots;
    for (const auto& volume : platform::mountedVolumes())
        if (directoryExists(volume.root)) // bind-mounted files are no roots
            roots.push_back(volume.root);
    return roots;
}

} // namespace varnimo::model
