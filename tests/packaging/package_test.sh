#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch prefix and uses it as an outside
# project would: through find_package(OstrelXML) and through pkg-config.
# It also checks the installed libraries' SONAMEs and exported symbols.
#
# It checks the installation components and the installed commands too.
#
# usage: package_test.sh BUILD_DIR WORK_DIR CONSUMER_DIR CXX USES_XML CXX_FLAGS LINK_FLAGS VERSION SOVERSION HAS_TOOLS
set -euo pipefail

build_dir=$1 work_dir=$2 consumer_dir=$3 cxx=$4 uses_xml=$5 cxx_flags=$6 link_flags=$7
version=$8 soversion=$9 has_tools=${10}
prefix=$work_dir/prefix

fail() { echo "package test: $*" >&2; exit 1; }

rm -rf "$work_dir"
mkdir -p "$work_dir"
cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log"
libdir=$(dirname "$(find "$prefix" -name 'libostrel-xml-com.so' | head -n 1)")
[[ -d $libdir ]] || fail "libostrel-xml-com.so was not installed"

echo "== library names"
# Every installed library carries the project prefix; nothing else is installed beside them.
expected_libs="libostrel-xml-base.so libostrel-xml-com.so"
[[ $uses_xml == ON ]] && expected_libs="libostrel-xml-base.so libostrel-xml-binding.so libostrel-xml-com.so libostrel-xml-dom.so libostrel-xml.so"
installed_libs=$(cd "$libdir" && ls -- *.so | sort | xargs)
[[ $installed_libs == "$expected_libs" ]] || fail "installed libraries are '$installed_libs', expected '$expected_libs'"
[[ $(ls "$libdir/pkgconfig") == ostrel-xml.pc ]] || fail "pkg-config files: $(ls "$libdir/pkgconfig" | xargs)"

echo "== CMake package"
cmake -S "$consumer_dir" -B "$work_dir/cmake-consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" \
  -DCONSUMER_USES_XML="$uses_xml" -DCONSUMER_EXPECTED_VERSION="$version" >"$work_dir/configure.log" || { cat "$work_dir/configure.log"; fail "configure"; }
cmake --build "$work_dir/cmake-consumer" || fail "build against the CMake package"
"$work_dir/cmake-consumer/consumer" || fail "consumer built with CMake"

echo "== pkg-config"
export PKG_CONFIG_PATH=$libdir/pkgconfig
pc_flags=$(pkg-config --cflags --libs ostrel-xml) || fail "pkg-config cannot read ostrel-xml.pc"
[[ $(pkg-config --modversion ostrel-xml) == "$version" ]] || fail "ostrel-xml.pc has version $(pkg-config --modversion ostrel-xml)"
[[ " $(pkg-config --cflags ostrel-xml) " == *" -std=c++20 "* ]] || fail "Cflags lack -std=c++20"
# Plain paths of the prefix installed into, nothing relative to the file.
[[ $(pkg-config --variable=prefix ostrel-xml) == "$prefix" ]] || fail "ostrel-xml.pc's prefix is $(pkg-config --variable=prefix ostrel-xml)"
[[ $(pkg-config --variable=includedir ostrel-xml) == "$prefix/include" ]] || fail "ostrel-xml.pc's includedir is $(pkg-config --variable=includedir ostrel-xml)"
[[ $(pkg-config --variable=libdir ostrel-xml) == "$libdir" ]] || fail "ostrel-xml.pc's libdir is $(pkg-config --variable=libdir ostrel-xml), the libraries are in $libdir"
defines=()
[[ $uses_xml == ON ]] && defines=(-DCONSUMER_USES_XML=1 "-DCONSUMER_EXPECTED_VERSION=\"$version\"")
# Nothing but pkg-config's flags: they must name the language level too. A
# prefix outside the linker's search path is reached through a run path on
# the library directory pkg-config gives, as the README says.
rpath="-Wl,-rpath,$(pkg-config --variable=libdir ostrel-xml)"
# shellcheck disable=SC2086  # the flags are words
"$cxx" $cxx_flags "${defines[@]}" "$consumer_dir/main.cpp" -o "$work_dir/pc-consumer" $pc_flags $rpath $link_flags \
  || fail "build with pkg-config's flags ($pc_flags)"
