# Parsing these headers is most of the time that a small source file takes, so it is done once.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <pybind11/pytypes.h> <algorithm> <array> <chrono> <cmath> <functional> <optional> <span>
    <string> <string_view> <vector>)

# live_library(<name> SOURCES <file>... [USES <library>...])
#
# Code that modules share. It is linked statically, and a module keeps only what it calls.
function(live_library name)
    cmake_parse_arguments(PARSE_ARGV 1 library "" "" "SOURCES;USES")
    add_library(${name} STATIC ${library_SOURCES})
    target_link_libraries(${name} PUBLIC ${library_USES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# live_module(<name> [<library>...])
#
# The extension module <name>, from the module file <name>.cpp.
function(live_module name)
    set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    add_library(${name} MODULE ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} platform)
    target_link_options(${name} PRIVATE LINKER:--gc-sections LINKER:--version-script=${exports})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        SUFFIX .${Python3_SOABI}.so
        DEFINE_SYMBOL ""
        LINK_DEPENDS ${exports}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)
    install(TARGETS ${name} LIBRARY DESTINATION .)
endfunction()
