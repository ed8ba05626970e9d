# Cross-builds for 32-bit Raspberry Pi OS 11; raspberry-pi-os.cmake says what PI_ROOT names.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(PI_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/raspberry-pi-os.cmake)
