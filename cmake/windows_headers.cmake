# The target `windows_headers` makes <objbase.h> and its kin available: MinGW's own in the Windows
# build, Wine's in the native one.

find_path(WINE_INCLUDE_DIR objbase.h
          PATHS /usr/include /usr/local/include PATH_SUFFIXES wine/wine/windows wine/windows
          NO_DEFAULT_PATH REQUIRED)

add_library(windows_headers INTERFACE)
target_compile_definitions(windows_headers INTERFACE NOMINMAX)
if(NOT WIN32)
  target_compile_definitions(windows_headers INTERFACE WINE_UNICODE_CHAR16)
  target_include_directories(windows_headers SYSTEM INTERFACE ${WINE_INCLUDE_DIR})
endif()
