#pragma once
// ProgramRun: helpers for tests that run a program through the shell: the exit code of a command
// line and the whole text of a file it wrote.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The exit code of `command` run by /bin/sh, or -1 when it did not exit normally.
inline int exitCode(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file's whole text; empty when it cannot be read.
inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream f(file);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace testing_support
