#pragma once
// AssetManifest: the resource paths the asset build makes (assets/manifest.txt, copied into the
// built asset folder), one a line; blank lines and "#" comments skipped.

#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> assetManifest(const std::string& file = std::string(HF_DEFAULT_ASSET_DIR) +
                                                                        "/manifest.txt") {
    std::ifstream f(file);
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(f, line))
        if (!line.empty() && line[0] != '#') paths.push_back(line);
    return paths;
}

}  // namespace testing_support
