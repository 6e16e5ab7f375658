# The install step and the Debian package.
#
# Under a prefix, everything the programs need sits in one folder, as in the build folder:
#   lib/wobblewick/          the programs, data/, the uninstall registration, the list of
#                            installed files and the remover that the registration names
#   bin/                     links to the programs (wobblewick is the game)
#   share/applications/      desktop entries; share/icons/hicolor/scalable/apps/ their icons
# The programs find data/ beside themselves through the links. `cmake --install build --prefix
# DIR` installs; lib/wobblewick/Uninstall removes what was installed; `cpack -G DEB` in the build
# folder packages the same files under /usr.

set(WOBBLE_INSTALL_DIR lib/wobblewick)
set(WOBBLE_ICON_INSTALL_DIR share/icons/hicolor/scalable/apps)

# Each program that exists as a target: its desktop entry (desktop/<id>.desktop.in), its icon
# and its link in bin/.
set(WOBBLE_INSTALLED_PROGRAMS "")
set(WOBBLE_DESKTOP_ENTRIES "")
set(WOBBLE_BIN_LINKS "")
set(WOBBLE_ICONS "")
foreach(row Engine:wobblewick:wobblewick Uninstall:wobblewick-uninstall:wobblewick-uninstall
             wobble-inspect::wobble-inspect castsmith:castsmith:castsmith
             ammosmith:ammosmith:ammosmith stagesmith:stagesmith:stagesmith
             propsmith:propsmith:propsmith atlassmith:atlassmith:atlassmith)
    string(REPLACE ":" ";" fields ${row})
    list(GET fields 0 program)
    list(GET fields 1 entry)
    list(GET fields 2 link)
    if(TARGET ${program})
        list(APPEND WOBBLE_INSTALLED_PROGRAMS ${program})
        list(APPEND WOBBLE_BIN_LINKS "${link}=${program}")
        if(entry)
            list(APPEND WOBBLE_DESKTOP_ENTRIES ${entry})
            if(EXISTS ${CMAKE_SOURCE_DIR}/desktop/icons/${entry}.svg)
                list(APPEND WOBBLE_ICONS ${CMAKE_SOURCE_DIR}/desktop/icons/${entry}.svg)
            endif()
        endif()
    endif()
endforeach()

# Before any file: which of the folders the install writes to are missing (the install makes
# them, so uninstalling removes them).
install(CODE "set(WOBBLE_INSTALL_DIR \"${WOBBLE_INSTALL_DIR}\")
set(WOBBLE_ICON_INSTALL_DIR \"${WOBBLE_ICON_INSTALL_DIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallBegin.cmake)

install(TARGETS ${WOBBLE_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${WOBBLE_INSTALL_DIR})
install(DIRECTORY ${WOBBLE_DATA_DIR} DESTINATION ${WOBBLE_INSTALL_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/uninstall/remove-installed-files
        DESTINATION ${WOBBLE_INSTALL_DIR})
install(FILES ${WOBBLE_ICONS} DESTINATION ${WOBBLE_ICON_INSTALL_DIR})

# After the files: the links, the desktop entries, the registration and the list of files.
install(CODE "set(WOBBLE_DESKTOP_ENTRIES \"${WOBBLE_DESKTOP_ENTRIES}\")
set(WOBBLE_BIN_LINKS \"${WOBBLE_BIN_LINKS}\")
set(WOBBLE_DESKTOP_SOURCE_DIR \"${CMAKE_SOURCE_DIR}/desktop\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallEnd.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wobblewick)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR WobbleWick)
set(CPACK_PACKAGE_CONTACT "WobbleWick developers <wobblewick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D platform and shooting game, with its content editors")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The uninstall launcher removes a packaged install through the package manager, as the user
# who may do so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS pkexec)
include(CPack)
