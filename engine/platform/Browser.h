#pragma once
// Browser: opens a web address in the desktop's browser (SDL's URL opener). Only http and https
// addresses are opened; anything else is refused and logged.

#include <string>

namespace hf {

class Browser {
public:
    // Hands the address to the system; false (logged) when refused or the system fails.
    static bool open(const std::string& url);
};

}  // namespace hf
