# JUCE's module targets are INTERFACE libraries: every target linking them would
# compile the modules again. They are compiled once here, into one static library
# that every target links, the plug-in's shared code included (cmake/Programs.cmake).

pkg_check_modules(TESSIVANE_SYSTEM_CODECS REQUIRED IMPORTED_TARGET
  zlib flac vorbis vorbisenc vorbisfile ogg libpng libjpeg)

# The modules our code uses.
set(TESSIVANE_JUCE_MODULES
  juce::juce_audio_utils
  juce::juce_audio_processors
  juce::juce_audio_formats
  juce::juce_audio_devices
  juce::juce_dsp
  juce::juce_cryptography
  juce::juce_opengl
  juce::juce_gui_extra)

add_library(tessivane_juce STATIC)

target_link_libraries(tessivane_juce
  PRIVATE
    ${TESSIVANE_JUCE_MODULES}
  PUBLIC
    juce::juce_recommended_config_flags
    PkgConfig::TESSIVANE_SYSTEM_CODECS)

# Definitions shared by the library and everything compiled against it.
set(TESSIVANE_JUCE_DEFINITIONS
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_PLUGINHOST_VST3=1
  JUCE_PLUGINHOST_LV2=1
  JUCE_ALSA=1
  JUCE_JACK=1
  JUCE_JACK_CLIENT_NAME="Tessivane"
  JUCE_USE_FLAC=1
  JUCE_USE_OGGVORBIS=1
  JUCE_USE_MP3AUDIOFORMAT=1
  JUCE_INCLUDE_ZLIB_CODE=0
  JUCE_INCLUDE_PNGLIB_CODE=0
  JUCE_INCLUDE_JPEGLIB_CODE=0
  JUCE_USE_XSHM=1
  DONT_SET_USING_JUCE_NAMESPACE=1)
target_compile_definitions(tessivane_juce PUBLIC ${TESSIVANE_JUCE_DEFINITIONS})

# Expose the modules' include paths and definitions without their sources.
target_include_directories(tessivane_juce INTERFACE
  $<TARGET_PROPERTY:tessivane_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(tessivane_juce INTERFACE
  $<TARGET_PROPERTY:tessivane_juce,COMPILE_DEFINITIONS>)
set_target_properties(tessivane_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
