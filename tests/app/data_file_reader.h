// Reads what the program left in its data directory: whole files, and the data file's two parts; and
// writes a data file for the program to find.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/files.h"

namespace test_support {

// Empty when the file is missing.
inline std::string read_text(const std::filesystem::path& path) {
    return engine::read_file(path).value_or("");
}

struct DataFileParts {
    nlohmann::json settings;
    nlohmann::json history;
};

// The settings and the history of a data file, or none when the file is missing or not in two parts.
// Throws when a part is not JSON.
inline std::optional<DataFileParts> read_data_file(const std::filesystem::path& path) {
    const auto text = read_text(path);
    const auto separator = text.find("\n\n\n");
    if (separator == std::string::npos) {
        return std::nullopt;
    }
    return DataFileParts{nlohmann::json::parse(text.substr(0, separator)),
                         nlohmann::json::parse(text.substr(separator + 3))};
}

// A data file of the given settings and history, in the layout read_data_file reads.
inline void write_data_file(const std::filesystem::path& path, const std::string& history,
                            const std::string& settings = R"({"DefaultPort":9999})") {
    std::ofstream(path, std::ios::binary) << settings << "\n\n\n" << history;
}

}  // namespace test_support
