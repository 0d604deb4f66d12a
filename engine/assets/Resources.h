#pragma once
// Resources: runtime assets by the game's path names ("My/lang", "UI/1_ingame/timeout_2",
// "Audio/7") under one asset folder. A missing resource is an absent value, never a crash.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hf {

class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }
    // A folder of font subsets the text rasterizer falls back to where a font is not installed
    // (the web page's start); empty: none.
    void setFontSubsets(std::filesystem::path folder) { fontSubsets_ = std::move(folder); }
    const std::filesystem::path& fontSubsets() const { return fontSubsets_; }

    // The file behind a resource path, trying the given endings in order.
    std::optional<std::filesystem::path> find(std::string_view path, const std::vector<std::string>& endings) const;
    // A text resource (".txt", ".json", ".xml" or the bare name).
    std::optional<std::string> loadText(std::string_view path) const;
    // Picture and sound files, for the renderer and audio backends.
    std::optional<std::filesystem::path> findImage(std::string_view path) const;
    std::optional<std::filesystem::path> findAudio(std::string_view path) const;
    // A picture's own size in pixels (width, height) from its PNG header, without decoding it;
    // absent when there is no such picture or it is not a readable PNG. For natural-size layout
    // in headless runs too.
    std::optional<std::pair<int, int>> imageSize(std::string_view path) const;

    // Pictures a coming screen will show: every picture in `folder` ("UI/0_main/") is queued
    // for the renderer to load ahead, a few a frame, while the current screen waits.
    void prefetchPictures(std::string_view folder);
    void prefetchPicture(std::string path) { prefetch_.push_back(std::move(path)); }
    // The next queued picture path; false when none is left.
    bool nextPrefetch(std::string& path);
    void clearPrefetch() { prefetch_.clear(); }

private:
    std::filesystem::path root_;
    std::filesystem::path fontSubsets_;
    std::deque<std::string> prefetch_;
};

}  // namespace hf
