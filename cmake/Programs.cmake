# The programs: the standalone Tessivane and TessivaneFX as VST3 and LV2 plug-ins, built by one
# plug-in target whose formats share its code. Nothing is compiled again: the objects of our libraries
# join the plug-in's shared code, and the framework's modules come from the one copy every target links
# (tessivane_juce). Only the formats' wrappers and the plug-in client's utilities compile here, with the
# plug-in's definitions; the modules read none of those on this platform (docs/DECISIONS.md).

option(TESSIVANE_BUILD_PROGRAMS "Build the plug-in and the standalone application" ON)
if(NOT TESSIVANE_BUILD_PROGRAMS)
  return()
endif()

# Every library whose objects go into a program, lowest layer first.
set(TESSIVANE_PROGRAM_LIBRARIES ${TESSIVANE_LAYER_LIBRARIES} ${TESSIVANE_UI_LIBRARIES})

# The effect plug-in's formats are shared objects: our libraries are compiled as position-independent
# code for them (CMAKE_POSITION_INDEPENDENT_CODE in the top CMakeLists.txt).
option(TESSIVANE_EFFECT_PLUGIN "Also build TessivaneFX as VST3 and LV2 plug-ins" ON)
set(TESSIVANE_PLUGIN_FORMATS Standalone)
if(TESSIVANE_EFFECT_PLUGIN)
  list(APPEND TESSIVANE_PLUGIN_FORMATS VST3 LV2)
endif()

set(TESSIVANE_LV2_URI "https://orvanta.invalid/plugins/TessivaneFX")

juce_add_plugin(TessivaneFX
  PRODUCT_NAME "TessivaneFX"
  PLUGIN_NAME "Tessivane FX"
  DESCRIPTION "Modular patching environment"
  COMPANY_NAME "Orvanta"
  PLUGIN_MANUFACTURER_CODE Orvn
  PLUGIN_CODE Tsvf
  FORMATS ${TESSIVANE_PLUGIN_FORMATS}
  IS_SYNTH FALSE
  NEEDS_MIDI_INPUT TRUE
  NEEDS_MIDI_OUTPUT TRUE
  IS_MIDI_EFFECT FALSE
  EDITOR_WANTS_KEYBOARD_FOCUS TRUE
  VST3_CATEGORIES Fx
  LV2URI "${TESSIVANE_LV2_URI}"
  COPY_PLUGIN_AFTER_BUILD FALSE)

# Debian's JUCE takes the LV2 URI from this definition.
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
    tessivane_juce
  PUBLIC
    juce::juce_recommended_config_flags
    PkgConfig::TESSIVANE_SYSTEM_CODECS
    PkgConfig::TESSIVANE_PROGRAM_SNDFILE
    ${CMAKE_DL_LIBS})

# The plug-in formats export their entry points only. Everything else binds inside the module, so two
# plug-ins built from this code in one host process never call into each other's copies.
if(TESSIVANE_EFFECT_PLUGIN)
  foreach(format IN ITEMS VST3 LV2)
    target_link_options(TessivaneFX_${format} PRIVATE
      "-Wl,--version-script=${CMAKE_SOURCE_DIR}/src/programs/PluginExports.map")
    set_property(TARGET TessivaneFX_${format} APPEND PROPERTY LINK_DEPENDS
      "${CMAKE_SOURCE_DIR}/src/programs/PluginExports.map")
  endforeach()
endif()

# Every build of a program writes the factory preset bank it is installed with.
foreach(format IN LISTS TESSIVANE_PLUGIN_FORMATS)
  add_dependencies(TessivaneFX_${format} tessivane_factory_presets)
endforeach()

# The standalone application is the program "Tessivane", with an application object and entry point
# of its own (its name, its settings file, its start without a display and its end on signals).
set_target_properties(TessivaneFX_Standalone PROPERTIES OUTPUT_NAME "Tessivane")
target_sources(TessivaneFX_Standalone PRIVATE ${CMAKE_SOURCE_DIR}/src/programs/StandaloneApp.cpp
  ${CMAKE_SOURCE_DIR}/src/programs/StandaloneCommandLine.cpp)
