#include "dos/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "dos/dos_files.h"
#include "dos/file_calls.h"
#include "machine/child_process.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace dos {
namespace {

constexpr const char kDefaultFile[] = "LPT1.TXT";

struct Channel {
  bool open = false;     // checked at start-up
  bool running = false;  // within a print run
  bool spooler = false;
  std::string name;               // for the error report
  int fd = -1;                    // the file during a run, or the current job of a spooler
  std::vector<std::string> argv;  // the spooler, its program resolved
};
Channel channel;

void CloseFd() {
  if (channel.fd >= 0) close(channel.fd);
  channel.fd = -1;
}

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A program named with a slash is taken as written; otherwise it is looked up in PATH.
// Empty when there is no such program.
std::string ResolveProgram(const std::string& program) {
  struct stat st {};
  if (program.find('/') != std::string::npos) return stat(program.c_str(), &st) == 0 ? program : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/bin:/usr/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (IsExecutable(candidate)) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

void OpenSpooler(std::string_view command) {
  channel.argv = dos::CommandArguments(command);
  std::string program = channel.argv.empty() ? "" : ResolveProgram(channel.argv.front());
  if (program.empty()) machine::RunError(machine::kFileNotFound, channel.name);
  if (!IsExecutable(program)) machine::RunError(machine::kAccessDenied, channel.name);
  channel.argv.front() = program;
}

bool Writable(const std::string& path, int mode = W_OK) {
  return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// Nothing is made here: a file that is missing needs a folder that takes it.
void CheckFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || !Writable(path)) machine::RunError(machine::kAccessDenied, path);
    return;
  }
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) machine::RunError(machine::kPathNotFound, path);
  if (!Writable(folder, W_OK | X_OK)) machine::RunError(machine::kAccessDenied, path);
}

// A FIFO or device is opened without waiting for a reader (none, or no hardware behind it, is a
// device fault); then writes wait as they would for a slow printer.
void OpenFile() {
  const std::string& path = channel.name;
  channel.fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (channel.fd < 0) {
    if (errno == ENXIO || errno == ENODEV) machine::RunError(machine::kDeviceWriteFault, path);
    // With O_CREAT a missing entry can only be a missing folder on the way.
    machine::RunError(
        errno == ENOENT ? machine::kPathNotFound : dos::ErrorFromErrno(errno, machine::kAccessDenied), path);
  }
  int flags = fcntl(channel.fd, F_GETFL);
  if (flags < 0 || fcntl(channel.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    machine::RunError(machine::kDeviceWriteFault, path);
}

// A temporary file, gone from its folder at once; -1 when none can be made.
int UnnamedFile() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/veskar-job-XXXXXX";
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) unlink(pattern.c_str());
  return fd;
}

// A spooler's job collects in a file of its own until the run ends.
void StartJob() {
  channel.fd = UnnamedFile();
  if (channel.fd < 0) machine::RunError(machine::kDeviceWriteFault, channel.name);
}

// A line of another program's UTF-8 as the terminal shows it as text: control characters, C1
// ones included, become blanks; no longer than the screen is wide.
std::string AsText(std::string line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto byte = static_cast<unsigned char>(line[i]);
    bool c1 = byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0;
    if (c1) line[i + 1] = ' ';
    if (byte < 0x20 || byte == 0x7F || c1) line[i] = ' ';
  }
  line.erase(line.find_last_not_of(' ') + 1);
  std::size_t cut = std::min(line.size(), static_cast<std::size_t>(machine::kColumns));
  while (cut < line.size() && cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return line.substr(0, cut);
}

// The last lines a failed spooler wrote to its error output.
std::string SpoolerMessage(int fd) {
  constexpr off_t kKept = 1024;
  constexpr std::size_t kLines = 3;
  off_t size = lseek(fd, 0, SEEK_END);
  off_t from = std::max<off_t>(0, size - kKept);
  std::string bytes(static_cast<std::size_t>(size - from), '\0');
  ssize_t n = pread(fd, bytes.data(), bytes.size(), from);
  bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string line = AsText(bytes.substr(start, end - start));
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  std::string message;
  for (std::size_t i = lines.size() > kLines ? lines.size() - kLines : 0; i < lines.size(); ++i)
    message += (message.empty() ? "" : "\n") + lines[i];
  return message;
}

// Runs the spooler on the job without a shell, away from the terminal; true when it succeeded.
// What it wrote to its error output is kept for the report.
bool HandOverJob(std::string& message) {
  if (lseek(channel.fd, 0, SEEK_SET) != 0) return false;
  int errors = UnnamedFile();
  machine::ChildProgram spooler{channel.argv, channel.fd, true, errors, false};
  int status = 0;
  bool done = machine::RunChild(spooler, status) == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!done && errors >= 0) message = SpoolerMessage(errors);
  if (errors >= 0) close(errors);
  return done;
}

}  // namespace

void OpenPrinter() {
  CloseFd();
  channel = Channel{};
  const char* setting = std::getenv("VESKAR_PRINTER");
  bool named = setting != nullptr && *setting != '\0';
  channel.name = named ? setting : kDefaultFile;
  channel.spooler = channel.name.front() == '|';
  if (channel.spooler)
    OpenSpooler(std::string_view(channel.name).substr(1));
  else if (named)
    CheckFile(channel.name);
  channel.open = true;
}

void BeginPrintRun() {
  if (!channel.open) machine::RunError(machine::kFileNotOpen, "LPT1");
  machine::ShowScreen();  // the printer or its spooler may keep us waiting
  CloseFd();
  if (!channel.spooler) OpenFile();
  channel.running = true;
}

void PrintLine(std::string_view text) {
  if (!channel.running) machine::RunError(machine::kFileNotOpen, "LPT1");
  if (channel.spooler && channel.fd < 0) StartJob();
  std::string line = channel.spooler ? cp437::ToUtf8(text) : std::string(text);
  line += "\r\n";
  if (!dos::WriteAll(channel.fd, line.data(), line.size(), dos::kAtFilePosition))
    machine::RunError(machine::kDeviceWriteFault, channel.name);
  machine::CurrentHost().PrinterLine(text);
}

void EndPrintRun() {
  channel.running = false;
  std::string message;
  bool done = !channel.spooler || channel.fd < 0 || HandOverJob(message);
  CloseFd();
  if (!done) machine::RunError(machine::kDeviceWriteFault, channel.name, message);
}

}  // namespace dos
