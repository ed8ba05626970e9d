set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(
    -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Woverloaded-virtual
    -Wno-psabi        # notes on an ARM calling convention that changed with g++ 7
    -ffp-contract=off # a fused multiply-add would give other results on ARM than Python does
    -fno-plt          # most of what a module does is to call the interpreter
    -ffunction-sections -fdata-sections)

if(LIVE_DEVELOPMENT)
    add_compile_options(-Werror)
endif()

if(LIVE_SANITIZE)
    # Without NDEBUG, pybind11 checks that the GIL is held whenever a reference is counted.
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    # Their checks make g++ take the inside of an empty std::optional for read.
    add_compile_options(-Wno-maybe-uninitialized)
    add_compile_definitions(_GLIBCXX_ASSERTIONS PYBIND11_ASSERT_GIL_HELD_INCREF_DECREF)
    add_link_options(${sanitizers})
endif()

# A cross build cannot ask the target's interpreter: its toolchain file sets these two.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter Development.Module)
endif()
if(NOT Python3_INCLUDE_DIRS OR NOT Python3_SOABI)
    message(FATAL_ERROR "Set Python3_INCLUDE_DIRS and Python3_SOABI for the target's Python.")
endif()

find_path(PYBIND11_INCLUDE_DIR pybind11/pytypes.h REQUIRED)

include_directories(${PROJECT_SOURCE_DIR}/src)
include_directories(SYSTEM ${Python3_INCLUDE_DIRS} ${PYBIND11_INCLUDE_DIR})
