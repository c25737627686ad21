# SPDX-License-Identifier: MIT
# Read by cpack for each generator, once the package directory is known
# (cpack -B DIR).
if(CPACK_GENERATOR STREQUAL "DEB")
  # dpkg-shlibdeps finds the libraries the commands link in the staging
  # directory of the runtime package.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/Linux/DEB/${CPACK_PACKAGE_FILE_NAME}/runtime${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_OSTREL_LIBDIR}")
  # Each package's summary is the first line of its own description: CPack
  # puts the project's summary in front unless it is CPack's default.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")
endif()
