#include "engine/ui/Button.h"

#include "engine/ui/Image.h"

namespace hf {

bool Button::click() {
    if (!clickable()) return false;
    // A copy: the handler may rebind or destroy this button.
    std::function<void()> handler = onClick_;
    if (handler) handler();
    return true;
}

}  // namespace hf
