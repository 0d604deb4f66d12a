#pragma once
// ImageLoader: a screen element that downloads pictures into the data folder (the downloaded-file
// name rule of DownloadName); a download ends with the element.

#include <string>

#include "engine/core/Component.h"

namespace game {

class ImageLoader : public hf::Component {
public:
    void Start_ImageLoad(const std::string& strUrl);
};

}  // namespace game
