// The floor of a scan: the file read from start to end in 64 KiB pieces, warm in the page
// cache, with nothing done to the bytes.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace bench {

inline void PlainReadLoop(benchmark::State& state, const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    state.SkipWithError("no file");
    return;
  }
  static char buffer[64 * 1024];
  for (auto _ : state) {
    off_t at = 0;
    for (ssize_t n = 0; (n = pread(fd, buffer, sizeof buffer, at)) > 0; at += n)
      benchmark::DoNotOptimize(buffer);
  }
  close(fd);
}

}  // namespace bench
