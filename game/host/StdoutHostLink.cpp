/*
 * Writes each text as one line and flushes at once.
 */
#include "game/host/StdoutHostLink.h"

#include <iostream>

namespace game {

void StdoutHostLink::send(const std::string& text) {
    std::cout << text << '\n' << std::flush;
}

}  // namespace game
