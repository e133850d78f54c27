# The target `windows` builds src/ a second time, with MinGW, into FLENVIK_WINDOWS_DIR.

include(ExternalProject)

set(FLENVIK_WINDOWS_DIR ${PROJECT_BINARY_DIR}/windows)

ExternalProject_Add(windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${FLENVIK_WINDOWS_DIR}
  CMAKE_ARGS --toolchain ${PROJECT_SOURCE_DIR}/cmake/mingw.cmake -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
