// The host calls that change a file, behind the seam that lets tests make them fail
// (FailFileCall in record_file.h).
#pragma once

#include <cstddef>
#include <string>

namespace dos {

// For WriteAll: where the file stands (an appended file, a pipe, a device), not at an offset.
inline constexpr long long kAtFilePosition = -1;

// Finishes short writes and writes interrupted by a signal; false with errno set on a failure.
bool WriteAll(int fd, const char* data, std::size_t count, long long offset);
// fdatasync; 0 or -1 with errno set.
int SyncFile(int fd);
// fsync of a folder, so that a rename in it reaches the disk; counted as a Sync. 0 or -1 with
// errno set.
int SyncFolder(const std::string& folder);
// ftruncate; 0 or -1 with errno set.
int TruncateFile(int fd, long long length);

}  // namespace dos
