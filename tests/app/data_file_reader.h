// Reads what the program left in its data directory: whole files, and the data file's two parts.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace test_support {

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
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

}  // namespace test_support
