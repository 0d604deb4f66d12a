#pragma once
// HiredisArgv: a command's binary-safe arguments as hiredis's argv calls take them (pointers and
// lengths into the strings, which must outlive it).

#include <cstddef>
#include <string>
#include <vector>

namespace server {

struct HiredisArgv {
    explicit HiredisArgv(const std::vector<std::string>& args) {
        argv.reserve(args.size());
        lens.reserve(args.size());
        for (const auto& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
    }
    int count() const { return static_cast<int>(argv.size()); }

    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
};

}  // namespace server
