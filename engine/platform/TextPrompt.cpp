#include "engine/platform/TextPrompt.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <array>

// The browser's prompt: the answer written as UTF-8 into `out` (at most `size` bytes with its end
// mark); 1 when answered, 0 when cancelled.
// clang-format off
EM_JS(int, hf_text_prompt, (const char* question, const char* current, char* out, int size), {
    var answer = window.prompt(UTF8ToString(question), UTF8ToString(current));
    if (answer == null) return 0;
    stringToUTF8(answer, out, size);
    return 1;
});
// clang-format on
#endif

namespace hf {

bool TextPrompt::available() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

std::optional<std::string> TextPrompt::ask(const std::string& question, const std::string& current) {
#ifdef __EMSCRIPTEN__
    std::array<char, kMaxBytes + 1> answer{};
    if (!hf_text_prompt(question.c_str(), current.c_str(), answer.data(), static_cast<int>(answer.size())))
        return std::nullopt;
    return std::string(answer.data());
#else
    (void)question;
    (void)current;
    return std::nullopt;
#endif
}

}  // namespace hf
