/*
 * A host without keyboard, mouse or sound: its input and tone calls do nothing or report nothing,
 * and the program's end becomes the exit status of the process.
 */
#include "platform/command_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"
#include "platform/program_end.h"

namespace platform {
namespace {

class CommandHost : public Host {
 public:
  explicit CommandHost(int failureCode) : failureCode_(failureCode) {}

  bool KeyReady() override { return false; }
  // No key can come, so a wait for one halts the program instead of blocking.
  std::uint16_t KeyWait() override { Halt(kCtrlBreak); }
  void MouseEvent() override {}
  ClockReading Clock() override { return {}; }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Pause(int) override {}
  int Exec(std::string_view, std::string_view) override { return kFileNotFound; }
  [[noreturn]] void End(int code, const std::string& report) override {
    if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
    std::exit(code == 0 ? 0 : failureCode_);
  }

 private:
  int failureCode_;
};

}  // namespace

// The host is built on the first call; later calls keep that first failureCode.
void InstallCommandHost(int failureCode) {
  static CommandHost host(failureCode);
  InstallHost(&host);
}

}  // namespace platform
