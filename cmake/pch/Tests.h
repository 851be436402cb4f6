// The test programs' precompiled header: the libraries' one and the test framework. The test programs
// compile at other optimisation flags than the libraries, so they cannot share the libraries' one.
#include "Library.h"

#include <gtest/gtest.h>
