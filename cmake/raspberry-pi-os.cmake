# What a cross-build for Raspberry Pi OS 11 needs, for the processor and the GNU triplet that the
# toolchain file names. PI_ROOT names a copy of the target's file system, which must hold its Python
# headers (libpython3-dev).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${PI_TRIPLET}-g++)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PI_ROOT)

set(Python3_INCLUDE_DIRS ${PI_ROOT}/usr/include/python3.9)
set(Python3_SOABI cpython-39-${PI_TRIPLET})
# Debian keeps each architecture's pyconfig.h below this folder.
set(CMAKE_CXX_FLAGS_INIT "-idirafter ${PI_ROOT}/usr/include")
