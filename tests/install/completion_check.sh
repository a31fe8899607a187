#!/usr/bin/env bash
# The bash completions of veskar and veskar-csv offer what each place of the command line takes:
# completion_check.sh <folder of the completion files>
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1/veskar"
source "$1/veskar-csv"
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
mkdir Daten sub
touch KV-HEFTE.DAT zemir.dat t.csv T2.CSV notiz.txt

# The words offered for a command line whose last word is being typed, sorted, joined by blanks.
offered() {
  local fn=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$fn" "$1" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

failures=0
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  if [[ $got != "$want" ]]; then
    echo "for: ${*:2}|  offered: \"$got\"  expected: \"$want\"" >&2
    failures=$((failures + 1))
  fi
}

expect "--help --version --window" _veskar veskar --
expect "Daten sub" _veskar veskar --window ""
expect "Daten sub" _veskar veskar ""
expect "" _veskar veskar sub ""
expect "--help --version export import" _veskar_csv veskar-csv ""
expect "export" _veskar_csv veskar-csv ex
expect "Daten KV-HEFTE.DAT sub zemir.dat" _veskar_csv veskar-csv export ""
expect "--bom --semicolon" _veskar_csv veskar-csv export --
expect "Daten T2.CSV sub t.csv" _veskar_csv veskar-csv export --bom KV-HEFTE.DAT ""
expect "" _veskar_csv veskar-csv export KV-HEFTE.DAT t.csv ""
expect "Daten T2.CSV sub t.csv" _veskar_csv veskar-csv import ""
expect "Daten KV-HEFTE.DAT sub zemir.dat" _veskar_csv veskar-csv import - ""
expect "Daten KV-HEFTE.DAT sub zemir.dat" _veskar_csv veskar-csv import t.csv ""
expect "" _veskar_csv veskar-csv import t.csv KV-HEFTE.DAT ""
[[ $failures -eq 0 ]] && echo "completions as expected"
exit $((failures > 0))
