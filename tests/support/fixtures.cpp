/*
 * Gives tests a throwaway working folder, restores environment variables and reads text out of
 * recorded screens. WorkDir changes the current directory of the whole process, so nested ones
 * must end in reverse order. The cache folder belongs to a static object instead and lasts until
 * the process exits.
 */
#include "support/fixtures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {
namespace {

// The viewer keeps the screens it made in the user's cache folder. Each test process, and every
// program it starts, has a cache folder of its own instead, which is gone when it ends.
struct OwnCacheFolder {
  OwnCacheFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veskar-cache-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in place, so it needs a writable string,
    // copied only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = pattern;
    setenv("XDG_CACHE_HOME", path.c_str(), 1);
  }
  ~OwnCacheFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};
const OwnCacheFolder ownCacheFolder;

}  // namespace

WorkDir::WorkDir() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "veskar-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

WorkDir::~WorkDir() {
  // Leave the folder before deleting it, or the process would be left in a directory that no
  // longer exists.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WorkDir::Write(const std::string& path, std::string_view bytes) const {
  // The path must be relative, since joining an absolute one would discard path_.
  std::filesystem::path full = std::filesystem::path(path_) / path;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << bytes;
}

void WorkDir::WriteProgram(const std::string& path, std::string_view script) const {
  Write(path, script);
  chmod((std::filesystem::path(path_) / path).c_str(), 0755);
}

void WorkDir::CopySample(const std::string& sample, const std::string& path) const {
  std::ifstream in(std::string(VESKAR_SOURCE_DIR) + "/data/" + sample, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) throw std::runtime_error("no sample " + sample);
  Write(path, bytes);
}

std::string WorkDir::Read(const std::string& path) const {
  std::ifstream in(std::filesystem::path(path_) / path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied because setenv may invalidate the pointer; had_ tells an unset
  // variable from an empty one.
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

std::string Trimmed(const hosts::Snapshot& shot, int row) {
  std::string text = shot.Row(row);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

const hosts::Snapshot* ScreenWith(const hosts::ScriptResult& result, std::string_view text) {
  // Searches from the newest screen back; text that runs over two rows is not found.
  for (auto it = result.screens.rbegin(); it != result.screens.rend(); ++it)
    for (int row = 1; row <= machine::kRows; ++row)
      if (it->Row(row).find(text) != std::string::npos) return &*it;
  return nullptr;
}

}  // namespace testing_support
