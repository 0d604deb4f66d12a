/*
 * Walks the scene's live objects into JSON and saves it as text. write() calls dump() and hands
 * the resulting text to an atomic file write; dump() itself touches no file. The registered
 * decorators run last on each object, so their fields join the built-in ones or replace them.
 */
#include "app/SceneDump.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"

namespace app {

nlohmann::json SceneDump::dump(hf::Scene& scene, long long frame) const {
    nlohmann::json objects = nlohmann::json::array();
    hf::Camera* cam = hf::Camera::main(scene);
    hf::Vec2 screen = scene.engine().input().screenSize();
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        nlohmann::json j;
        j["name"] = o->name();
        j["parent"] = o->parent() ? nlohmann::json(o->parent()->name()) : nlohmann::json(nullptr);
        j["tag"] = o->tag();
        j["layer"] = o->layer();
        nlohmann::json comps = nlohmann::json::array();
        for (const auto& c : o->components()) comps.push_back(c->typeName());
        j["components"] = comps;
        hf::Vec3 w = o->transform().position();
        j["world"] = {w.x, w.y, w.z};
        if (cam && screen.x > 0 && screen.y > 0) {
            hf::Vec3 s = cam->worldToScreenPoint(w);
            // Rescales to the 720x1280 reference: on a 1440x2560 screen the point (720, 640)
            // becomes (360, 320). The z test drops points behind the camera.
            if (s.z > 0) j["screen"] = {s.x * 720.0f / screen.x, s.y * 1280.0f / screen.y};
        }
        for (const Decorator& d : decorators_) d(*o, j);
        objects.push_back(std::move(j));
    }
    return {{"frame", frame}, {"objects", objects}};
}

bool SceneDump::write(hf::Scene& scene, long long frame, const std::filesystem::path& file) const {
    // The replace handler turns invalid UTF-8 in a name or text into U+FFFD; the default one would
    // throw.
    std::string text = dump(scene, frame).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!hf::Files::writeAtomic(file, text)) {
        hf::Log::warn("dump", "cannot write the scene dump '" + file.string() + "'");
        return false;
    }
    return true;
}

}  // namespace app
