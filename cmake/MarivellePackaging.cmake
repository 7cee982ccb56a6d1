# SPDX-FileCopyrightText: 2026 The Marivelle developers
# SPDX-License-Identifier: MIT
# The Debian package (cpack -G DEB): what cmake --install puts in place and
# nothing else, with the libraries it needs worked out from the programs.

set(CPACK_PACKAGE_NAME marivelle)
set(CPACK_PACKAGE_VENDOR "The Marivelle developers")
set(CPACK_PACKAGE_CONTACT "The Marivelle developers <${MARIVELLE_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "world clock with up to six analog clocks")
set(CPACK_PACKAGE_DESCRIPTION
    "Marivelle shows the time of up to six time zones side by side, each on an
analog clock of its own with the zone's name under it. The zones are picked
from a list of every time zone the system knows; the choice is kept, and the
next start opens the clocks at once.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
# Packages carry no debugging symbols; the build tree keeps them.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# Libraries come from dpkg-shlibdeps; what the programs load at run time
# without linking it is named here: Qt's X11 platform plugin (xcb), the tz
# database, and Liberation Sans: the windows ask for Arial and are laid out
# in its measures, so another font clips the zone names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, tzdata, fonts-liberation")
# qt6-wayland runs the windows on Wayland without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

# The same sources make the same package: the times in it are the last
# commit's unless SOURCE_DATE_EPOCH says otherwise (MarivellePackageTime.cmake).
set(CPACK_MARIVELLE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/MarivellePackageTime.cmake)

# make package_source: the source tree without git's files or build trees.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME marivelle-${PROJECT_VERSION})
# The dot is a bracket expression, not an escape: CPack writes these into
# CPackSourceConfig.cmake, which would read "\." as a bad escape.
set(CPACK_SOURCE_IGNORE_FILES
    "^${PROJECT_SOURCE_DIR}/[.]git/" "^${PROJECT_SOURCE_DIR}/build[^/]*/" "/__pycache__/")

include(CPack)
