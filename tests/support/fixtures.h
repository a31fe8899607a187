// Test fixtures: a fresh working directory, and helpers to read recorded screens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "hosts/script/script_host.h"

namespace testing_support {

// A new empty directory that is the current directory while the object lives.
class WorkDir {
 public:
  WorkDir();
  // Filled before anything declared after it starts: a fixture's program must find its files.
  explicit WorkDir(const std::function<void(const WorkDir&)>& fill) : WorkDir() { fill(*this); }
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  // Writes a file (host path with '/'), making its folders.
  void Write(const std::string& path, std::string_view bytes) const;
  // A file with the run bit, standing in for an external program.
  void WriteProgram(const std::string& path, std::string_view script = "#!/bin/sh\nexit 0\n") const;
  // Copies a file of the sample data (the source tree's data folder, host path with '/') to the
  // path given; a missing or empty sample throws.
  void CopySample(const std::string& sample, const std::string& path) const;
  // The bytes of a file (host path with '/'); empty when there is none.
  std::string Read(const std::string& path) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// An environment variable set (or, with nullptr, removed) while the object lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

// The row's text with trailing blanks removed.
std::string Trimmed(const hosts::Snapshot& shot, int row);

// The last recorded screen on which the text stands somewhere; nullptr if none.
const hosts::Snapshot* ScreenWith(const hosts::ScriptResult& result, std::string_view text);

}  // namespace testing_support
