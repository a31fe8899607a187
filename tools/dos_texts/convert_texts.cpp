// Writes the CP437 form of every text below a source folder into the data folder, keeping the
// relative paths: convert_texts tools/texts data/DATEN
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "dos_texts/dos_text.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: convert_texts QUELLORDNER ZIELORDNER\n";
    return 2;
  }
  const fs::path source = argv[1], target = argv[2];
  bool failed = false;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    dos_texts::DosText text = dos_texts::ToDosText(utf8);
    if (!text.problem.empty()) {
      std::cerr << entry.path().string() << ": " << text.problem << "\n";
      failed = true;
      continue;
    }
    fs::path out = target / fs::relative(entry.path(), source);
    fs::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << text.bytes;
  }
  return failed ? 1 : 0;
}
