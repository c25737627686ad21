#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A chain of extensions DEPTH deep (each type adds an element and an
# attribute to its base's), as ostrel-xsd meets one: it must generate, its
# binding compile warning-free and its round-trip program compile; a chain
# RUN_DEPTH deep is compiled, linked and round-trips an instance, each type
# reading and building its base's members through its base's code. The
# times are printed, not judged (bench/ measures).
#   deep_chain.sh GENERATOR FLAGS WORK DEPTH RUN_DEPTH
# FLAGS: a response file of compiler and linker options for the compiler in
# $OSTREL_SUITE_CXX.
set -uo pipefail

generator=$1 flags=$2 work=$3 depth=$4 run_depth=$5
compiler=${OSTREL_SUITE_CXX:-c++}
rm -rf "$work"
mkdir -p "$work"

# The schema deep.xsd of `depth` types T0 ... and the instance deep.xml of
# its root, in the directory $1.
write_chain() {
  local dir=$1 depth=$2 last=$(($2 - 1))
  mkdir -p "$dir"
  {
    echo '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:d="urn:deep" targetNamespace="urn:deep" elementFormDefault="qualified">'
    echo '<xs:complexType name="T0"><xs:sequence><xs:element name="e0" type="xs:string"/></xs:sequence><xs:attribute name="a0" type="xs:int"/></xs:complexType>'
    for ((i = 1; i < depth; ++i)); do
      echo "<xs:complexType name=\"T$i\"><xs:complexContent><xs:extension base=\"d:T$((i - 1))\"><xs:sequence><xs:element name=\"e$i\" type=\"xs:string\"/></xs:sequence><xs:attribute name=\"a$i\" type=\"xs:int\"/></xs:extension></xs:complexContent></xs:complexType>"
    done
    echo "<xs:element name=\"root\" type=\"d:T$last\"/>"
    echo '</xs:schema>'
  } >"$dir/deep.xsd"
  {
    printf '<root xmlns="urn:deep" a0="0" a%d="%d">' "$last" "$last"
    for ((i = 0; i < depth; ++i)); do printf '<e%d>%d</e%d>' "$i" "$i" "$i"; done
    echo '</root>'
  } >"$dir/deep.xml"
}

# Generates the binding of $1/deep.xsd with its round-trip program.
generate() {
  local start=$SECONDS
  if ! "$generator" -o "$1/binding" --roundtrip-program "$1/roundtrip.cpp" "$1/deep.xsd" >"$1/generate.log" 2>&1; then
    echo "ostrel-xsd failed on a chain of $2:"
    cat "$1/generate.log"
    exit 1
  fi
  echo "a chain of $2 generated in $((SECONDS - start)) s ($(du -sk "$1" | cut -f1) KB)"
}

# Runs the compiler with the suite's flags ($@ after them), or fails. GCC's
# -Wsequence-point (in -Wall) costs time growing with the cube of the depth
# of a class hierarchy, whatever the code: the chain is compiled without it,
# as ostrel_xsd_generate compiles a binding's source.
compile() {
  local what=$1 start=$SECONDS
  shift
  if ! "$compiler" "@$flags" -Wno-sequence-point "$@" >"$work/compile.log" 2>&1; then
    echo "$what does not compile:"
    head -c 6000 "$work/compile.log"
    exit 1
  fi
  echo "$what compiled in $((SECONDS - start)) s"
}

deep=$work/deep
write_chain "$deep" "$depth"
generate "$deep" "$depth"
compile "the binding of a chain of $depth" -I"$deep/binding" -c "$deep"/binding/*.cpp -o "$work/binding.o"
compile "the round-trip program of a chain of $depth" -fsyntax-only -I"$deep/binding" "$deep/roundtrip.cpp"

run=$work/run
write_chain "$run" "$run_depth"
generate "$run" "$run_depth"
compile "the binding and round-trip program of a chain of $run_depth" -I"$run/binding" "$run/roundtrip.cpp" \
  "$run"/binding/*.cpp -o "$run/roundtrip" "@$flags.link"
cd "$run" && ./roundtrip deep.xml
