# Precompiled headers. Each file of our own preprocesses about 100,000 lines of framework headers; the
# ones nearly every file includes are compiled once per set of compile flags and reused by every
# target with those flags: the libraries (cmake/pch/Library.h), the components (Components.h, which
# adds the widgets) and the test programs (Tests.h, at the tests' -O1, and TestComponents.h, which adds
# the widgets, for those of the component layers). ccache caches them too: the
# scripts set CCACHE_SLOPPINESS to pch_defines, time_macros, include_file_mtime and include_file_ctime.

# Gives `target` the precompiled header `header` (a file in cmake/pch), compiled by the first target
# that asks for it and reused by the others; an optional third argument names a set of optimisation
# flags of the target's own, whose targets share a donor of their own.
# Libraries compile position-independent (-fPIC, for the plug-in module) and programs with -fPIE, and a
# header precompiled with one is refused by the other, so each kind of target has its own donor.
function(tessivane_use_pch target header)
  # ARGV2 alone would take a caller's third argument when this call has none.
  set(flags "")
  if(ARGC GREATER 2)
    set(flags "${ARGV2}")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(key ${header}${flags}_program)
  else()
    set(key ${header}${flags}_library)
  endif()
  # Which header the target has, for the test programs of its layer (tessivane_add_test_folder).
  set_property(TARGET ${target} PROPERTY TESSIVANE_PCH_HEADER ${header})
  get_property(donor GLOBAL PROPERTY TESSIVANE_PCH_DONOR_${key})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header}.h)
    set_property(GLOBAL PROPERTY TESSIVANE_PCH_DONOR_${key} ${target})
  endif()
endfunction()

function(tessivane_use_library_pch target)
  tessivane_use_pch(${target} Library)
endfunction()

# The layers the audio thread runs compile at optimisation settings of their own (src/CMakeLists.txt).
# A header precompiled at another level is taken without a warning and brings its settings into every
# file that includes it (a file at -O3 with a header precompiled at -O2 inlines as at -O2), so they
# share a donor compiled at theirs.
function(tessivane_use_realtime_pch target)
  tessivane_use_pch(${target} Library RealTime)
endfunction()
