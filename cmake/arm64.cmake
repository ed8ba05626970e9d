# Cross-builds for 64-bit Raspberry Pi OS 11; raspberry-pi-os.cmake says what PI_ROOT names.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PI_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/raspberry-pi-os.cmake)
