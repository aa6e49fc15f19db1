# Precompiled headers for the targets with many translation units: the standard library, JSON, Qt,
# QCoro and GoogleTest headers that most of their files include, parsed once per target instead
# of once per file. Our own headers stay out, so that a change to one rebuilds only its users.
option(WYNFOLD_PRECOMPILE_HEADERS "Precompile the common library headers of the large targets" ON)
if(NOT WYNFOLD_PRECOMPILE_HEADERS)
    return()
endif()

set(WYNFOLD_PCH_STANDARD <algorithm> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <string> <string_view> <variant> <vector>)
set(WYNFOLD_PCH_JSON <nlohmann/json.hpp>)
set(WYNFOLD_PCH_QT_CORE <QCoreApplication> <QObject> <QPointer> <QString> <QTimer>
    <qcoro/qcorotask.h>)
set(WYNFOLD_PCH_QT_WIDGETS <QApplication> <QColor> <QHBoxLayout> <QLabel> <QPainter> <QPalette>
    <QPushButton> <QVBoxLayout> <QWidget>)
set(WYNFOLD_PCH_TESTS <gmock/gmock.h> <gtest/gtest.h>)

function(wynfold_precompile target)
    if(TARGET ${target})
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# Measured per target: the UI library and the two Qt test programs compile about a quarter (UI) and
# a tenth (tests) faster; the core and its tests compile slower with a header they mostly do not
# use, so they have none.
wynfold_precompile(WynfoldUI ${WYNFOLD_PCH_STANDARD} ${WYNFOLD_PCH_JSON} ${WYNFOLD_PCH_QT_CORE}
                   ${WYNFOLD_PCH_QT_WIDGETS})
wynfold_precompile(WynfoldAppTests ${WYNFOLD_PCH_STANDARD} ${WYNFOLD_PCH_JSON} ${WYNFOLD_PCH_QT_CORE}
                   ${WYNFOLD_PCH_TESTS})
wynfold_precompile(WynfoldUITests ${WYNFOLD_PCH_STANDARD} ${WYNFOLD_PCH_JSON} ${WYNFOLD_PCH_QT_CORE}
                   ${WYNFOLD_PCH_QT_WIDGETS} ${WYNFOLD_PCH_TESTS})
