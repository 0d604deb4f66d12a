#pragma once
// AudioClip: a sound by resource path ("Audio/7"); the backend finds and decodes the file.

#include <string>

namespace hf {

class Resources;

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string path) : path_(std::move(path)) {}
    // A clip for a resource path; logs (and still returns the clip) when no such sound exists.
    static AudioClip load(const Resources& resources, const std::string& path);

    const std::string& path() const { return path_; }
    bool valid() const { return !path_.empty(); }

private:
    std::string path_;
};

}  // namespace hf
