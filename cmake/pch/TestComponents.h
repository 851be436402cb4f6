// The component folders' test programs' precompiled header: the tests' one and the widgets, which every
// file of theirs reaches through the headers it tests.
#include "Tests.h"

#include <juce_gui_basics/juce_gui_basics.h>
