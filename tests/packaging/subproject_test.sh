#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds tests/packaging/subproject, which takes ostrel-xml in from its source
# tree, and runs its program: FetchContent builds it; add_subdirectory is
# configured only (the same tree, the same targets), which proves the
# options that leave tests, benchmarks and examples out.
#
# usage: subproject_test.sh SOURCE_DIR WORK_DIR CXX
set -euo pipefail

source_dir=$1 work_dir=$2 cxx=$3
fail() { echo "subproject test: $*" >&2; exit 1; }

rm -rf "$work_dir"
mkdir -p "$work_dir"
for via in fetch_content add_subdirectory; do
  cmake -S "$source_dir/tests/packaging/subproject" -B "$work_dir/$via" -DCMAKE_CXX_COMPILER="$cxx" \
    -DOSTREL_SOURCE_DIR="$source_dir" -DOSTREL_VIA="$via" >"$work_dir/$via.log" 2>&1 \
    || { cat "$work_dir/$via.log"; fail "configure with $via"; }
done
# Unoptimised: the point is that it builds, and building the library again
# is most of the time.
cmake --build "$work_dir/fetch_content" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$work_dir/build.log" 2>&1 \
  || { tail -n 40 "$work_dir/build.log"; fail "build with FetchContent"; }
output=$("$work_dir/fetch_content/shop-order") || fail "the program does not run"
[[ $output == *'<order xmlns="urn:ostrel:tests:shop"'*'id="o1"'*'<qty>3</qty><price>12.5</price></order>'* ]] \
  || fail "unexpected output: $output"
echo "subproject test passed"
