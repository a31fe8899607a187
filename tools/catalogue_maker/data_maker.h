// Everything the maker writes into DATEN: the three record files and the reference lists.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace catalogue_maker {

inline constexpr std::array<std::string_view, 3> kRecordFiles = {"KV-HEFTE.DAT", "KV-ROMAN.DAT",
                                                                 "ZE-HEFTE.DAT"};
inline constexpr std::array<std::string_view, 8> kListFiles = {"KV-HARD.TXT", "VK.TXT",     "MUTANTEN.TXT",
                                                               "KV-RISS.TXT", "KVR.TXT",    "ZE-ZEIT.TXT",
                                                               "ZE-HARD.TXT", "ZE-RISS.TXT"};

// Reads the list texts of the same names from textsDir and writes all files into outDir.
// A fault in a text throws std::runtime_error naming the file and line; nothing is written then.
void MakeData(const std::filesystem::path& textsDir, const std::filesystem::path& outDir);

}  // namespace catalogue_maker
