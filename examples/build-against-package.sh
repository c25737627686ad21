#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proves that generated code needs nothing but the installed package: installs
# a build tree into a scratch prefix, builds the examples installed with the
# development files (share/doc/ostrel-xml/examples) on their own against it
# (find_package(OstrelXML CONFIG REQUIRED)), runs the example tests there and
# the installed gpx-tool once.
#
# usage: examples/build-against-package.sh BUILD_DIR WORK_DIR [CMAKE_ARGS...]
#   BUILD_DIR  a configured and fully built tree of the project
#   WORK_DIR   scratch directory (emptied first)
#   CMAKE_ARGS passed to the examples' configure step (compiler, flags, ...)
set -euo pipefail

[[ $# -ge 2 ]] || { echo "usage: $0 BUILD_DIR WORK_DIR [CMAKE_ARGS...]" >&2; exit 2; }
build_dir=$(realpath "$1") work_dir=$2
shift 2

rm -rf "$work_dir"
mkdir -p "$work_dir"
work_dir=$(realpath "$work_dir")
prefix=$work_dir/prefix

cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log"
examples_dir=$prefix/share/doc/ostrel-xml/examples
[[ -f $examples_dir/CMakeLists.txt ]] || { echo "the examples were not installed in $examples_dir" >&2; exit 1; }
cmake -S "$examples_dir" -B "$work_dir/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release "$@" \
  >"$work_dir/configure.log" || { cat "$work_dir/configure.log" >&2; exit 1; }
cmake --build "$work_dir/build" -j "$(nproc)"
ctest --test-dir "$work_dir/build" -j "$(nproc)" --output-on-failure
cmake --install "$work_dir/build" --prefix "$work_dir/tool" >/dev/null
env -u XML_CATALOG_FILES "$work_dir/tool/bin/gpx-tool" validate "$examples_dir/gpx/data/sample.gpx"
echo "examples built and tested against the installed package"
