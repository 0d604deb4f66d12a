// The program's input script reader: any text parses or is refused with a message naming a
// line; every event it keeps has finite coordinates and a frame that is not negative.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::InputEvent> events;
    auto error = app::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), events);
    if (error) fuzz::check(events.empty(), "a refused script keeps no events");
    for (const auto& e : events) {
        fuzz::check(std::isfinite(e.x) && std::isfinite(e.y), "coordinates are finite");
        fuzz::check(e.frame >= 0, "frames are not negative");
    }
    return 0;
}
