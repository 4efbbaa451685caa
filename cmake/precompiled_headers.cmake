# Qt's headers are most of what each translation unit of a Qt layer compiles: with
# ZORVIK_PRECOMPILED_HEADERS they are parsed once. Only the test builds turn it on; the package is
# built without, so an include a file forgets still breaks a build somewhere.
#
# Making the header costs g++ about as much as compiling ten of our Qt files saves, so the Qt
# libraries share one (they compile with the same flags) and a test executable gets one of its
# own only when it has enough files to pay for it.

set(zorvik_qt_headers <QApplication> <QWidget> <QString> <QImage> <QPainter> <QTimer> <QAction>
    <QMenu> <QLabel> <QMouseEvent> <QKeyEvent>)
set(zorvik_test_headers ${zorvik_qt_headers} <gtest/gtest.h> <gmock/gmock.h>)
set(zorvik_precompile_min_sources 10)

# A Qt library: the first one makes the shared header, the others reuse it.
function(zorvik_precompile_qt_library target)
    if(NOT ZORVIK_PRECOMPILED_HEADERS)
        return()
    endif()
    get_property(owner GLOBAL PROPERTY zorvik_qt_pch_owner)
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${zorvik_qt_headers})
        set_property(GLOBAL PROPERTY zorvik_qt_pch_owner ${target})
    endif()
endfunction()

# A test executable that uses Qt.
function(zorvik_precompile_qt_test target)
    if(NOT ZORVIK_PRECOMPILED_HEADERS)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count GREATER_EQUAL zorvik_precompile_min_sources)
        target_precompile_headers(${target} PRIVATE ${zorvik_test_headers})
    endif()
endfunction()
