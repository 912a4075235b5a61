# Helpers shared by every folder.

# kestrana_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest binary, registered with ctest; Qt runs offscreen.
function(kestrana_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KESTRANA_SOURCE_DIR=${CMAKE_SOURCE_DIR};KESTRANA_BIN_DIR=${KESTRANA_BIN_DIR}")
endfunction()

# kestrana_bench(NAME name SOURCES ... LIBS ...)
# A Google Benchmark binary in build/bench (run by `make bench`).
function(kestrana_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${B_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# kestrana_fuzz(NAME name SOURCES files... LIBS ...)
# A reader of outside bytes exposed as LLVMFuzzerTestOneInput. With
# KESTRANA_LIBFUZZER it is a libFuzzer binary (make fuzz, scripts/run-fuzz.sh);
# otherwise it is linked with a small driver that feeds it seeded random and
# mutated inputs, and runs as an ordinary ctest so every build exercises it.
# Its seed inputs are the text files of corpus/<name> beside the source and
# whatever KestranaFuzzSeeds makes in code (fuzz/fuzz_seeds.h).
if(NOT TARGET fuzz_all)
  add_custom_target(fuzz_all)
endif()
function(kestrana_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(KESTRANA_LIBFUZZER)
    add_executable(${F_NAME} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/fuzz_seed_writer.cpp)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzz_all ${F_NAME})
  else()
    add_executable(${F_NAME} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/fuzz_driver.cpp)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(seeds)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${F_NAME})
      set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${F_NAME})
    endif()
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} 20000 ${seeds})
  endif()
  target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
endfunction()

# kestrana_library(NAME name [QT] LIBS ...)
# A static library of every .cpp in the calling folder (new files are picked
# up at the next build). Without QT it must stay free of Qt headers.
function(kestrana_library)
  cmake_parse_arguments(L "QT" "NAME" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${L_NAME} STATIC ${sources})
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
  if(L_QT)
    set_target_properties(${L_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${L_NAME} PUBLIC Qt6::Widgets Qt6::PrintSupport)
  endif()
endfunction()

# kestrana_add_child_folders()
# Every child folder of the calling folder with a CMakeLists.txt of its own
# is part of the build, in name order.
macro(kestrana_add_child_folders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
