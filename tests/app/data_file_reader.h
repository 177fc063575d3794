// Reads what the program left in its data directory: whole files, and the data file's two parts.
#pragma once

#include <filesystem>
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

}  // namespace test_support
