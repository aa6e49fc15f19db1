# Run by `cmake --install` once the program folder is installed: writes the folder's list of its
# own files (the files this install put there), which an update checks before it replaces the
# folder, so that a folder holding anything else is never swapped away. Needs
# WYNFOLD_PROGRAM_DIR, the folder below the prefix.
# The manifest names files as installed, without DESTDIR, which only the writing goes through.
set(folder "${CMAKE_INSTALL_PREFIX}/${WYNFOLD_PROGRAM_DIR}")
cmake_path(NORMAL_PATH folder)
set(names "")
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    cmake_path(IS_PREFIX folder "${file}" NORMALIZE inside)
    if(inside)
        file(RELATIVE_PATH name "${folder}" "${file}")
        list(APPEND names "${name}")
    endif()
endforeach()
list(SORT names)
list(REMOVE_DUPLICATES names)
set(text "# The files of Wynfold’s program folder. An update replaces the folder only while it holds these files alone.\n")
foreach(name IN LISTS names)
    string(APPEND text "${name}\n")
endforeach()
message(STATUS "Installing: $ENV{DESTDIR}${folder}/.wynfold-files")
file(WRITE "$ENV{DESTDIR}${folder}/.wynfold-files" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${folder}/.wynfold-files")
