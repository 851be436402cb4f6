# The factory preset bank: a small program writes it with the patch writer into the build folder's
# "factory-presets", one presets folder per edition ("Tessivane" and "TessivaneFX", as the programs
# name theirs), whenever the program changes; the install scripts copy it into the user's presets
# folders. Each edition's bank is written by a process of that edition, so its patches are made from
# the catalogue the edition plays.
add_executable(tessivane_factory_bank ${CMAKE_SOURCE_DIR}/src/programs/FactoryBankWriter.cpp)
target_link_libraries(tessivane_factory_bank PRIVATE tessivane_factorybank tessivane_warnings)

set(TESSIVANE_FACTORY_BANK "${CMAKE_BINARY_DIR}/factory-presets")
set(factory_bank_stamp "${CMAKE_BINARY_DIR}/factory-presets.stamp")
add_custom_command(OUTPUT "${factory_bank_stamp}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${TESSIVANE_FACTORY_BANK}"
  COMMAND tessivane_factory_bank standalone "${TESSIVANE_FACTORY_BANK}/Tessivane"
  COMMAND tessivane_factory_bank effect "${TESSIVANE_FACTORY_BANK}/TessivaneFX"
  COMMAND ${CMAKE_COMMAND} -E touch "${factory_bank_stamp}"
  DEPENDS tessivane_factory_bank
  COMMENT "Writing the factory preset bank"
  VERBATIM)
add_custom_target(tessivane_factory_presets ALL DEPENDS "${factory_bank_stamp}")
