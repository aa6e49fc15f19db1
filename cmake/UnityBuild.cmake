# Unity builds compile each target's files in batches, so that the library headers (Qt, JSON,
# GoogleTest) are parsed and their templates instantiated once per batch instead of once per
# file: about half the CPU of a whole build, which is what CI and a first build pay. A developer
# changing one file rebuilds its whole batch, so this is off unless asked for.
#
# Files in one batch share their file-local names. Sources keep theirs distinct; the test files
# listed here define helpers under the same short names as a neighbour (`window`, `editor`,
# `now`, `browser`) and compile on their own. A new clash shows as a "redefinition" error in a
# unity_N_cxx.cxx file: give the name one home in a support header, or list the file here.
if(NOT CMAKE_UNITY_BUILD)
    return()
endif()

function(wynfold_compile_alone target)
    if(TARGET ${target})
        set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

wynfold_compile_alone(WynfoldCoreTests
    ${PROJECT_SOURCE_DIR}/Tests/WynfoldCore/Comparison/SetupUpdatePreviewTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/WynfoldCore/Recovery/BrowserRequestRulesTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/WynfoldCore/Recovery/RecoveryRulesTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/WynfoldCore/Recovery/ReadinessTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/WynfoldCore/Recovery/RecoveryOutcomeTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/WynfoldCore/Restore/RestoreRulesTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/WynfoldCore/Results/RestoreResultTests.cpp)
wynfold_compile_alone(WynfoldX11PlatformTests
    ${PROJECT_SOURCE_DIR}/Tests/Platform/X11/X11MonitorFactsTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Platform/X11/X11WindowsEndToEndTests.cpp)
wynfold_compile_alone(WynfoldAppTests
    ${PROJECT_SOURCE_DIR}/Tests/Wynfold/Model/SetupLibraryTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Wynfold/Model/WorkStatusTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Wynfold/Recovery/BrowserProfileWindowTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Wynfold/Recovery/BrowserRecoveryTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Wynfold/Recovery/RecoveryWindowCheckTests.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Wynfold/Restore/RestoreMovesTests.cpp)
