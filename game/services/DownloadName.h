#pragma once
// DownloadName: where a downloaded picture is kept. A URL's tail after its last "/" (without
// query or fragment) names the file in the data folder, so the files act as a cache across
// runs. A tail that could leave the folder or take the name of a file the game itself writes
// gives no name: downloads are pictures (.png, .jpg, .jpeg, .webp), never the pictures the host
// leaves for the game (the player's and the opponent's), so no answer can replace the save, the
// settings, the host's record or those two pictures.

#include <optional>
#include <string>

namespace game {

class DownloadName {
public:
    // The picture files of the data folder that are not downloads (their names, any letter case).
    static constexpr const char* kReservedNames[] = {"myIconTxt.png", "oppIcon.png"};

    // The safe base name of `url`, or none: empty, "." or "..", a separator, a control
    // character, a leading dot, over 200 bytes, not a picture's name, or a reserved name.
    static std::optional<std::string> baseName(const std::string& url);
    // dataPath + "/" + the base name, or none when the URL gives no safe name.
    static std::optional<std::string> localPath(const std::string& dataPath, const std::string& url);
    // Whether a bare file name (no folder) is one a download may have.
    static bool isDownloadName(const std::string& name);
};

}  // namespace game
