// Collection files written by the tests themselves, and runs of the collection screens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/collection_file.h"
#include "collections/browser.h"
#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "shell/collection_menu.h"
#include "support/collection_files.h"
#include "support/run_screen.h"

namespace novel_files {

// One 82-byte record with zeros behind both texts; texts are CP437 or UTF-8.
inline std::string Record(std::string_view title, std::string_view author) {
  std::string t = cp437::FromUtf8IfUtf8(title), a = cp437::FromUtf8IfUtf8(author);
  std::string bytes(82, '\0');
  bytes[0] = static_cast<char>(t.size());
  bytes.replace(1, t.size(), t);
  bytes[51] = static_cast<char>(a.size());
  bytes.replace(52, a.size(), a);
  return bytes;
}

// Novels "Titel 1".."Titel n" by "Autor 1".."Autor n".
inline std::string Numbered(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += Record("Titel " + std::to_string(i), "Autor " + std::to_string(i));
  return bytes;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first recorded screen on which the text stands.
inline const hosts::Snapshot* FirstWith(const hosts::ScriptResult& r, std::string_view text) {
  for (const hosts::Snapshot& s : r.screens)
    for (int row = 1; row <= machine::kRows; ++row)
      if (s.Row(row).find(text) != std::string::npos) return &s;
  return nullptr;
}

// Row 6 of each browser screen of a novel, in order.
inline std::vector<std::string> NovelRows(const hosts::ScriptResult& r) {
  std::vector<std::string> rows;
  for (const hosts::Snapshot& s : r.screens) {
    if (!s.Row(15).starts_with(" <Space>")) continue;
    std::string row = s.Row(6);
    rows.push_back(row.erase(row.find_last_not_of(' ') + 1));
  }
  return rows;
}

// The collection menu of a kind, as a series menu calls it.
inline hosts::ScriptResult RunMenu(int kind, const hosts::Script& script) {
  return testing_support::RunScreen(script, [kind] {
    collections::CollectionKind = static_cast<collections::Kind>(kind);
    shell::CollectionMenu();
  });
}

// A screen of the collection open as the collection menu leaves it to the screens it calls.
inline hosts::ScriptResult RunOpen(int kind, const hosts::Script& script,
                                   const std::function<void()>& screen) {
  return testing_support::RunScreen(script, [&] {
    testing_support::OpenAsCollectionMenuDoes(kind);
    screen();
    collections::CollectionFile.Close();
  });
}

// The browser on the open collection of a kind.
inline hosts::ScriptResult Browse(int kind, const hosts::Script& script) {
  return RunOpen(kind, script, collections::BrowseNovels);
}

}  // namespace novel_files
