#pragma once
// SceneDump: every active object of the scene at one frame as JSON, for scripted runs:
// {"frame": N, "objects": [{"name","parent","tag","layer","components":[...],"world":[x,y,z],
// "screen":[x,y]}]}. "screen" (720x1280 reference pixels, origin bottom left) appears only for
// objects in front of the main camera. Decorators add fields per object: the UI layer adds
// "rect" [cx,cy,w,h] and "text" there.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace hf {
class GameObject;
class Scene;
}  // namespace hf

namespace app {

class SceneDump {
public:
    using Decorator = std::function<void(const hf::GameObject&, nlohmann::json&)>;
    void addDecorator(Decorator d) { decorators_.push_back(std::move(d)); }

    nlohmann::json dump(hf::Scene& scene, long long frame) const;
    // Writes the dump; false (logged) when the file cannot be written.
    bool write(hf::Scene& scene, long long frame, const std::filesystem::path& file) const;

private:
    std::vector<Decorator> decorators_;
};

}  // namespace app
