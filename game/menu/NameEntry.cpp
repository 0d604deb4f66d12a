/*
 * Edits a short UTF-8 name and sends it to the host. Open(), typed keys and the platform dialog
 * all pass their text through printable(), so name_ keeps to kMaxChars whole characters without
 * control codes. update() applies the frame's keys first, then Enter, then redraws the field with
 * its caret. OkBt() sends the trimmed name and closes the panel; CancelBt() closes it without
 * sending.
 */
#include "game/menu/NameEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/platform/TextPrompt.h"
#include "engine/ui/Text.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/menu/MenuSound.h"

namespace game {

namespace {

// The whole characters of `text` that a name keeps: no control characters, broken UTF-8 dropped.
std::string printable(const std::string& text, std::size_t maxChars, std::size_t have) {
    std::string out;
    // `have` counts characters already in the name, so the limit covers old and new text together:
    // with 10 of 12 present, a paste of 5 adds 2.
    for (std::size_t i = 0; i < text.size() && have < maxChars;) {
        const std::size_t len = hf::Utf8::charLength(text, i);
        if (len == 0) {
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (len > 1 || (c >= 0x20 && c != 0x7f)) {
            out += text.substr(i, len);
            ++have;
        }
        i += len;
    }
    return out;
}

std::size_t charCount(const std::string& text) {
    std::size_t n = 0;
    // A broken byte has length 0 and is stepped over as one, or the loop would never end.
    for (std::size_t i = 0; i < text.size(); ++n) i += std::max<std::size_t>(1, hf::Utf8::charLength(text, i));
    return n;
}

// Blanks at both ends go.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void NameEntry::Open(const std::string& current) {
    name_ = printable(current, kMaxChars, 0);
    // Zero puts the caret in its visible half, so it shows at once.
    caretClock_ = 0;
    gameObject().setActive(true);
    refresh();
}

bool NameEntry::shown() const {
    return gameObject().activeInHierarchy();
}

void NameEntry::type(const std::string& utf8) {
    name_ += printable(utf8, kMaxChars, charCount(name_));
}

void NameEntry::erase() {
    // Back to the start of the last whole character.
    std::size_t last = 0;
    for (std::size_t i = 0; i < name_.size(); i += std::max<std::size_t>(1, hf::Utf8::charLength(name_, i))) last = i;
    // Cuts from the last character's first byte to the end, so a multi-byte character goes as a
    // whole; an empty name stays empty.
    name_.erase(name_.empty() ? 0 : last);
}

void NameEntry::refresh() {
    // The caret blinks twice a second after the name.
    const bool caret = std::fmod(caretClock_, 1.0f) < 0.5f;
    const std::string shown = name_ + (caret ? "|" : " ");
    if (hf::Text* t = field.get(); t && t->text() != shown) t->setText(shown);
}

void NameEntry::update() {
    hf::Input& in = engine().input();
    // Typed text and backspaces in the order they came.
    const std::string& typed = in.typedText();
    for (std::size_t start = 0; start < typed.size();) {
        // With no backspace left, find() gives npos and min() turns it into the end of the text.
        // "ab", backspace, "c" types "ab", erases "b" and types "c", leaving "ac".
        const std::size_t stop = std::min(typed.find(hf::Input::kBackspace, start), typed.size());
        if (stop > start) type(typed.substr(start, stop - start));
        if (stop < typed.size()) erase();
        start = stop + 1;
    }
    if (in.enterPressed()) {
        OkBt();
        return;
    }
    caretClock_ += engine().time().unscaledDeltaTime;
    refresh();
}

void NameEntry::FieldTap() {
    if (!hf::TextPrompt::available()) return;  // the keys type into the field
    // No answer from the dialog leaves the name as it was.
    if (std::optional<std::string> answer = hf::TextPrompt::ask(kQuestion, name_)) {
        name_ = printable(*answer, kMaxChars, 0);
        refresh();
    }
}

void NameEntry::OkBt() {
    MenuSound::play(*this, MenuSound::kButtonSound);
    const std::string chosen = trimmed(name_);
    if (chosen.empty()) return;  // a name needs a character; the panel stays
    hNetworkMessage::getInstance(scene()).JniMessageStr(MSG_GOOGLELOGIN, chosen);
    gameObject().setActive(false);
}

void NameEntry::CancelBt() {
    MenuSound::play(*this, MenuSound::kButtonSound);
    gameObject().setActive(false);
}

}  // namespace game
