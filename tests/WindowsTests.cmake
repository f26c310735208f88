# The unit tests in the Windows build, run under Wine when cross-compiled: GoogleTest built from its
# sources for Windows, and the tests that need no libvterm and no POSIX terminal.

# Debian's GoogleTest libraries are built for Linux; its sources (the googletest package) are
# built here with the cross compiler.
set(MERIDANTE_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources, built for Windows")
if(NOT EXISTS "${MERIDANTE_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest's sources are not in ${MERIDANTE_GOOGLETEST_SOURCE} "
                      "(Debian: the googletest package); set MERIDANTE_GOOGLETEST_SOURCE")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${MERIDANTE_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL SYSTEM)

if(CMAKE_CROSSCOMPILING)
  # Each test program runs under Wine, in a Wine folder of this build's own, with no window and no
  # Wine messages; without the .NET and browser components, which Wine would offer to download.
  find_program(MERIDANTE_WINE wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "WINEPREFIX=${PROJECT_BINARY_DIR}/wine"
      WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=" ${MERIDANTE_WINE})
endif()

# Not built here, for what they need that Windows lacks:
# - libvterm, the terminal emulator that reads the renderer's bytes back (Debian builds it for
#   Linux only): the renderer's, the driver's, the picture layers' and the found modes' tests;
# - the POSIX port, which Windows does not build: its platform test (pseudo-terminals, POSIX
#   signals), its terminal input's, its terminfo keys' and its signal handlers' reply watch's;
# - the manual pages, which the Windows build does not install: their test.
set(meridante_tests_outside_windows
    unit/BraillePictureLayerTest.cpp unit/CharsetRendererTest.cpp unit/FoundModesTest.cpp
    unit/ImagePictureLayerTest.cpp unit/RendererTest.cpp unit/TerminalDriverTest.cpp
    unit/PosixPlatformTest.cpp unit/TerminalInputTest.cpp unit/TerminfoKeysTest.cpp unit/ManualPagesTest.cpp
    unit/ReplyWatchTest.cpp)
foreach(test IN LISTS meridante_tests_outside_windows)
  list(REMOVE_ITEM MERIDANTE_UNIT_TESTS "${CMAKE_CURRENT_SOURCE_DIR}/${test}")
endforeach()
# The Windows port's own parts, which only Windows has.
file(GLOB meridante_windows_unit_tests CONFIGURE_DEPENDS windows/*.cpp)

add_executable(meridante_tests ${MERIDANTE_UNIT_TESTS} ${meridante_windows_unit_tests})
target_include_directories(meridante_tests PRIVATE unit common)
target_link_libraries(meridante_tests PRIVATE meridante_core meridante_flags gtest gtest_main)
# Listed when the tests run, so that building needs no Wine; the first run sets up the Wine folder.
gtest_discover_tests(meridante_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
