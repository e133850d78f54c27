# A Winelib program is compiled natively and linked by wineg++. It can use Linux libraries, and it
# can load Flenvik.dll.

find_program(WINEGXX NAMES wineg++ wineg++-stable REQUIRED)

set(FLENVIK_WINELIB_DIR ${PROJECT_BINARY_DIR}/winelib)
file(MAKE_DIRECTORY ${FLENVIK_WINELIB_DIR})

# flenvik_add_winelib_program(NAME SOURCES ... LIBRARIES ...): FLENVIK_WINELIB_DIR/NAME.exe.so
function(flenvik_add_winelib_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_compile_options(${name} PRIVATE -fPIC) # It is a shared object, so -fPIE would not do.
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE OFF
    SUFFIX .exe.so
    RUNTIME_OUTPUT_DIRECTORY ${FLENVIK_WINELIB_DIR}
    CXX_LINKER_LAUNCHER "${PROJECT_SOURCE_DIR}/cmake/winelib_link.sh;${WINEGXX}")
endfunction()
