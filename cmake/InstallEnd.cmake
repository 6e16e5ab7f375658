# Install time, after the files: the links in bin/, the desktop entries, the uninstall
# registration and the list of installed files that the remover works through.

set(program_dir "${WOBBLE_PREFIX}/${WOBBLE_INSTALL_DIR}")
set(made_files "")

foreach(pair ${WOBBLE_BIN_LINKS})
    string(REPLACE "=" ";" fields "${pair}")
    list(GET fields 0 name)
    list(GET fields 1 program)
    set(link "${WOBBLE_ROOT}/bin/${name}")
    message(STATUS "Installing: ${link}")
    file(MAKE_DIRECTORY "${WOBBLE_ROOT}/bin")
    file(CREATE_LINK "../${WOBBLE_INSTALL_DIR}/${program}" "${link}" SYMBOLIC)
    list(APPEND made_files "${link}")
endforeach()

# Exec= quotes the program's path: inside the quotes '"', '`', '$' and '\' take a backslash,
# '%' is doubled, and the entry's own string escape doubles every backslash.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" WOBBLE_PROGRAM_DIR "${program_dir}")
string(REPLACE "%" "%%" WOBBLE_PROGRAM_DIR "${WOBBLE_PROGRAM_DIR}")
string(REPLACE "\\" "\\\\" WOBBLE_PROGRAM_DIR "${WOBBLE_PROGRAM_DIR}")
set(WOBBLE_ICON_DIR "${WOBBLE_PREFIX}/${WOBBLE_ICON_INSTALL_DIR}")
string(REPLACE "\\" "\\\\" WOBBLE_ICON_DIR "${WOBBLE_ICON_DIR}")
foreach(entry ${WOBBLE_DESKTOP_ENTRIES})
    set(file "${WOBBLE_ROOT}/share/applications/${entry}.desktop")
    message(STATUS "Installing: ${file}")
    configure_file("${WOBBLE_DESKTOP_SOURCE_DIR}/${entry}.desktop.in" "${file}" @ONLY)
    list(APPEND made_files "${file}")
endforeach()

# The registered command starts the remover. The launcher cuts a command at its first blank, so
# a path with a blank is handed whole, as the one parameter, to the shell that runs the remover's
# script (env would take a path holding '=' for a variable to set).
set(remover "${program_dir}/remove-installed-files")
if(remover MATCHES " ")
    set(command "/bin/sh ${remover}")
else()
    set(command "${remover}")
endif()
set(registration "${WOBBLE_ROOT}/${WOBBLE_INSTALL_DIR}/registration.ini")
message(STATUS "Installing: ${registration}")
file(WRITE "${registration}"
     "; The uninstall registration of WobbleWick, written by the install step, read by Uninstall.\n"
     "[\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
     "{3E7C19B2-6D40-4F8A-9B15-27C0D4E6A913}]\n"
     "DisplayName=WobbleWick\n"
     "UninstallString=${command}\n")
set(list "${WOBBLE_ROOT}/${WOBBLE_INSTALL_DIR}/installed-files.txt")
list(APPEND made_files "${registration}" "${list}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${made_files})

# The list: every file (as the installed programs see it, without DESTDIR), then every folder
# that the installs made (ending with '/'), deepest first, so the remover empties each folder
# before it removes it.
string(LENGTH "$ENV{DESTDIR}" staging)
set(files ${WOBBLE_EARLIER_FILES})
set(folders ${WOBBLE_MADE_FOLDERS})
foreach(file ${CMAKE_INSTALL_MANIFEST_FILES})
    string(FIND "${file}" "$ENV{DESTDIR}/" at)
    if(at EQUAL 0)
        string(SUBSTRING "${file}" ${staging} -1 file)
    endif()
    list(APPEND files "${file}")
    get_filename_component(parent "${file}" DIRECTORY)
    while(NOT parent STREQUAL WOBBLE_PREFIX AND NOT parent STREQUAL "/")
        foreach(made ${WOBBLE_MADE_FOLDERS})
            string(FIND "${parent}/" "${made}" at)
            if(at EQUAL 0)
                list(APPEND folders "${parent}/")
                break()
            endif()
        endforeach()
        get_filename_component(parent "${parent}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
list(JOIN files "\n" text)
list(JOIN folders "\n" folder_text)
message(STATUS "Installing: ${list}")
file(WRITE "${list}" "${text}\n${folder_text}\n")
