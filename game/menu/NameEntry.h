#pragma once
// NameEntry: the main menu's panel where the player sets the name others see, opened by the host
// when the sign-in button asks (NativeNameEntry). Typed keys edit the name on the desktop; a tap
// on the field opens the platform's own text dialog where there is one (a phone's browser). OK
// hands the name to the host, which keeps it and answers with the name and the sign-in result.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class NameEntry : public hf::Component {
public:
    static constexpr std::size_t kMaxChars = 12;  // whole characters of a name
    static constexpr const char* kQuestion = "YOUR NAME";

    hf::Ref<hf::Text> field;  // shows the name being typed, with a caret

    // Opens the panel with `current` in the field (cut to kMaxChars, control characters dropped).
    void Open(const std::string& current);
    void FieldTap();
    void OkBt();
    void CancelBt();

    const std::string& name() const { return name_; }
    bool shown() const;

protected:
    void update() override;

private:
    void type(const std::string& utf8);
    void erase();
    void refresh();
    std::string name_;
    float caretClock_ = 0;
};

}  // namespace game
