#pragma once
// SceneManager: scenes by number. load(n) takes effect at the end of the frame: every object not
// kept across loads is destroyed, then scene n's builder creates the new objects and they wake.
// A load gate may hold a requested load back (its assets are still on their way): the current
// scene runs on and the load happens at the end of the first frame the gate lets it through.

#include <functional>
#include <map>
#include <string>

namespace hf {

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Asked before each requested load with the current scene and the number to open; false
    // holds the load back until a later frame.
    using Gate = std::function<bool(Scene&, int number)>;
    explicit SceneManager(Scene& scene) : scene_(scene) {}

    void registerScene(int number, std::string name, Builder builder);
    bool has(int number) const { return builders_.count(number) != 0; }
    void setLoadGate(Gate gate) { gate_ = std::move(gate); }

    // Asks for scene `number` at the end of this frame (the last request in a frame wins).
    void load(int number);
    // Replaces the scene now (program start and tests; never from inside a frame step).
    void loadNow(int number);
    // Frame step: performs a requested load, once the gate lets it through.
    void applyPending();

    int current() const { return current_; }  // -1 before the first load
    const std::string& currentName() const;
    bool pending() const { return pending_ >= 0; }
    // The scene waiting at the gate, or -1.
    int held() const { return held_; }
    int loadCount() const { return loadCount_; }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    Scene& scene_;
    std::map<int, Entry> builders_;
    Gate gate_;
    int current_ = -1;
    int pending_ = -1;
    int held_ = -1;
    int loadCount_ = 0;
};

}  // namespace hf
