// Runs a built program with stdin from /dev/null and collects what it wrote and its exit code.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int exitCode = -1;  // 128 + signal when it was killed
  std::string out;
  std::string err;
};

// Reads both pipes as the data comes, so that neither fills up and stops the program.
inline void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* texts[2] = {&out, &err};
  char buffer[4096];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) texts[i]->append(buffer, static_cast<std::size_t>(n));
      if (n == 0 || (n < 0 && errno != EINTR)) close(fds[i].fd), fds[i].fd = -1;
    }
  }
}

// Runs in the current directory with only TERM set. A program that hangs is ended by an alarm
// after a minute, so a fault shows as a failed test instead of a stuck run.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& term = "xterm-256color") {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]), close(err[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::string termEntry = "TERM=" + term;
    char* environment[] = {termEntry.data(), nullptr};
    alarm(60);
    execve(program.c_str(), argv.data(), environment);
    _exit(127);
  }
  close(out[1]), close(err[1]);
  ProgramRun run;
  ReadBoth(out[0], err[0], run.out, run.err);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace testing_support
