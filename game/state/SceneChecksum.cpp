/*
 * Feeds names, transforms, velocities and finally the store's JSON text into one digest, without
 * changing the scene. The store part comes from StateJson, so adding or renaming a field there
 * changes the checksum of the same game state.
 */
#include "game/state/SceneChecksum.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/record/SessionDigest.h"
#include "game/state/StateJson.h"
#include "game/state/hDataManager.h"

namespace game {

std::uint64_t SceneChecksum::of(const hf::Scene& scene) {
    hf::SessionDigest d;
    for (const auto& object : scene.objects()) {
        // An object under an inactive parent is left out too.
        if (!object->activeInHierarchy()) continue;
        d.add(object->name());
        const hf::Vec3 p = object->transform().position();
        const hf::Quat q = object->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) d.add(f);
        // An object without a rigid body adds only its name and transform.
        if (const hf::RigidBody* body = object->getComponent<hf::RigidBody>()) {
            const hf::Vec3 v = body->velocity(), w = body->angularVelocity();
            for (float f : {v.x, v.y, v.z, w.x, w.y, w.z}) d.add(f);
        }
    }
    // Found, never made: a checksum must not add a store to a scene that has none yet.
    if (const auto* store = scene.findObjectOfType<hDataManager>(true))
        d.add(StateJson::toJson(*store).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return d.value();
}

}  // namespace game
