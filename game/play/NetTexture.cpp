/*
 * Uses iRimSizeUP as an index into four texture names: level 2 gives "170923/ring2". Levels
 * outside 0 to 3 return before the array is read.
 */
#include "game/play/NetTexture.h"

#include "engine/render/MeshRenderer.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// Net texture by rim-size upgrade level 0 to 3.
constexpr const char* kRingTexture[4] = {"170923/ring0", "170923/ring1", "170923/ring2", "170923/ring3"};

}  // namespace

void NetTexture::awake() {
    int level = hDataManager::getInstance(scene()).iRimSizeUP;
    if (level < 0 || level > 3) return;
    if (auto* renderer = getComponent<hf::MeshRenderer>()) renderer->material.texture = kRingTexture[level];
}

}  // namespace game