target_include_directories(TessivaneFX_Standalone PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(TessivaneFX_Standalone PRIVATE
  JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1
  JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)
target_link_libraries(TessivaneFX_Standalone PRIVATE tessivane_warnings)

# The framework writes the maker's web site and e-mail into the LV2 bundle's data even when they are
# empty, where they read as links to the data file itself: the empty ones are left out.
if(TESSIVANE_EFFECT_PLUGIN)
  add_custom_command(TARGET TessivaneFX_LV2 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTTL_FILE=$<TARGET_FILE_DIR:TessivaneFX_LV2>/dsp.ttl
            -P ${CMAKE_SOURCE_DIR}/cmake/LeaveOutEmptyUris.cmake
    VERBATIM)
endif()

set(TESSIVANE_ARTEFACTS "${CMAKE_CURRENT_BINARY_DIR}/TessivaneFX_artefacts/$<CONFIG>")

# The scan worker travels with every program: a copy beside the standalone's executable and inside
# each plug-in bundle beside its binary, where the programs look for it (findScanWorkerExecutable). So
# the programs find it in the build folder, and scripts/install-plugins installs it with the bundles.
foreach(format IN LISTS TESSIVANE_PLUGIN_FORMATS)
  # The folder of the format's binary, as the framework set it (a target file's folder would make the
  # copy depend on the program it must come before).
  if(format STREQUAL "Standalone")
    get_target_property(binary_folder TessivaneFX_${format} RUNTIME_OUTPUT_DIRECTORY)
  else()
    get_target_property(binary_folder TessivaneFX_${format} LIBRARY_OUTPUT_DIRECTORY)
  endif()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/TessivaneFX_artefacts/scan-worker-${format}.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${binary_folder}"
    COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:TessivaneHost>" "${binary_folder}/TessivaneHost"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS TessivaneHost
    COMMENT "Copying the scan worker into the ${format} program"
    VERBATIM)
  add_custom_target(TessivaneFX_${format}_ScanWorker DEPENDS "${stamp}")
  add_dependencies(TessivaneFX_${format} TessivaneFX_${format}_ScanWorker)
endforeach()

# Tests that start a JACK server or a virtual display run one at a time: each takes a server name from
# the checks' shared few (tests/programs/host_checks.sh) and picks its own display number, and the lock
# keeps them from racing for the same free display. Their checks
# wait generously for the programs (a machine at load 16 starts them slowly) and say what they waited
# for when they give up; the time-outs leave room for those waits.
set(TESSIVANE_DEVICE_LOCK tessivane_virtual_devices)

