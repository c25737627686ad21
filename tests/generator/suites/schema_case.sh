#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One schema set of a suite, as a user meets it: ostrel-xsd with its default
# options, the binding and its round-trip program compiled, the program run
# over the valid instances from the work folder, where no schema is: the
# binding validates against the schemas it carries.
#   schema_case.sh roundtrip GENERATOR FLAGS WORK SCHEMA [INSTANCE...]
#   schema_case.sh refused   GENERATOR FLAGS WORK SCHEMA
# FLAGS: a response file of compiler and linker options for the compiler in
# $OSTREL_SUITE_CXX. "refused": the validator does not compile the set, and
# ostrel-xsd must say so and write nothing.
set -uo pipefail

mode=$1 generator=$2 flags=$3 work=$4 schema=$5
shift 5
rm -rf "$work"
mkdir -p "$work"

"$generator" -o "$work/binding" --roundtrip-program "$work/roundtrip.cpp" "$schema" \
  >"$work/generate.log" 2>&1
status=$?
if [[ $mode == refused ]]; then
  if [[ $status -ne 1 ]] || ! grep -q "the validator refuses the schema set" "$work/generate.log" ||
    [[ -e $work/binding ]]; then
    echo "expected the validator's refusal, exit status 1 and no output; got status $status:"
    cat "$work/generate.log"
    exit 1
  fi
  exit 0
fi
if [[ $status -ne 0 ]]; then
  echo "ostrel-xsd failed (status $status):"
  cat "$work/generate.log"
  exit 1
fi

sources=("$work"/binding/*.cpp)
if ! "${OSTREL_SUITE_CXX:-c++}" "@$flags" -I"$work/binding" "$work/roundtrip.cpp" "${sources[@]}" \
  -o "$work/roundtrip" "@$flags.link" >"$work/compile.log" 2>&1; then
  echo "the binding or its round-trip program does not compile:"
  head -c 6000 "$work/compile.log"
  exit 1
fi
[[ $# -eq 0 ]] && exit 0
cd "$work" && "$work/roundtrip" "$@"
