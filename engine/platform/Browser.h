#pragma once
// Browser: opens a web address in the desktop's browser (SDL's URL opener), or a page shipped
// with the game. Only http and https addresses are opened as addresses; anything else is refused
// and logged.

#include <filesystem>
#include <string>

namespace hf {

class Browser {
public:
    // Hands the address to the system; false (logged) when refused or the system fails.
    static bool open(const std::string& url);
    // Opens a page the game ships (a regular file of at most kMaxFileBytes): on the desktop as a
    // file:// address, in the browser's page as a page of its own made from the file's bytes.
    // False (logged) when it is no such file or the system fails.
    static bool openFile(const std::filesystem::path& file);
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    // The file:// address of an absolute path (every byte but letters, digits, "-._~/" escaped).
    static std::string fileUrl(const std::filesystem::path& absolute);
};

}  // namespace hf
