/*
 * Gives programs without a screen a host that reports no input, ignores sound and refuses to start
 * other programs.
 */
#include "hosts/command/command_host.h"

#include <cstdio>
#include <cstdlib>

#include "machine/host.h"
#include "machine/program_end.h"

namespace hosts {
namespace {

class CommandHost : public machine::Host {
 public:
  explicit CommandHost(int failureCode) : failureCode_(failureCode) {}

  bool KeyReady() override { return false; }
  // No key can come, so a wait halts the program instead of blocking for ever.
  std::uint16_t KeyWait() override { machine::Halt(machine::kCtrlBreak); }
  void MouseEvent() override {}
  machine::ClockReading Clock() override { return {}; }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Pause(int) override {}
  int Exec(std::string_view, std::string_view) override { return machine::kFileNotFound; }
  [[noreturn]] void End(int code, const std::string& report) override {
    if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
    // Every code but 0 becomes the tool's own failure code.
    std::exit(code == 0 ? 0 : failureCode_);
  }

 private:
  int failureCode_;
};

}  // namespace

void InstallCommandHost(int failureCode) {
  // Static, since its address is handed on; the first call's failure code stays for later calls.
  static CommandHost host(failureCode);
  machine::InstallHost(&host);
}

}  // namespace hosts
