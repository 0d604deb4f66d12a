#pragma once
// NoticeBanner: a short line across the top of the screen that tells the player what just
// happened: what a reward, purchase or unlock gave, what the host did with a request ("copied to
// the clipboard", "no address is set"), an opponent who left. Each line shows for a couple of
// seconds; lines that arrive meanwhile wait their turn (a few at the most, the oldest dropped).
// Every scene with a canvas that can get such news has one.

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Scene;
class UiTween;
}  // namespace hf

namespace game {

class NoticeBanner : public hf::Component {
public:
    static constexpr std::size_t kMaxWaiting = 4;
    static constexpr std::size_t kMaxBytes = 160;  // a longer line is cut on a character boundary
    static constexpr float kShowSeconds = 2.4f;

    hf::Ref<hf::UiTween> line;  // the panel picture with its Text on the same element

    // Shows `text` on the scene's banner (logged either way, under "notice"); false when the scene
    // has none. Control characters are dropped and invalid UTF-8 mended.
    static bool Show(hf::Scene& scene, const std::string& text);
    void show(const std::string& text);

    // The line on screen now ("" when none) and the lines waiting.
    const std::string& current() const { return current_; }
    std::size_t waiting() const { return waiting_.size(); }

protected:
    void update() override;

private:
    void next();
    std::deque<std::string> waiting_;
    std::string current_;
};

}  // namespace game
