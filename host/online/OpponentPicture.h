#pragma once
// OpponentPicture: puts the picture an opponent sent where the game reads it, the data folder's
// "oppIcon.png", only after the bytes are checked: PNG only, at most kMaxPictureSide pixels a side
// (read from the header before decoding, so a small file cannot unpack into a huge one), and
// decoding whole. Anything else removes the file, so no earlier opponent's picture is shown.

#include <filesystem>
#include <string>

namespace host {

class OpponentPicture {
public:
    static constexpr const char* kFileName = "oppIcon.png";

    // Writes `bytes` to dataDir/oppIcon.png when they pass; returns whether a picture was written.
    static bool store(const std::filesystem::path& dataDir, const std::string& bytes);
};

}  // namespace host
