#pragma once
// SceneManager: scenes by number. load(n) takes effect at the end of the frame: every object not
// kept across loads is destroyed, then scene n's builder creates the new objects and they wake.

#include <functional>
#include <map>
#include <string>

namespace hf {

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Scene& scene) : scene_(scene) {}

    void registerScene(int number, std::string name, Builder builder);
    bool has(int number) const { return builders_.count(number) != 0; }

    // Asks for scene `number` at the end of this frame (the last request in a frame wins).
    void load(int number);
    // Replaces the scene now (program start and tests; never from inside a frame step).
    void loadNow(int number);
    // Frame step: performs a requested load.
    void applyPending();

    int current() const { return current_; }  // -1 before the first load
    const std::string& currentName() const;
    bool pending() const { return pending_ >= 0; }
    int loadCount() const { return loadCount_; }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    Scene& scene_;
    std::map<int, Entry> builders_;
    int current_ = -1;
    int pending_ = -1;
    int loadCount_ = 0;
};

}  // namespace hf
