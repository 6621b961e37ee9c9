set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# One set of objects serves the program and the plug-in, which exports nothing but its entry points.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections LINKER:--as-needed)

set(VORDA_SANITISERS "" CACHE STRING "Value for -fsanitize=, or empty")

if(VORDA_SANITISERS)
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=${VORDA_SANITISERS} -fno-sanitize-recover=all)
    add_compile_definitions(NDEBUG _GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VORDA_SANITISERS})
endif()

find_program(CCACHE_PROGRAM ccache)

if(CCACHE_PROGRAM)
    # Relative paths let every checkout share the cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

find_program(MOLD_PROGRAM mold)

if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()
