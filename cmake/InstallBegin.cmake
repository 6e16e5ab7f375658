# Install time, before any file is copied: notes the folders that the install is about to make
# and what an earlier install into the same prefix listed, so that uninstalling removes both.

# The prefix as the installed programs see it, without a trailing '/'; files are written under
# DESTDIR + prefix.
set(WOBBLE_PREFIX "${CMAKE_INSTALL_PREFIX}")
cmake_path(NORMAL_PATH WOBBLE_PREFIX)
string(REGEX REPLACE "(.)/$" "\\1" WOBBLE_PREFIX "${WOBBLE_PREFIX}")
set(WOBBLE_ROOT "$ENV{DESTDIR}${WOBBLE_PREFIX}")

# A direct install may make the prefix and the folders above it; a staged install (DESTDIR)
# makes the tree of a package, whose manager removes it, so only the program folder counts.
set(WOBBLE_MADE_FOLDERS "")
if("$ENV{DESTDIR}" STREQUAL "")
    foreach(folder ${WOBBLE_INSTALL_DIR} bin share/applications ${WOBBLE_ICON_INSTALL_DIR})
        set(path "${WOBBLE_PREFIX}/${folder}")
        while(NOT EXISTS "${path}" AND NOT path STREQUAL "/")
            list(APPEND WOBBLE_MADE_FOLDERS "${path}/")
            get_filename_component(path "${path}" DIRECTORY)
        endwhile()
    endforeach()
else()
    set(WOBBLE_MADE_FOLDERS "${WOBBLE_PREFIX}/${WOBBLE_INSTALL_DIR}/")
endif()

set(WOBBLE_EARLIER_FILES "")
set(list "${WOBBLE_ROOT}/${WOBBLE_INSTALL_DIR}/installed-files.txt")
if(EXISTS "${list}")
    file(STRINGS "${list}" lines)
    foreach(line IN LISTS lines)
        if(line MATCHES "/$")
            list(APPEND WOBBLE_MADE_FOLDERS "${line}")
        else()
            list(APPEND WOBBLE_EARLIER_FILES "${line}")
        endif()
    endforeach()
endif()
