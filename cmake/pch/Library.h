// The framework and standard headers nearly every file of our libraries includes, compiled once (see
// cmake/Precompiled.cmake). Only headers every layer may use belong here: the plug-in framework and
// the widgets stay with the files that include them.
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>
