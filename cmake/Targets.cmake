# What all of our own code is compiled with. A precompiled header only fits code with the same flags,
# so flags and definitions belong here and not on single targets.
add_library(vorda_options INTERFACE)
target_include_directories(vorda_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
target_compile_options(vorda_options INTERFACE
    -Wall -Wextra -Wpedantic -Woverloaded-virtual -Wnon-virtual-dtor $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Werror
    $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess> -fPIC)
# Clang builds only the fuzz targets; the warnings are GCC's to judge.
target_compile_options(vorda_options INTERFACE $<$<CXX_COMPILER_ID:Clang>:-Wno-error>)
# GCC 12 takes the iterator that every juce::ListenerList call registers for a dangling pointer.
target_compile_options(vorda_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
target_link_libraries(vorda_options INTERFACE vorda_juce)

# vorda_add_precompiled_header(<target> <header>...)
function(vorda_add_precompiled_header target)
    file(CONFIGURE OUTPUT ${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    target_link_libraries(${target} PRIVATE vorda_options)
    target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

set(VORDA_PRECOMPILED_HEADERS
    <juce_audio_utils/juce_audio_utils.h> <array> <bit> <numbers> <optional> <span> <string_view> <variant>)
vorda_add_precompiled_header(vorda_pch ${VORDA_PRECOMPILED_HEADERS})

# vorda_add_library(<name> SOURCES <file>... [DEPENDS <target>...])
# The library vorda_<name> of one folder.
function(vorda_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
    add_library(vorda_${name} STATIC ${arg_SOURCES})
    target_link_libraries(vorda_${name} PUBLIC vorda_options ${arg_DEPENDS})
    target_precompile_headers(vorda_${name} REUSE_FROM vorda_pch)
endfunction()

# vorda_add_program(<target> SOURCES <file>... [DEPENDS <target>...] [STORE standalone|plugin] [HEADER <target>])
# A program with one of the resource stores, by default the standalone program's.
function(vorda_add_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "STORE;HEADER" "SOURCES;DEPENDS")

    if(NOT arg_STORE)
        set(arg_STORE standalone)
    endif()

    if(NOT arg_HEADER)
        set(arg_HEADER vorda_pch)
    endif()

    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE vorda_options vorda_store_${arg_STORE} ${arg_DEPENDS})
    target_precompile_headers(${target} REUSE_FROM ${arg_HEADER})
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE OFF # Leaves the -fPIC above in force; CMake's -fPIE would not fit the header.
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# vorda_add_tests(<name> SOURCES <file>... [DEPENDS <target>...] [STORE standalone|plugin] [DISPLAY [SANITISED]]
#                 [THREADS] [TIMEOUT <seconds>])
# The test program <name>-tests.
#   DISPLAY    The tests get an X server of their own. All others have no display, and also run under asan.
#   SANITISED  Display tests that run under asan all the same, labelled sanitised-display: few, as they are slow
#              there.
#   THREADS    The program has suites whose names end in "Threads", which also run under tsan.
#   TIMEOUT    How long each of its tests may take, in place of the presets' default: for tests that play every
#              factory preset, which the sanitisers slow some fivefold.
function(vorda_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "DISPLAY;SANITISED;THREADS" "STORE;TIMEOUT" "SOURCES;DEPENDS")
    set(target ${name}-tests)

    if(arg_DISPLAY)
        set(kind display)
    else()
        set(kind headless)
    endif()

    # One label each, as the discovered tests' properties cannot hold a list.
    set(label ${kind})

    if(arg_SANITISED)
        set(label sanitised-display)
        add_dependencies(sanitised-display-tests ${target})
    endif()

    vorda_add_program(${target} SOURCES ${arg_SOURCES} STORE "${arg_STORE}" HEADER vorda_test_pch
        DEPENDS vorda_${kind}_main ${arg_DEPENDS})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    set(timeout)

    if(arg_TIMEOUT)
        set(timeout TIMEOUT ${arg_TIMEOUT})
    endif()

    gtest_discover_tests(${target} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${label} ${timeout})
    add_dependencies(${kind}-tests ${target})

    if(arg_THREADS)
        add_dependencies(thread-tests ${target})
    endif()
endfunction()
