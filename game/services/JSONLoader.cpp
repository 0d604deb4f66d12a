/*
 * Fetches one small file at creation and stores it in the cache folder.
 */
#include "game/services/JSONLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/services/HttpManager.h"
#include "game/services/ServiceHosts.h"

namespace game {

void JSONLoader::awake() {
    auto host = ServiceHosts::base(engine().settings(), ServiceHosts::kContentKey);
    if (!host) return;
    // The path is built now and captured by value, so the callback needs nothing from this object.
    std::string target = engine().paths().cachePath() + kCacheName;
    HttpManager::Instance(scene()).Fetch(*host + kPath, *this, [target](const hf::HttpResult& r) {
        if (!r.ok) {
            hf::Log::info("services", "push topics not fetched: " + r.error);
            return;
        }
        // An empty answer leaves the previously cached file in place.
        if (!r.body.empty()) hf::Files::writeAtomic(target, r.body);
    });
}

}  // namespace game
