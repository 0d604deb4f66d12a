/*
 * Shows short messages one at a time. Show() logs the text and finds the scene's banner; show()
 * queues it and starts it at once if nothing is playing. From then on update() waits for the tween
 * to finish before next() takes the following line, and empties current_ when none is left.
 */
#include "game/menu/NoticeBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"

namespace game {

namespace {

// One line of plain text: control characters (line breaks included) become blanks.
std::string cleaned(const std::string& text) {
    std::string out = hf::Utf8::sanitize(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    // Cut last, after the text has been mended, so the limit applies to what is shown.
    return hf::Utf8::truncate(out, NoticeBanner::kMaxBytes);
}

}  // namespace

bool NoticeBanner::Show(hf::Scene& scene, const std::string& text) {
    const std::string shown = cleaned(text);
    hf::Log::info("notice", shown);
    NoticeBanner* banner = scene.findObjectOfType<NoticeBanner>();
    if (!banner) return false;
    banner->show(shown);
    return true;
}

void NoticeBanner::show(const std::string& text) {
    const std::string shown = cleaned(text);
    if (shown.empty()) return;
    // With four lines waiting, a fifth pushes out the oldest, so the newest news is kept.
    if (waiting_.size() >= kMaxWaiting) waiting_.pop_front();
    waiting_.push_back(shown);
    const hf::UiTween* tween = line.get();
    // Without a tween the line goes straight to current_, and nothing is drawn.
    if (!tween || !tween->playing()) next();
}

void NoticeBanner::update() {
    const hf::UiTween* tween = line.get();
    if (tween && tween->playing()) return;
    if (waiting_.empty())
        current_.clear();
    else
        next();
}

void NoticeBanner::next() {
    if (waiting_.empty()) return;
    current_ = waiting_.front();
    waiting_.pop_front();
    hf::UiTween* tween = line.get();
    if (!tween) return;
    if (auto* text = tween->getComponent<hf::Text>()) text->setText(current_);
    auto* rect = tween->getComponent<hf::RectTransform>();
    // Both ends of the tween use the present position, so the line stays where the screen put it.
    const hf::Vec2 at = rect ? rect->anchoredPosition : hf::Vec2{};
    tween->play({at, 0.92f, 1.0f}, {at, 1.0f, 0.0f}, kShowSeconds, 0.8f);
}

}  // namespace game
