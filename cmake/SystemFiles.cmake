# Files the whole system reads: polkit's actions (polkit reads only its own folder) and a second
# copy of the desktop entry and icon where menus and icon themes look. Only a lasting install may
# put files there. A polkit action names the helper's path; when that path lies in a folder that
# can vanish (a check run's temporary prefix), whoever creates the folder later gets a root
# program without a password, and a menu entry naming it starts whatever was planted there. So
# any other prefix keeps these files inside itself. The choice is made when installing, from the
# prefix installed into, so `cmake --install --prefix` cannot bypass it.
set(SZ_SYSTEM_FILES "auto" CACHE STRING
    "Put polkit's actions and a menu entry where the system reads them: auto (only for the prefixes /opt/sorvana-dazovur, /usr and /usr/local), ON or OFF")
set_property(CACHE SZ_SYSTEM_FILES PROPERTY STRINGS auto ON OFF)
set(SZ_POLKIT_ACTIONS_DIR "/usr/share/polkit-1/actions" CACHE PATH "Where polkit reads action files")
set(SZ_MENU_DATADIR "auto" CACHE STRING
    "The share folder where menus look, for a lasting install outside /usr and /usr/local (auto: /usr/local/share; empty: none)")

set(_sz_menu_datadir "${SZ_MENU_DATADIR}")
if(_sz_menu_datadir STREQUAL "auto")
    set(_sz_menu_datadir "/usr/local/share")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/SystemFilesInstall.cmake.in ${PROJECT_BINARY_DIR}/SystemFilesInstall.cmake @ONLY)

# The name of the polkit actions (and of their file): the program's package, the one install in
# /usr, names them com.velkora.sorvanacleaner.*; an install into any other prefix adds the prefix
# (/opt/sorvana-dazovur: com.velkora.sorvanacleaner.opt-sorvana-dazovur.*). Each action names its
# own helper's path, so two installs side by side (the package and a scripts/run install) each
# keep their own file and actions, and installing or purging one leaves the other's in place.
string(REGEX REPLACE "(.)/+$" "\\1" _sz_prefix_for_id "${CMAKE_INSTALL_PREFIX}")
if(_sz_prefix_for_id STREQUAL "/usr")
    set(SZ_POLKIT_ID "com.velkora.sorvanacleaner")
else()
    string(TOLOWER "${_sz_prefix_for_id}" _sz_slug)
    string(REGEX REPLACE "[^a-z0-9]+" "-" _sz_slug "${_sz_slug}")
    string(REGEX REPLACE "^-+|-+$" "" _sz_slug "${_sz_slug}")
    set(SZ_POLKIT_ID "com.velkora.sorvanacleaner.${_sz_slug}")
endif()

# Installs `file` into polkit's folder for a lasting install, else into <prefix>/<prefix_dir>.
function(sz_install_polkit_actions file prefix_dir)
    install(CODE "include(\"${PROJECT_BINARY_DIR}/SystemFilesInstall.cmake\")
sz_place_system_file(\"${file}\" \"${SZ_POLKIT_ACTIONS_DIR}\" \"${prefix_dir}\" \"\")")
endfunction()

# Installs `file` (renamed `rename` when given) into <menu share>/<sub_dir> for a lasting install
# whose own share folder is not already where menus look; nothing otherwise.
function(sz_install_menu_copy file sub_dir rename)
    install(CODE "include(\"${PROJECT_BINARY_DIR}/SystemFilesInstall.cmake\")
sz_place_menu_file(\"${file}\" \"${sub_dir}\" \"${rename}\")")
endfunction()

# Installs the desktop entry of an install outside /usr beside the program and, for a lasting
# install, where menus read it: `in_prefix` (named after the prefix) where the menus' folders hold
# another entry of the program (the package's, another prefix's), so that the two are told apart;
# else `plain`. Each as `name` in <prefix>/<data_dir>.
function(sz_install_desktop_entry plain in_prefix data_dir name)
    install(CODE "include(\"${PROJECT_BINARY_DIR}/SystemFilesInstall.cmake\")
sz_place_desktop_entry(\"${plain}\" \"${in_prefix}\" \"${data_dir}\" \"${name}\" \"${SZ_APP_BASE_ID}\")")
endfunction()

