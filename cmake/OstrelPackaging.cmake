# SPDX-License-Identifier: MIT
# Debian packages through CPack: `cpack -G DEB` in a build tree makes one
# package per installation component (cmake/OstrelInstall.cmake):
#   libostrel-xml<SOVERSION>  runtime      the shared libraries
#   libostrel-xml-dev         development  headers, .so links, CMake package, ostrel-xml.pc
#   ostrel-xml-tools          tools        the commands, their data and man pages
# Dependencies on other packages come from dpkg-shlibdeps, those between the
# three from the components' own (exact version); each package carries the
# licences in /usr/share/doc/<package>/copyright.
set(OSTREL_PACKAGE_MAINTAINER "ostrel-xml maintainers <maintainers@ostrel-xml.invalid>"
  CACHE STRING "Maintainer named in the Debian packages")

set(OSTREL_DEB_RUNTIME libostrel-xml${OSTREL_SOVERSION})
set(OSTREL_DEB_DEVELOPMENT libostrel-xml-dev)
set(OSTREL_DEB_TOOLS ostrel-xml-tools)

set(CPACK_PACKAGE_NAME ostrel-xml)
set(CPACK_PACKAGE_VENDOR "the ostrel-xml authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${OSTREL_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL runtime development tools)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OSTREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shlibs file for the libraries: packages built on them depend on this
# version or a later one of the runtime package.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${OSTREL_DEB_RUNTIME})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# ldconfig runs through dpkg's trigger.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/triggers ${PROJECT_BINARY_DIR}/debian/triggers COPYONLY)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${OSTREL_DEB_DEVELOPMENT})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${OSTREL_DEB_TOOLS})
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)

# Package descriptions: a summary line, then the long description.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "C++20 run-time library for XML data bindings generated from schemas
ostrel-xml carries C++ data-binding code generated from XML Schemas: typed
document and node classes that load, read, build, save, validate and
transform XML. This package holds its shared libraries: libostrel-xml, the
DOM service over libxml2 and libxslt (libostrel-xml-dom), the base library
and the COM runtime stand-in.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "C++20 run-time library for XML data bindings (development files)
ostrel-xml carries C++ data-binding code generated from XML Schemas. This
package holds what programs and generated bindings are built with: the
headers (C++20), the CMake package OstrelXML for find_package (with the
function ostrel_xsd_generate, which runs the generator of the tools package)
and the pkg-config file ostrel-xml.pc, and the guides and example sources in
/usr/share/doc/libostrel-xml-dev.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "XML Schema to C++ binding generator and GPX tool of ostrel-xml
The commands that come with ostrel-xml, with their man pages: ostrel-xsd,
the generator that writes C++ data bindings (typed document and node
classes) from an XML Schema set, and gpx-tool, the statistics, validation,
building and CSV export of GPX 1.1 files through a generated binding, with
the GPX 1.1 schema and sample files.")
# Bindings are generated at build time: the development files call for the
# generator.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_RECOMMENDS "${OSTREL_DEB_TOOLS} (= ${PROJECT_VERSION})")

# The copyright and changelog files of every package, and the packages'
# names for the script that puts them into each of them before they are made.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
set(CPACK_OSTREL_COPYRIGHT ${PROJECT_BINARY_DIR}/debian/copyright)
set(CPACK_OSTREL_PACKAGES "runtime=${OSTREL_DEB_RUNTIME};development=${OSTREL_DEB_DEVELOPMENT};tools=${OSTREL_DEB_TOOLS}")
string(TIMESTAMP OSTREL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
set(CPACK_OSTREL_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
set(CPACK_OSTREL_DOC_DIR ${OSTREL_DOC_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/add-package-docs.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/drop-ldconfig-scripts.cmake)
# The commands link the libraries of the runtime package, which dpkg-shlibdeps
# looks for in that package's staging directory (set per run, see the script).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/cpack-project-config.cmake)
set(CPACK_OSTREL_LIBDIR ${CMAKE_INSTALL_LIBDIR})

include(CPack)

cpack_add_component(runtime DISPLAY_NAME "ostrel-xml libraries")
cpack_add_component(development DISPLAY_NAME "ostrel-xml development files" DEPENDS runtime)
cpack_add_component(tools DISPLAY_NAME "ostrel-xml commands" DEPENDS runtime)
