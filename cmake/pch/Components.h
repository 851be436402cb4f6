// The components' precompiled header: the libraries' one and the widgets.
#include "Library.h"

#include <juce_gui_basics/juce_gui_basics.h>