# Host test: the standalone application under a virtual display on JACK's dummy back end.
if(TESSIVANE_BUILD_TESTS)
  set(host_script ${CMAKE_SOURCE_DIR}/tests/programs/host_checks.sh)
  add_test(NAME programs_standalone
    COMMAND ${host_script} standalone "${TESSIVANE_ARTEFACTS}/Standalone/Tessivane")
  set_tests_properties(programs_standalone PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK})
  # The standalone shows its editor on its built-in patch: a screenshot goes to the build folder's
  # "screenshots".
  add_test(NAME programs_standalone_screenshot
    COMMAND ${host_script} standalone-screenshot "${TESSIVANE_ARTEFACTS}/Standalone/Tessivane"
            "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(programs_standalone_screenshot PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77)
  add_test(NAME programs_standalone_no_display
    COMMAND ${host_script} standalone-no-display "${TESSIVANE_ARTEFACTS}/Standalone/Tessivane")
  set_tests_properties(programs_standalone_no_display PROPERTIES TIMEOUT 30)
  add_test(NAME programs_standalone_options
    COMMAND ${host_script} standalone-options "${TESSIVANE_ARTEFACTS}/Standalone/Tessivane")
  set_tests_properties(programs_standalone_options PROPERTIES TIMEOUT 30)
endif()

# The effect plug-in in the framework's own VST3 and LV2 hosts, in jalv on a JACK dummy server and in
# the LV2 tools; and its menus on a virtual display.
if(TESSIVANE_BUILD_TESTS AND TESSIVANE_EFFECT_PLUGIN)
  add_executable(tests_programs
    ${CMAKE_SOURCE_DIR}/tests/programs/PluginHostTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/programs/MenuShortcutsTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/programs/InstalledWorkerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/programs/PluginEditorTest.cpp)
  # The editor tests click on the plug-in's own window through the X server's test extension.
  pkg_check_modules(TESSIVANE_XTEST REQUIRED IMPORTED_TARGET x11 xtst)
  target_link_libraries(tests_programs PRIVATE tessivane_ui tessivane_test_support tessivane_warnings
                                               PkgConfig::TESSIVANE_XTEST)
  target_compile_definitions(tests_programs PRIVATE
    TESSIVANE_VST3_BUNDLE="${TESSIVANE_ARTEFACTS}/VST3/TessivaneFX.vst3"
    TESSIVANE_LV2_FOLDER="${TESSIVANE_ARTEFACTS}/LV2"
    TESSIVANE_LV2_URI="${TESSIVANE_LV2_URI}"
    TESSIVANE_SOURCE_FOLDER="${CMAKE_SOURCE_DIR}"
    TESSIVANE_BUILD_FOLDER="${CMAKE_BINARY_DIR}")
  target_compile_options(tests_programs PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  tessivane_use_pch(tests_programs TestComponents)
  # One translation unit, like the other test programs (cmake/Warnings.cmake).
  if(TESSIVANE_UNITY_TESTS)
    set_target_properties(tests_programs PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSIVANE_UNITY_TEST_BATCH})
    target_compile_options(tests_programs PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  add_dependencies(tests_programs TessivaneFX_VST3 TessivaneFX_LV2)
  add_test(NAME tests_programs COMMAND tests_programs --gtest_brief=1 --gtest_filter=-InstalledPrograms.*:*PluginEditor.*)
  # The bundles as scripts/install-plugins installs them, in a process of its own.
  add_test(NAME programs_installed
    COMMAND tests_programs --gtest_brief=1 --gtest_filter=InstalledPrograms.*)
  set_tests_properties(programs_installed PROPERTIES TIMEOUT 120)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME programs_menus
      COMMAND ${XVFB_RUN} -a $<TARGET_FILE:tests_programs> --gtest_brief=1 --gtest_filter=MenuShortcuts.*)
    set_tests_properties(programs_menus PROPERTIES TIMEOUT 60 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK})
    # The effect's editor in the framework's hosts, photographed from the virtual screen.
    add_test(NAME programs_editors
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tests_programs> --gtest_brief=1
              --gtest_filter=*PluginEditor.*)
    # Alone: under the load of the other tests the hosted editor's window can stay unpainted.
    set_tests_properties(programs_editors PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK})
  endif()
  add_test(NAME programs_lv2_tools
    COMMAND ${host_script} lv2-tools "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}")
  add_test(NAME programs_install
    COMMAND ${host_script} install "${TESSIVANE_ARTEFACTS}" "${TESSIVANE_LV2_URI}")
  # scripts/install and its --uninstall: the standalone as a desktop program, the plug-ins and the banks.
  add_test(NAME programs_desktop_install
    COMMAND ${host_script} desktop-install "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
  set_tests_properties(programs_desktop_install PROPERTIES TIMEOUT 120)
  add_test(NAME programs_jalv
    COMMAND ${host_script} jalv "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}")
  set_tests_properties(programs_jalv PROPERTIES TIMEOUT 240 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK})
  # Typing into the editor as jalv embeds it, under a window manager; a small X client of ours clicks
  # and types through the server's test extension.
  add_executable(tessivane_user_input ${CMAKE_SOURCE_DIR}/tests/programs/UserInput.cpp)
  target_link_libraries(tessivane_user_input PRIVATE PkgConfig::TESSIVANE_XTEST tessivane_warnings)
  add_dependencies(tests_programs tessivane_user_input)
  add_test(NAME programs_jalv_typing
    COMMAND ${host_script} jalv-typing "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}"
            $<TARGET_FILE:tessivane_user_input> "${CMAKE_BINARY_DIR}/screenshots")
  # Its own waits, each of which says what it waited for, add up to more than two minutes on a loaded
  # machine: CTest's limit lies above them, so a slow run ends with the check's message, not a kill.
  set_tests_properties(programs_jalv_typing PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77)
  # F11 in the standalone under a window manager: the desktop's full screen and back (screenshots to
  # "screenshots").
  add_test(NAME programs_standalone_full_screen
    COMMAND ${host_script} standalone-full-screen "${TESSIVANE_ARTEFACTS}/Standalone/Tessivane"
            $<TARGET_FILE:tessivane_user_input> "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(programs_standalone_full_screen PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77)
  # The smallest editor in jalv's window on a small screen, under a window manager.
  add_test(NAME programs_jalv_window_size
    COMMAND ${host_script} jalv-window-size "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}"
            $<TARGET_FILE:tessivane_user_input> "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(programs_jalv_window_size PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77)
  # What an instance without an editor costs at rest, printed for the record.
  add_test(NAME programs_jalv_idle
    COMMAND ${host_script} jalv-idle "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}")
  set_tests_properties(programs_jalv_idle PROPERTIES TIMEOUT 60 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK})
  # A host's automation of Macro 1 with the editor open in jalv.gtk3: its window stays responsive. A
  # small library of ours, loaded into jalv.gtk3, gives it the console edition's "set" command.
  pkg_check_modules(TESSIVANE_GLIB REQUIRED IMPORTED_TARGET glib-2.0)
  add_library(tessivane_jalv_commands MODULE ${CMAKE_SOURCE_DIR}/tests/programs/JalvControlCommands.cpp)
  target_link_libraries(tessivane_jalv_commands PRIVATE PkgConfig::TESSIVANE_GLIB ${CMAKE_DL_LIBS} tessivane_warnings)
  add_dependencies(tests_programs tessivane_jalv_commands)
  add_test(NAME programs_jalv_automation
    COMMAND ${host_script} jalv-automation "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}"
            $<TARGET_FILE:tessivane_jalv_commands>
            "${CMAKE_BINARY_DIR}/factory-presets/TessivaneFX/Factory/Delays/Space Echo.ovp"
            "${CMAKE_BINARY_DIR}/screenshots")
  # Both measure the host's main thread, which the other entries' load would share: they run alone.
  set_tests_properties(programs_jalv_automation PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  # The effect's editor in jalv.gtk3 asks before a preset step replaces a modified patch.
  add_test(NAME programs_jalv_ask_before_load
    COMMAND ${host_script} jalv-ask-before-load "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}"
            $<TARGET_FILE:tessivane_user_input> "${CMAKE_BINARY_DIR}/factory-presets/TessivaneFX/Factory"
            "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(programs_jalv_ask_before_load PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  add_test(NAME programs_jalv_editor
    COMMAND ${host_script} jalv-editor "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}" "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(programs_jalv_editor PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77)

  # TessivaneFX in Ardour's headless Lua host as LV2 and VST3, against jalv, with the test effect as the
  # control; a small JACK client of ours plays the sine and measures what comes back.
  pkg_check_modules(TESSIVANE_JACK REQUIRED IMPORTED_TARGET jack)
  add_executable(tessivane_jack_probe ${CMAKE_SOURCE_DIR}/tests/programs/JackSignalProbe.cpp)
  target_link_libraries(tessivane_jack_probe PRIVATE PkgConfig::TESSIVANE_JACK tessivane_warnings)
  add_dependencies(tests_programs tessivane_jack_probe tessivane_test_plugins)
  add_test(NAME programs_ardour
    COMMAND ${host_script} ardour $<TARGET_FILE:tessivane_jack_probe> "${TESSIVANE_ARTEFACTS}/LV2"
            "${TESSIVANE_LV2_URI}" "${TESSIVANE_ARTEFACTS}/VST3/TessivaneFX.vst3"
            "${TESSIVANE_TEST_PLUGIN_FOLDER}/LV2" "urn:tessivane:tests:TessivaneTestEffect"
            "${TESSIVANE_TEST_PLUGIN_FOLDER}/VST3/TessivaneTestEffect.vst3")
  # The standalone's whole session: it plays its patch on JACK, autosaves, quits on a close request
  # (a small X client of ours sends it), and a second start brings back its window and patch.
  pkg_check_modules(TESSIVANE_X11 REQUIRED IMPORTED_TARGET x11)
  add_executable(tessivane_close_window ${CMAKE_SOURCE_DIR}/tests/programs/WindowCloseRequest.cpp)
  target_link_libraries(tessivane_close_window PRIVATE PkgConfig::TESSIVANE_X11 tessivane_warnings)
  # The framework's floor under the standalone's figures: an empty window and a silent JACK client,
  # measured like the standalone (host_checks.sh standalone-cpu); not a test.
  add_executable(tessivane_empty_window ${CMAKE_SOURCE_DIR}/tests/programs/EmptyWindowProbe.cpp)
  target_link_libraries(tessivane_empty_window PRIVATE tessivane_juce tessivane_warnings)
  add_dependencies(tests_programs tessivane_empty_window)
  add_test(NAME programs_standalone_session
    COMMAND ${host_script} standalone-session "${TESSIVANE_ARTEFACTS}/Standalone/Tessivane"
            $<TARGET_FILE:tessivane_jack_probe> $<TARGET_FILE:tessivane_close_window>
            "${CMAKE_SOURCE_DIR}/tests/fixtures/patches/drone.ovp")
  set_tests_properties(programs_standalone_session PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK})
  # Ardour's window plays a lane of Macro 1 into the effect's open editor (xdotool drives it).
  add_test(NAME programs_ardour_gui
    COMMAND ${host_script} ardour-gui "${TESSIVANE_ARTEFACTS}/LV2" "${TESSIVANE_LV2_URI}"
            $<TARGET_FILE:tessivane_jalv_commands>
            "${CMAKE_BINARY_DIR}/factory-presets/TessivaneFX/Factory/Delays/Space Echo.ovp"
            "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(programs_ardour_gui PROPERTIES TIMEOUT 400 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  # Ardour's window plays a sine through the effect as VST3 after its editor was opened and closed.
  add_dependencies(tests_programs tessivane_close_window)
  add_test(NAME programs_ardour_vst3_closed
    COMMAND ${host_script} ardour-vst3-closed "${TESSIVANE_ARTEFACTS}/VST3/TessivaneFX.vst3"
            $<TARGET_FILE:tessivane_jalv_commands> $<TARGET_FILE:tessivane_close_window>
            $<TARGET_FILE:tessivane_jack_probe> "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(programs_ardour_vst3_closed PROPERTIES TIMEOUT 400 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  # Ardour's JACK back end misses its server callbacks when the machine is busy with other tests
  # (it then fails to register ports and crashes), so this check runs alone.
  set_tests_properties(programs_ardour PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${TESSIVANE_DEVICE_LOCK}
    SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
