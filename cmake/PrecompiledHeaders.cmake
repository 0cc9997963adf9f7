# Precompiled headers: the standard library's, Qt's and GoogleTest's headers are parsed once per
# target instead of once per file. Only headers from outside the project go in: the project's
# own change with every edit. clang-tidy reads the files without them (scripts/check_tidy.sh).
option(VARNIMO_PCH "Precompile the standard library's, Qt's and GoogleTest's headers" ON)

set(VARNIMO_PCH_STD <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <memory>
  <optional> <string> <string_view> <utility> <vector>)
set(VARNIMO_PCH_QT <QApplication> <QDialog> <QGuiApplication> <QKeyEvent> <QLabel> <QLineEdit>
  <QMenu> <QPainter> <QPushButton> <QScreen> <QString> <QTimer> <QWidget>)

# libstdc++ silences a false -Warray-bounds inside <string> with a diagnostic pragma, which gcc 12
# does not keep in a precompiled header: optimised code then fails to build with warnings as
# errors. gcc precompiles Qt alone for the logic (whose headers bring <string> too, but no such
# finding shows in the windows' code yet), and everything for the unit tests, which are built
# without optimisation (where gcc does not look at array bounds); clang precompiles everything.
# -DVARNIMO_PCH=OFF builds without any.
set(VARNIMO_PCH_TESTS <gtest/gtest.h> ${VARNIMO_PCH_STD})
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VARNIMO_PCH_STD "")
endif()

# varnimo_precompile(TARGET HEADER...): the target's own precompiled headers.
function(varnimo_precompile target)
  if(VARNIMO_PCH AND ARGN)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# varnimo_precompile_like(TARGET DONOR): TARGET takes DONOR's precompiled headers; both must be
# built with the same options.
function(varnimo_precompile_like target donor)
  if(VARNIMO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
endfunction()
