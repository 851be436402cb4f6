#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Never destroyed: assertions of static objects torn down at exit still reach it.
    juce::Logger::setCurrentLogger (new tessivane::fuzz::AssertionsAbort());
    return 0;
}
