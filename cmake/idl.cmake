find_program(WIDL NAMES widl widl-stable REQUIRED)
find_path(WINE_TYPE_LIBRARY_DIR stdole2.tlb
          PATHS /usr/lib/x86_64-linux-gnu /usr/lib /usr/lib64 /usr/local/lib
          PATH_SUFFIXES wine/x86_64-windows NO_DEFAULT_PATH REQUIRED)

# flenvik_compile_idl(SOURCE TYPE_LIBRARY file [HEADER file]): writes into the current build folder.
function(flenvik_compile_idl source)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TYPE_LIBRARY;HEADER" "")
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  set(widl ${WIDL} -m64 -I${WINE_INCLUDE_DIR} -L${WINE_TYPE_LIBRARY_DIR})
  add_custom_command(OUTPUT ${arg_TYPE_LIBRARY}
    COMMAND ${widl} -t -o ${arg_TYPE_LIBRARY} ${path} DEPENDS ${path} VERBATIM)
  if(arg_HEADER)
    add_custom_command(OUTPUT ${arg_HEADER}
      COMMAND ${widl} -h -o ${arg_HEADER} ${path} DEPENDS ${path} VERBATIM)
  endif()
endfunction()