env -u LD_LIBRARY_PATH "$work_dir/pc-consumer" || fail "consumer built with pkg-config"

echo "== pkg-config in a standard prefix"
# Installed into /usr/local as root, a consumer built with nothing but
# pkg-config's flags runs without LD_LIBRARY_PATH: the install updates the
# loader's cache. Done in a private mount namespace where /usr/local and /etc
# are overlays, so the machine itself is not changed.
standard_prefix_check() {
  local upper=$work_dir/overlays
  mkdir -p "$upper"/{usr-local,etc}/{upper,work}
  mount -t overlay overlay -o "lowerdir=/usr/local,upperdir=$upper/usr-local/upper,workdir=$upper/usr-local/work" /usr/local
  mount -t overlay overlay -o "lowerdir=/etc,upperdir=$upper/etc/upper,workdir=$upper/etc/work" /etc
  cmake --install "$build_dir" --prefix /usr/local >"$work_dir/standard-install.log"
  grep -q "Updating the shared library cache" "$work_dir/standard-install.log" || { echo "ldconfig was not run"; return 1; }
  local flags
  flags=$(env -u PKG_CONFIG_PATH pkg-config --cflags --libs ostrel-xml)
  # shellcheck disable=SC2086  # the flags are words
  "$cxx" $cxx_flags "${defines[@]}" "$consumer_dir/main.cpp" -o "$work_dir/standard-consumer" $flags $link_flags
  env -u LD_LIBRARY_PATH "$work_dir/standard-consumer"
}
if [[ $EUID -ne 0 ]] || ! unshare -m --propagation private true 2>/dev/null; then
  echo "skipped: needs root and a private mount namespace (unshare -m)"
else
  export -f standard_prefix_check
  export build_dir work_dir cxx cxx_flags link_flags consumer_dir
  defines_text=$(printf '%q ' "${defines[@]}")
  unshare -m --propagation private bash -c "set -euo pipefail; defines=($defines_text); standard_prefix_check" \
    || fail "a consumer built with pkg-config in /usr/local does not run without LD_LIBRARY_PATH"
fi

