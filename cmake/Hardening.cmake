# The compiler's hardening flags on meridante_flags, each where the compiler supports it; off under a builder's own.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# A packager's flags (CXXFLAGS from dpkg-buildflags, say) already say how to harden: ours are
# added only to a build configured without any.
if("${CMAKE_CXX_FLAGS}" STREQUAL "")
  set(meridante_hardening_default ON)
else()
  set(meridante_hardening_default OFF)
endif()
option(MERIDANTE_HARDENING "Add the compiler's hardening flags (default: on unless CMAKE_CXX_FLAGS or CXXFLAGS is set)"
       ${meridante_hardening_default})

check_pie_supported(OUTPUT_VARIABLE meridante_pie_message LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# On Windows the system probes every large stack frame itself, and GCC's stack-clash
# protection does not mix with its unwind tables there (an internal compiler error with
# mingw-w64's GCC 12); in WebAssembly the browser keeps the stack apart from memory and checks
# every access. The flags below are for the ELF program that is packaged.
if(NOT MERIDANTE_HARDENING OR WIN32 OR EMSCRIPTEN)
  return()
endif()

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "MERIDANTE_CXX_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    target_compile_options(meridante_flags INTERFACE ${flag})
  endif()
endforeach()

# FORTIFY checks buffer sizes that only the optimiser works out, so it is asked for in the
# optimised configurations; the sanitizers make the same checks and more, and their
# interceptors do not mix with the fortified functions. The C library's headers decide
# what it covers; glibc's do on Linux.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT MERIDANTE_SANITIZE AND NOT MERIDANTE_FUZZ)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  target_compile_options(meridante_flags INTERFACE "$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
endif()
