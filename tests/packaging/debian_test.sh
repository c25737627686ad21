#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages of a build tree with CPack and inspects them
# with dpkg-deb (and lintian when it is there) without installing them:
# names, versions, dependencies, contents and the copyright files.
#
# usage: debian_test.sh BUILD_DIR WORK_DIR VERSION SOVERSION
set -euo pipefail

build_dir=$1 work_dir=$2 version=$3 soversion=$4
skip=77

fail() { echo "debian test: $*" >&2; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null; then
    echo "debian test: skipped, $tool is missing (bash scripts/deps installs it)"
    exit $skip
  fi
done

rm -rf "$work_dir"
mkdir -p "$work_dir"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work_dir" >"$work_dir/cpack.log" 2>&1 \
  || { cat "$work_dir/cpack.log" >&2; fail "cpack -G DEB failed"; }

arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
libdir=usr/lib/$multiarch
runtime=libostrel-xml$soversion dev=libostrel-xml-dev tools=ostrel-xml-tools
deb() { echo "$work_dir/$1_${version}_$arch.deb"; }
for package in "$runtime" "$dev" "$tools"; do
  [[ -f $(deb "$package") ]] || fail "no $(basename "$(deb "$package")"); made: $(cd "$work_dir" && ls -- *.deb | xargs)"
done
[[ $(cd "$work_dir" && ls -- *.deb | wc -l) -eq 3 ]] || fail "more packages than three: $(cd "$work_dir" && ls -- *.deb | xargs)"

field() { dpkg-deb -f "$(deb "$1")" "$2"; }
contents() { dpkg-deb -c "$(deb "$1")" | awk '{print $6}' | sed 's|^\./||'; }
has() { grep -qx -- "$2" <<<"$1" || fail "$3 lacks $2"; }
lacks() { ! grep -q -- "$2" <<<"$1" || fail "$3 holds $(grep -- "$2" <<<"$1" | head -n 1)"; }

echo "== names, versions, dependencies"
for package in "$runtime" "$dev" "$tools"; do
  [[ $(field "$package" Package) == "$package" ]] || fail "$package is named $(field "$package" Package)"
  [[ $(field "$package" Version) == "$version" ]] || fail "$package has version $(field "$package" Version)"
done
# From dpkg-shlibdeps: what the libraries link, with versions.
runtime_depends=$(field "$runtime" Depends)
for needed in libc6 libstdc++6 libxml2 libxslt1.1; do
  tr ',' '\n' <<<"$runtime_depends" | awk -v name="$needed" '$1 == name && $2 == "(>=" { found = 1 } END { exit !found }' \
    || fail "$runtime does not depend on $needed (>= ...): $runtime_depends"
done
for package in "$dev" "$tools"; do
  [[ $(field "$package" Depends) == *"$runtime (= $version)"* ]] || fail "$package does not depend on $runtime (= $version)"
done
[[ $(field "$tools" Depends) == *"libc6 (>="* ]] || fail "$tools lacks the dependencies of gpx-tool: $(field "$tools" Depends)"
# The development files' CMake function runs the generator of the tools package.
[[ $(field "$dev" Recommends) == *"$tools (= $version)"* ]] || fail "$dev does not recommend $tools (= $version)"
description=$(field "$tools" Description)
[[ $description == *ostrel-xsd* && $description == *gpx-tool* ]] || fail "$tools's description names not both commands: $description"

echo "== contents"
listing=$(contents "$runtime")
for lib in libostrel-xml-binding libostrel-xml libostrel-xml-dom libostrel-xml-base libostrel-xml-com; do
  has "$listing" "$libdir/$lib.so.$soversion" "$runtime"
  has "$listing" "$libdir/$lib.so.$version" "$runtime"
  has "$(contents "$dev")" "$libdir/$lib.so" "$dev"
done
lacks "$listing" "usr/include/" "$runtime"
lacks "$listing" "\.so$" "$runtime"
listing=$(contents "$dev")
for file in usr/include/ostrel/xml.h usr/include/ostrel/version.h usr/include/ostrel/binding.h \
  $libdir/cmake/OstrelXML/OstrelXsdGenerate.cmake $libdir/pkgconfig/ostrel-xml.pc \
  $libdir/cmake/OstrelXML/OstrelXMLConfig.cmake $libdir/cmake/OstrelXML/OstrelXMLConfigVersion.cmake \
  usr/share/doc/$dev/examples/CMakeLists.txt usr/share/doc/$dev/examples/gpx/tool/main.cpp \
  usr/share/doc/$dev/examples/generator/kml_placemarks.cpp \
  usr/share/doc/$dev/examples/generator/schemas/kml-2.2/ogckml22.xsd; do
  has "$listing" "$file" "$dev"
done
# Every guide of the source tree.
for guide in "$(dirname "$0")"/../../docs/*.md; do
  has "$listing" "usr/share/doc/$dev/$(basename "$guide")" "$dev"
done
# The pkg-config file names the packages' prefix plainly.
pc=$(dpkg-deb --fsys-tarfile "$(deb "$dev")" | tar -xO "./$libdir/pkgconfig/ostrel-xml.pc")
grep -qx "prefix=/usr" <<<"$pc" || fail "ostrel-xml.pc does not say prefix=/usr: $pc"
grep -qx 'includedir=${prefix}/include' <<<"$pc" || fail "ostrel-xml.pc's includedir: $pc"
grep -qx "libdir=\${prefix}/lib/$multiarch" <<<"$pc" || fail "ostrel-xml.pc's libdir: $pc"
lacks "$listing" "\.so\.$soversion" "$dev"
listing=$(contents "$tools")
for file in usr/bin/gpx-tool usr/bin/ostrel-xsd usr/share/man/man1/gpx-tool.1.gz usr/share/man/man1/ostrel-xsd.1.gz \
  usr/share/ostrel-xml/gpx/schema/gpx.xsd \
  usr/share/ostrel-xml/gpx/schema/catalog.xml usr/share/ostrel-xml/gpx/xslt/gpx-to-csv.xsl \
  usr/share/ostrel-xml/gpx/data/sample.gpx usr/share/ostrel-xml/gpx/data/gpxpy/LICENSE.txt \
  usr/share/ostrel-xml/gpx/data/gpxpy/NOTICE.txt; do
  has "$listing" "$file" "$tools"
done
lacks "$listing" "usr/lib/" "$tools"
dpkg-deb --ctrl-tarfile "$(deb "$runtime")" | tar -xO ./shlibs >"$work_dir/shlibs"
for lib in libostrel-xml-binding libostrel-xml libostrel-xml-dom libostrel-xml-base libostrel-xml-com; do
  grep -qx "$lib $soversion $runtime (>= $version)" "$work_dir/shlibs" || fail "shlibs lacks $lib: $(cat "$work_dir/shlibs")"
done

echo "== licences"
for package in "$runtime" "$dev" "$tools"; do
  copyright=$(dpkg-deb --fsys-tarfile "$(deb "$package")" | tar -xO "./usr/share/doc/$package/copyright") \
    || fail "$package has no usr/share/doc/$package/copyright"
  [[ $copyright == *"Files: *"*"License: MIT"* ]] || fail "$package's copyright does not give the MIT licence"
  [[ $copyright == *"Files: usr/share/ostrel-xml/gpx/data/gpxpy/*"*"License: Apache-2.0"* ]] \
    || fail "$package's copyright lacks the gpxpy files' licence"
  has "$(contents "$package")" "usr/share/doc/$package/changelog.gz" "$package"
  lacks "$(contents "$package")" "usr/share/doc/ostrel-xml/" "$package"
done

echo "== lintian"
if command -v lintian >/dev/null; then
  # Errors and warnings fail the check.
  status=0
  lintian --fail-on error,warning "$work_dir"/*.deb >"$work_dir/lintian.log" 2>&1 || status=$?
  grep -v "running with root privileges" "$work_dir/lintian.log" || true
  [[ $status -eq 0 ]] || fail "lintian reports errors or warnings (exit status $status)"
else
  echo "lintian is not installed; skipped"
fi
echo "debian test passed"
