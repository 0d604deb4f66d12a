// The host script reader: any text parses or is refused with a reason naming a line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "game/host/HostScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = game::HostScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!script) fuzz::check(error.rfind("line ", 0) == 0, "a refusal names its line");
    return 0;
}
