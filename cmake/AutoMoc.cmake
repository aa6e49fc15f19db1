# moc for the targets whose QObjects declare properties and signals (the app and its views).
function(wynfold_automoc target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # moc reads the standard library's <compare> wrongly unless Qt's own configuration came
    # first, which a header that starts with our records does not guarantee. The header goes by
    # its full path: moc lists it among the dependencies as it was named, and a relative name
    # there is looked for beside the sources, never found, and runs moc and every link after it
    # again on each build.
    set(header ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}/QtCore/qglobal.h)
    if(NOT EXISTS ${header})
        message(FATAL_ERROR "Qt's configuration header is not at ${header}")
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC_MOC_OPTIONS "--include;${header}")
endfunction()
