#pragma once
// SaveFileText: test helpers that read and edit the save file's elements with pugixml, so tests
// can check what the store wrote and damage or change a file before a restart.

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"

namespace testing_support {

inline std::filesystem::path saveFilePath(const std::filesystem::path& dataDir) {
    return dataDir / "BasketBallDataSave.xml";
}

// The elements under DataInfo/Data in file order, as (name, text); empty when unreadable.
inline std::vector<std::pair<std::string, std::string>> saveElements(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> out;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return out;
    for (pugi::xml_node e : doc.child("DataInfo").child("Data").children()) out.emplace_back(e.name(), e.child_value());
    return out;
}

inline std::optional<std::string> saveElement(const std::filesystem::path& file, const std::string& name) {
    for (const auto& [n, v] : saveElements(file))
        if (n == name) return v;
    return std::nullopt;
}

// Sets (adding it when missing) or, with nullopt, removes one element of an existing save file.
inline void editSaveFile(const std::filesystem::path& file, const std::string& name,
                         const std::optional<std::string>& value) {
    pugi::xml_document doc;
    doc.load_file(file.c_str(), pugi::parse_default | pugi::parse_declaration);
    pugi::xml_node data = doc.child("DataInfo").child("Data");
    pugi::xml_node e = data.child(name.c_str());
    if (!value) {
        data.remove_child(e);
    } else {
        if (!e) e = data.append_child(name.c_str());
        while (e.first_child()) e.remove_child(e.first_child());
        e.append_child(pugi::node_pcdata).set_value(value->c_str());
    }
    doc.save_file(file.c_str());
}

}  // namespace testing_support
