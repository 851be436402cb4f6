# The programs: the standalone Tessivane (and, next, TessivaneFX as VST3 and LV2), built by one
# plug-in target whose formats share one copy of JUCE compiled with the plug-in definitions. Our own code is not
# compiled again: the objects of our libraries join the plug-in's shared code, and JUCE's symbols
# come from the plug-in's own copy (tessivane_juce is not linked).

option(TESSIVANE_BUILD_PROGRAMS "Build the plug-in and the standalone application" ON)
if(NOT TESSIVANE_BUILD_PROGRAMS)
  return()
endif()

# Every library whose objects go into a program, lowest layer first.
set(TESSIVANE_PROGRAM_LIBRARIES tessivane_core)

set(TESSIVANE_LV2_URI "https://orvanta.invalid/plugins/TessivaneFX")

juce_add_plugin(TessivaneFX
  PRODUCT_NAME "TessivaneFX"
  PLUGIN_NAME "Tessivane FX"
  DESCRIPTION "Modular patching environment"
  COMPANY_NAME "Orvanta"
  PLUGIN_MANUFACTURER_CODE Orvn
  PLUGIN_CODE Tsvf
  FORMATS Standalone
  IS_SYNTH FALSE
  NEEDS_MIDI_INPUT TRUE
  NEEDS_MIDI_OUTPUT TRUE
  IS_MIDI_EFFECT FALSE
  EDITOR_WANTS_KEYBOARD_FOCUS TRUE
  VST3_CATEGORIES Fx
  LV2URI "${TESSIVANE_LV2_URI}"
  COPY_PLUGIN_AFTER_BUILD FALSE)

# Debian's JUCE takes the LV2 URI from this definition.
list(FILTER TESSIVANE_JUCE_DEFINITIONS EXCLUDE REGEX "^JUCE_STANDALONE_APPLICATION=")
target_compile_definitions(TessivaneFX PUBLIC
  ${TESSIVANE_JUCE_DEFINITIONS}
  JucePlugin_LV2URI="${TESSIVANE_LV2_URI}"
  JUCE_VST3_CAN_REPLACE_VST2=0)

target_sources(TessivaneFX PRIVATE
  ${CMAKE_SOURCE_DIR}/src/programs/PluginEntry.cpp)
foreach(library IN LISTS TESSIVANE_PROGRAM_LIBRARIES)
  target_sources(TessivaneFX PRIVATE $<TARGET_OBJECTS:${library}>)
  add_dependencies(TessivaneFX ${library})
endforeach()
target_include_directories(TessivaneFX PRIVATE ${CMAKE_SOURCE_DIR}/src)

# The system libraries our libraries link besides JUCE.
pkg_check_modules(TESSIVANE_PROGRAM_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
target_link_libraries(TessivaneFX
  PRIVATE
    ${TESSIVANE_JUCE_MODULES}
  PUBLIC
    juce::juce_recommended_config_flags
    PkgConfig::TESSIVANE_SYSTEM_CODECS
    PkgConfig::TESSIVANE_PROGRAM_SNDFILE
    ${CMAKE_DL_LIBS})

# The standalone application is the program "Tessivane".
set_target_properties(TessivaneFX_Standalone PROPERTIES OUTPUT_NAME "Tessivane")

set(TESSIVANE_ARTEFACTS "${CMAKE_CURRENT_BINARY_DIR}/TessivaneFX_artefacts/$<CONFIG>")

# Host test: the standalone application under a virtual display on JACK's dummy back end.
if(TESSIVANE_BUILD_TESTS)
  set(host_script ${CMAKE_SOURCE_DIR}/tests/programs/host_checks.sh)
  add_test(NAME programs_standalone
    COMMAND ${host_script} standalone "${TESSIVANE_ARTEFACTS}/Standalone/Tessivane")
  set_tests_properties(programs_standalone PROPERTIES TIMEOUT 60)
endif()
