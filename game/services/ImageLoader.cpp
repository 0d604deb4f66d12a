/*
 * Passes each picture request to the shared HttpManager, with itself as requester.
 */
#include "game/services/ImageLoader.h"

#include "game/services/HttpManager.h"

namespace game {

void ImageLoader::Start_ImageLoad(const std::string& strUrl) {
    HttpManager::Instance(scene()).Download(strUrl, *this);
}

}  // namespace game
