find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SAMPLERATE REQUIRED IMPORTED_TARGET samplerate)
pkg_check_modules(JUCE_SYSTEM REQUIRED IMPORTED_TARGET
    alsa flac freetype2 libcurl libjpeg libpng ogg vorbis vorbisenc vorbisfile zlib)

# JUCE's own module targets compile their sources again into every target that links them.
# This library compiles them once for all.
set(juceModules
    juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors juce_audio_utils juce_core
    juce_cryptography juce_data_structures juce_dsp juce_events juce_graphics juce_gui_basics juce_gui_extra)

add_library(vorda_juce_headers INTERFACE)
target_include_directories(vorda_juce_headers SYSTEM INTERFACE ${JUCE_MODULES_DIR})
target_compile_definitions(vorda_juce_headers INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=0
    JUCE_ALSA=1
    JUCE_JACK=1
    JUCE_USE_CURL=1
    JUCE_USE_MP3AUDIOFORMAT=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_WEB_BROWSER=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

add_library(vorda_juce STATIC)
target_compile_options(vorda_juce PRIVATE -w $<$<CONFIG:Release>:-O2>)
# A native file chooser is another process here: opening one would count as leaving the program.
target_compile_definitions(vorda_juce PRIVATE JUCE_DISABLE_NATIVE_FILECHOOSERS=1 JUCE_CATCH_UNHANDLED_EXCEPTIONS=1)
target_link_libraries(vorda_juce
    PUBLIC vorda_juce_headers
    PRIVATE PkgConfig::JUCE_SYSTEM Threads::Threads ${CMAKE_DL_LIBS} rt)

foreach(module IN LISTS juceModules)
    target_sources(vorda_juce PRIVATE ${JUCE_MODULES_DIR}/${module}/${module}.cpp)
    target_compile_definitions(vorda_juce_headers INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

# JUCE's GIF decoder, which makes the X cursors, starts by copying from two bytes before its buffer; the sanitised
# builds would stop at the first cursor.
if(VORDA_SANITISERS MATCHES "undefined")
    set_source_files_properties(${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp PROPERTIES
        COMPILE_OPTIONS -fno-sanitize=bounds)
endif()

add_library(vorda_vst3_sdk INTERFACE)
target_include_directories(vorda_vst3_sdk SYSTEM INTERFACE ${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK)

# PFFFT: the system's, or else the two files that scripts/setup has unpacked.
find_library(PFFFT_LIBRARY pffft)
find_path(PFFFT_INCLUDE_DIR pffft.h PATH_SUFFIXES pffft)
set(pffftSources ${PROJECT_SOURCE_DIR}/build/dependencies/pffft)

if(PFFFT_LIBRARY AND PFFFT_INCLUDE_DIR)
    add_library(vorda_pffft INTERFACE)
    target_include_directories(vorda_pffft SYSTEM INTERFACE ${PFFFT_INCLUDE_DIR})
    target_link_libraries(vorda_pffft INTERFACE ${PFFFT_LIBRARY})
elseif(EXISTS ${pffftSources}/pffft.c)
    add_library(vorda_pffft STATIC ${pffftSources}/pffft.c)
    target_include_directories(vorda_pffft SYSTEM PUBLIC ${pffftSources})
    target_compile_options(vorda_pffft PRIVATE -w)
    target_link_libraries(vorda_pffft PRIVATE m)
else()
    message(FATAL_ERROR "PFFFT is missing: run scripts/setup")
endif()
