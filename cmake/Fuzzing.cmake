# The fuzzers' flags, once the compiler has shown that it builds a libFuzzer program (else configuring stops here).
if(NOT MERIDANTE_FUZZ)
  return()
endif()
if(NOT BUILD_TESTING)
  message(FATAL_ERROR "MERIDANTE_FUZZ=ON builds the fuzzers as tests: it needs BUILD_TESTING=ON")
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
check_cxx_source_compiles([=[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]=] MERIDANTE_COMPILER_CAN_FUZZ)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT MERIDANTE_COMPILER_CAN_FUZZ)
  message(FATAL_ERROR
          "MERIDANTE_FUZZ=ON needs a compiler with libFuzzer and the sanitizers (-fsanitize=fuzzer); "
          "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} (${CMAKE_CXX_COMPILER}) cannot link one. "
          "Configure a new build folder with -DCMAKE_CXX_COMPILER=clang++ (Debian: clang and libclang-rt-<version>-dev).")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
add_compile_definitions(MERIDANTE_SANITIZED)
