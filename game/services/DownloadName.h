#pragma once
// DownloadName: where a downloaded picture is kept. A URL's tail after its last "/" (without
// query or fragment) names the file in the data folder, so the files act as a cache across
// runs. A tail that could leave the folder or clobber the game's own files gives no name.

#include <optional>
#include <string>

namespace game {

class DownloadName {
public:
    // The safe base name of `url`, or none: empty, "." or "..", a separator, a control
    // character, a leading dot, over 200 bytes, or the name of the save or settings file.
    static std::optional<std::string> baseName(const std::string& url);
    // dataPath + "/" + the base name, or none when the URL gives no safe name.
    static std::optional<std::string> localPath(const std::string& dataPath, const std::string& url);
};

}  // namespace game
