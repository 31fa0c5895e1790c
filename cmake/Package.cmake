# The Debian package, made by CPack's DEB generator from this build's own install rules
# (scripts/package): the files are those `cmake --install` puts in place for the prefix /usr,
# staged under a folder of CPack's own (DESTDIR), stripped, their library dependencies computed by
# dpkg-shlibdeps. The package's version is the project's. The install manifest, which a
# scripts/run install keeps so it can remove itself, is left out: dpkg keeps the package's list.
include(GNUInstallDirs)
set(SZ_PACKAGE_MAINTAINER "Velkora <sorvana-dazovur@velkora.com>" CACHE STRING "The package's maintainer, as Debian's control file names one")

# The documents Debian policy asks of every package: the copyright, the changelog (a native
# package's) and the program's manual page, compressed as dh_compress does, without a time stamp.
string(TIMESTAMP SZ_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(_sz_package_docs "")
foreach(_doc changelog sorvana-dazovur.1)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${_doc}.in ${PROJECT_BINARY_DIR}/packaging/${_doc} @ONLY)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${_doc}.gz
        COMMAND gzip -9nc ${_doc} > ${_doc}.gz
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
        DEPENDS ${PROJECT_BINARY_DIR}/packaging/${_doc})
    list(APPEND _sz_package_docs ${PROJECT_BINARY_DIR}/packaging/${_doc}.gz)
endforeach()
add_custom_target(sz_package_docs ALL DEPENDS ${_sz_package_docs})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorvana-dazovur COMPONENT Package EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/packaging/sorvana-dazovur.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Package EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvana-dazovur)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Velkora)
set(CPACK_PACKAGE_CONTACT "${SZ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program's files and the package's documents; not the install manifest.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/;${PROJECT_BINARY_DIR};${PROJECT_NAME};Package;/")
# The install runs for the prefix the build was configured with (/usr, checked by scripts/package),
# so the same rules decide where polkit's actions go as for `cmake --install`.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
if(SZ_HOMEPAGE_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SZ_HOMEPAGE_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# A fixed number of compression threads: xz splits its stream by the threads it runs, so a number
# taken from the machine would make a package of the same commit differ from one machine to the next.
set(CPACK_THREADS 4)
# The compilers' .comment section goes from the staged programs (CMake's strip keeps it).
configure_file(${PROJECT_SOURCE_DIR}/packaging/strip-comments.cmake.in ${PROJECT_BINARY_DIR}/packaging/strip-comments.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/strip-comments.cmake)

# The maintainer script: when the package is removed (so also when it is purged), what the helper
# made in its staging folder for updates goes. The folder and the names of its copies are read from the helper's own source, so
# the script removes exactly what the helper makes.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/helper/installer/UpdateInstallOps.h _sz_staging REGEX "stagingFolder = \"[^\"]+\"")
file(STRINGS ${PROJECT_SOURCE_DIR}/src/helper/installer/UpdateInstallOps.cpp _sz_copy_prefix REGEX "kCopyPrefix = \"[^\"]+\"")
file(STRINGS ${PROJECT_SOURCE_DIR}/src/helper/installer/UpdateInstallOps.cpp _sz_copy_suffix REGEX "kCopySuffix = \"[^\"]+\"")
string(REGEX REPLACE ".*stagingFolder = \"([^\"]+)\".*" "\\1" SZ_UPDATE_STAGING_FOLDER "${_sz_staging}")
string(REGEX REPLACE ".*kCopyPrefix = \"([^\"]+)\".*" "\\1" SZ_UPDATE_COPY_PREFIX "${_sz_copy_prefix}")
string(REGEX REPLACE ".*kCopySuffix = \"([^\"]+)\".*" "\\1" SZ_UPDATE_COPY_SUFFIX "${_sz_copy_suffix}")
if(NOT SZ_UPDATE_STAGING_FOLDER MATCHES "^/var/cache/[a-z0-9.+-]+/[a-z0-9.+-]+$" OR NOT SZ_UPDATE_COPY_PREFIX MATCHES "^[a-z0-9-]+$"
        OR NOT SZ_UPDATE_COPY_SUFFIX MATCHES "^[.a-z]+$")
    message(FATAL_ERROR "The helper's staging folder for updates (${SZ_UPDATE_STAGING_FOLDER}) or the names of its copies "
        "(${SZ_UPDATE_COPY_PREFIX}…${SZ_UPDATE_COPY_SUFFIX}) could not be read from src/helper/installer: the package's prerm removes them")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/prerm.in ${PROJECT_BINARY_DIR}/packaging/prerm @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/prerm)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clean up, optimize and monitor the computer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sorvana Dazovur finds and removes what takes up space on the computer:
caches and logs, the trash and old downloads, large, old and duplicate files,
browser traces, local copies of cloud files and AI model files. It also shreds
files, runs maintenance tasks, monitors the system from a tray icon and
benchmarks storage. Its privileged steps run a helper of its own through
pkexec, and it updates itself from signed packages.")

# The libraries the program and its helper link, as dpkg-shlibdeps reads them (OpenSSL's libssl3
# among them: the helper links libcrypto), and what the program loads or runs without linking it:
# SQLite and libplist, opened when first called (src/platform/linux/ondemand, as OpenSSL is in the
# program), the Qt Quick modules its screens import, the icon font its symbols are drawn with,
# pkexec for the privileged steps, apt-get (self-update and self-uninstall) and ps, pgrep and
# sysctl, and the colour emoji face the achievements' icons and the ranking's medals are drawn in
# (without it a third of the icons fall to a one-colour symbol face). Recommended: what only some
# tools use (smartctl for drive health, ss and iw for the monitor, lsof, xdg-mime and xdg-open,
# update-desktop-database), the web engine's QML module for
# a campaign's page (about 190 MB with its libraries; without it the page opens in the browser, as
# under the software renderer), the fonts of the languages beyond Latin and Cyrillic, Qt's own
# translations and image formats, and the OpenGL drivers for the glass look.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0, libplist3, pkexec, apt, procps, fonts-material-design-icons-iconfont, qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-dialogs, qml6-module-qt5compat-graphicaleffects, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "smartmontools, iproute2, iw, lsof, xdg-utils, desktop-file-utils, qml6-module-qtwebengine, fonts-noto-core, fonts-noto-cjk, qt6-translations-l10n, qt6-image-formats-plugins, libgl1-mesa-dri")

include(CPack)
