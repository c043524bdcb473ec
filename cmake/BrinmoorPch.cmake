# One precompiled header for the whole build: nlohmann/json and the Qt and standard headers that
# most files include are parsed once per build directory instead of once per file. Every area,
# test, tool and benchmark reuses it (brinmoor_use_pch), so adding files costs only their own code.
#
# GCC takes a precompiled header only where it was made with the same code-generation flags
# (-std, -fPIC, optimisation, debug and sanitizer flags, all set for the whole build) and where
# every macro defined when it was made is defined alike: the header is therefore made with the
# fewest macros any user has (Qt Core and Gui; no QT_NETWORK_LIB or QT_WIDGETS_LIB, no test macros), and
# holds no header whose content those extra macros change (QtTest's do). CMake compiles its users
# with -Winvalid-pch, which names any file that could not use it; such a file still builds, from
# the headers themselves.
option(BRINMOOR_PCH "Use a precompiled header" ON)

add_library(brinmoor_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
# Nothing here for moc to read.
set_target_properties(brinmoor_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(brinmoor_pch PRIVATE Qt6::Core Qt6::Gui nlohmann_json::nlohmann_json)
# Widgets headers without Widgets' QT_WIDGETS_LIB macro (see above).
target_include_directories(brinmoor_pch PRIVATE
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
if(BRINMOOR_PCH)
  target_precompile_headers(brinmoor_pch PRIVATE
      <algorithm> <functional> <memory> <optional> <string> <string_view> <utility> <variant>
      <vector>
      <nlohmann/json.hpp>
      <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo>
      <QHash> <QList> <QObject> <QPair> <QPointer> <QRegularExpression> <QSet> <QString>
      <QStringList> <QTimer> <QUrl> <QVariant>
      <QColor> <QFont> <QIcon> <QImage> <QKeyEvent> <QMouseEvent> <QPainter> <QPainterPath>
      <QPixmap>
      <QAbstractButton> <QApplication> <QCheckBox> <QDialog> <QHBoxLayout> <QHeaderView> <QLabel>
      <QLineEdit> <QPushButton> <QScrollArea> <QScrollBar> <QStackedWidget> <QToolButton>
      <QVBoxLayout> <QWidget>)
endif()

function(brinmoor_use_pch target)
  if(BRINMOOR_PCH)
    target_precompile_headers(${target} REUSE_FROM brinmoor_pch)
    # Where GCC cannot use the precompiled header it reads the headers themselves: targets
    # without Widgets (core, tools) must find them too.
    target_include_directories(${target} SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
endfunction()

# Unity builds: the files of a library are compiled together, by default all of an area's files
# as one translation unit (a batch size of 0), so the precompiled header is loaded and the
# templates of nlohmann/json, Qt and the record readers are instantiated and optimised once per
# area instead of once per file (docs/ARCHITECTURE.md gives the build times). The file-local names
# of an area's files (anonymous namespaces, statics) must therefore differ across the area's
# folder.
option(BRINMOOR_UNITY "Compile each library in batches of files (unity build)" ON)
set(BRINMOOR_UNITY_BATCH 0 CACHE STRING "Files per unity batch (0: all of a library's files)")
function(brinmoor_use_unity target)
  if(BRINMOOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${BRINMOOR_UNITY_BATCH})
    brinmoor_mocs_in_unity(${target})
  endif()
endfunction()

# The meta-object code that moc writes for a target's headers is compiled inside the target's one
# unity file rather than in a file of its own (AUTOMOC's mocs_compilation.cpp, which would load
# the precompiled header and instantiate Qt's templates once more for little code). Only where all
# of a target's files make one unity file: with several, each would define the code again.
function(brinmoor_mocs_in_unity target)
  get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
  if(NOT batch EQUAL 0 OR CMAKE_CONFIGURATION_TYPES)
    return()
  endif()
  get_target_property(bindir ${target} BINARY_DIR)
  set(mocs ${bindir}/${target}_autogen/mocs_compilation.cpp)
  # Read once, after the first file: every moc file includes the header it was made from.
  set_property(TARGET ${target} APPEND_STRING PROPERTY UNITY_BUILD_CODE_AFTER_INCLUDE
      "#ifndef BRINMOOR_MOCS_INCLUDED\n#define BRINMOOR_MOCS_INCLUDED\n#include \"${mocs}\"\n#endif\n")
  set_source_files_properties(${mocs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()
