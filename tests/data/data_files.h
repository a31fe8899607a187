// The committed sample data, read the way the program reads it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace data_files {

// The build must define VESKAR_SOURCE_DIR as a string; the other two paths are built from it, so
// this definition has to stay first.
inline const std::filesystem::path kSourceDir = VESKAR_SOURCE_DIR;
inline const std::filesystem::path kDataDir = kSourceDir / "data" / "DATEN";
inline const std::filesystem::path kTextsDir = kSourceDir / "tools" / "catalogue_maker" / "texts";

// A file that cannot be opened gives an empty string and no error, so callers check for that.
// Binary mode keeps CR LF as it is.
inline std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Record {
  // The position in the file counted from 1; the record itself holds no number.
  int novel;
  std::string title;
  std::string author;
  std::string bytes;  // all 82
};

inline std::vector<Record> Records(const std::string& fileName) {
  std::string bytes = Read(kDataDir / fileName);
  std::vector<Record> records;
  // Offset 164 is novel 164 / 82 + 1 = 3. An incomplete record at the end is dropped.
  for (std::size_t at = 0; at + 82 <= bytes.size(); at += 82) {
    std::string raw = bytes.substr(at, 82);
    auto titleLength = static_cast<unsigned char>(raw[0]);
    auto authorLength = static_cast<unsigned char>(raw[51]);
    records.push_back(
        {static_cast<int>(at / 82 + 1), raw.substr(1, titleLength), raw.substr(52, authorLength), raw});
  }
  return records;
}

// Lines without their CR LF.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    // A last line without CR LF still counts; the step past it then ends the loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace data_files
