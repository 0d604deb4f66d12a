#pragma once
// SessionFiles: a session recording's records read whole, written back (after a test edits one),
// and inflated to one text, for tests that cut, edit or search recordings.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/record/SessionReader.h"
#include "engine/record/SessionRecord.h"
#include "engine/record/SessionWriter.h"

namespace testing_support {

inline std::vector<hf::SessionRecord> readRecords(const std::filesystem::path& file) {
    std::vector<hf::SessionRecord> out;
    auto reader = hf::SessionReader::open(file, nullptr);
    if (!reader) return out;
    while (auto r = reader->next()) out.push_back(std::move(*r));
    return out;
}

inline bool writeRecords(const std::filesystem::path& file, const std::vector<hf::SessionRecord>& records) {
    hf::SessionWriter writer(file, nullptr);
    for (const auto& r : records) writer.write(r);
    writer.flush();
    return writer.ok();
}

// Every record's bytes one after another: what a search for a secret must not find.
inline std::string inflatedRecording(const std::filesystem::path& file) {
    std::string out;
    for (const auto& r : readRecords(file)) r.encode(out);
    return out;
}

}  // namespace testing_support
