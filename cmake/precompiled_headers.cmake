# Qt's headers and the test framework's are most of what each translation unit compiles: with
# ZORVIK_PRECOMPILED_HEADERS each target that uses them parses them once. Only the test builds
# turn it on; the package is built without, so a missing include still breaks a build somewhere.

set(zorvik_qt_headers <QApplication> <QWidget> <QString> <QImage> <QPainter> <QTimer> <QAction>
    <QMenu> <QLabel> <QMouseEvent> <QKeyEvent>)
set(zorvik_test_headers <gtest/gtest.h> <gmock/gmock.h>)

# `headers` are the names of the lists above that `target` is given.
function(zorvik_precompile target)
    if(NOT ZORVIK_PRECOMPILED_HEADERS)
        return()
    endif()
    set(all)
    foreach(list IN LISTS ARGN)
        list(APPEND all ${${list}})
    endforeach()
    target_precompile_headers(${target} PRIVATE ${all})
endfunction()
