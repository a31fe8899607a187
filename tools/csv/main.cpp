#include "csv/csv_command.h"
#include "platform/command_host.h"

int main(int argc, char** argv) {
  platform::InstallCommandHost(csv::kFailure);
  return csv::RunCsvCommand({argv + 1, argv + argc});
}
