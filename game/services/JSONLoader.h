#pragma once
// JSONLoader: a screen element that, when created, fetches the push-topic file from the maker's
// content host into the cache folder ("/topic_push.json"). Without a content host setting it
// does nothing.

#include "engine/core/Component.h"

namespace game {

class JSONLoader : public hf::Component {
public:
    static constexpr const char* kPath = "/Firebase_Topic_Push/firebase_topic_push.json";
    static constexpr const char* kCacheName = "/topic_push.json";

protected:
    void awake() override;
};

}  // namespace game
