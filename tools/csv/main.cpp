/*
 * Installs the command host, then runs the arguments after the program name.
 */
#include "csv/csv_command.h"
#include "hosts/command/command_host.h"

int main(int argc, char** argv) {
  hosts::InstallCommandHost(csv::kFailure);
  return csv::RunCsvCommand({argv + 1, argv + argc});
}