echo "== SONAMEs and exported symbols"
for lib in "$libdir"/lib*.so; do
  name=$(basename "$lib")
  soname=$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
  [[ $soname == "$name.$soversion" ]] || fail "$name has SONAME '$soname', expected $name.$soversion"
  [[ $(readlink -f "$lib") == */"$name.$version" ]] || fail "$name is not a link to $name.$version"
  # Every exported definition must belong to one of the project's namespaces,
  # or be a weak standard-library instantiation the compiler emits anyway.
  unexpected=$(nm -D --defined-only -C "$lib" | awk '
    $2 ~ /^[VWuvw]$/ && $0 ~ / std::/ { next }
    { sub(/^[0-9a-f]+ [A-Za-z] /, "") }
    /^(_init|_fini|__bss_start|_edata|_end)$/ { next }
    /^__odr_asan\./ { next }  # markers AddressSanitizer puts beside exported globals
    /^((vtable|typeinfo|typeinfo name|VTT|non-virtual thunk|virtual thunk|TLS init function|TLS wrapper function) (for|to) )?(com|ostrel|xmldom)::/ { next }
    { print }')
  [[ -z $unexpected ]] || fail "$name exports unintended symbols:"$'\n'"$unexpected"
  if nm -D --defined-only "$lib" | grep -Eq ' (xml|xslt|exslt|html)[A-Z]'; then
    fail "$name exports libxml2 or libxslt symbols"
  fi
done
echo "== installation components"
# The libraries alone, and with their development files: no commands.
parts=$work_dir/parts
cmake --install "$build_dir" --prefix "$parts/runtime" --component runtime >>"$work_dir/install.log"
runtime_files=$(cd "$parts/runtime" && find . -type f -o -type l | sort)
unexpected=$(grep -v -e '^\./lib/\([a-z0-9_-]*/\)\?libostrel-xml[a-z-]*\.so\.[0-9.]*$' \
  -e '^\./share/doc/ostrel-xml/\(LICENSE\|NOTICE\|CHANGELOG\.md\)$' <<<"$runtime_files" || true)
[[ -z $unexpected ]] || fail "the runtime component installs more than the libraries and their licence:"$'\n'"$unexpected"
for doc in LICENSE NOTICE CHANGELOG.md; do
  [[ -f $parts/runtime/share/doc/ostrel-xml/$doc ]] || fail "the runtime component lacks share/doc/ostrel-xml/$doc"
done
for component in runtime development; do
  cmake --install "$build_dir" --prefix "$parts/libraries" --component "$component" >>"$work_dir/install.log"
done
[[ -f $parts/libraries/include/ostrel/version.h ]] || fail "the development component lacks <ostrel/version.h>"
[[ ! -e $parts/libraries/bin && ! -e $parts/libraries/share/ostrel-xml && ! -e $parts/libraries/share/man ]] \
  || fail "runtime and development install commands: $(cd "$parts/libraries" && ls -d bin share/* 2>/dev/null | xargs)"

echo "== ostrel_xsd_generate's configure-time checks"
# A project that generates a binding: without the tools, the error names the
# package that brings the generator; a schema that is not there is named.
generating=$work_dir/generating
mkdir -p "$generating"
cat >"$generating/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Generating LANGUAGES CXX)
find_package(OstrelXML CONFIG REQUIRED)
add_library(binding STATIC)
ostrel_xsd_generate(TARGET binding SCHEMAS ${SCHEMA})
CMAKE
configure_output() {
  env PATH=/usr/bin:/bin cmake -S "$generating" -B "$generating/build-$1" -DCMAKE_PREFIX_PATH="$2" \
    -DCMAKE_CXX_COMPILER="$cxx" -DSCHEMA="$3" 2>&1 | tr -s ' \n' ' ' || true
}  # (CMake folds its messages: the words of the output on one line)
if [[ $uses_xml == ON ]]; then
  output=$(configure_output without-tools "$parts/libraries" "$consumer_dir/main.cpp")
  [[ $output == *"ostrel-xml-tools"* ]] || fail "without the tools, ostrel_xsd_generate does not name the package: $output"
  if [[ $has_tools == 1 ]]; then
    output=$(configure_output missing-schema "$prefix" "$generating/missing.xsd")
    [[ $output == *"the schema $generating/missing.xsd does not exist"* ]] \
      || fail "ostrel_xsd_generate does not name a missing schema: $output"
  fi
fi

if [[ $has_tools == 1 ]]; then
  echo "== installed commands"
  tool=$prefix/bin/gpx-tool
  [[ -x $tool ]] || fail "gpx-tool was not installed"
  # From its own prefix: the libraries beside it, the files it needs, no environment.
  versions=$(env -u LD_LIBRARY_PATH -u XML_CATALOG_FILES "$tool" --version) || fail "the installed gpx-tool does not run"
  [[ $versions == "gpx-tool (ostrel-xml) $version"$'\n'"libostrel-xml $version" ]] || fail "gpx-tool --version: $versions"
  env -u LD_LIBRARY_PATH -u XML_CATALOG_FILES "$tool" validate "$prefix/share/ostrel-xml/gpx/data/sample.gpx" \
    | grep -q ': valid$' || fail "the installed gpx-tool does not validate its own sample"
  generator=$prefix/bin/ostrel-xsd
  [[ -x $generator ]] || fail "ostrel-xsd was not installed"
  generator_version=$(env -u LD_LIBRARY_PATH "$generator" --version) || fail "the installed ostrel-xsd does not run"
  [[ $generator_version == "ostrel-xsd (ostrel-xml) $version" ]] || fail "ostrel-xsd --version: $generator_version"
  for page_name in gpx-tool ostrel-xsd; do
    page=$prefix/share/man/man1/$page_name.1.gz
    [[ -f $page ]] || fail "the man page $page_name(1) was not installed"
    zcat "$page" | grep -q "^\.TH ${page_name^^} 1 .*ostrel-xml $version" || fail "$page_name(1) does not state version $version"
    if command -v man >/dev/null; then
      [[ $(man -M "$prefix/share/man" -w "$page_name") == "$page" ]] || fail "man -M PREFIX/share/man does not find $page_name"
      warnings=$(MANWIDTH=80 man -M "$prefix/share/man" --warnings "$page_name" 2>&1 >/dev/null)
      [[ -z $warnings ]] || fail "$page_name(1) has formatting problems: $warnings"
    fi
  done
fi
echo "package test passed"
