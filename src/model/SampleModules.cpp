#include "model/SampleModules.h"

#include "catalogue/Kinds.h"

namespace tessivane
{
bool isSampleModuleKind (Kind kind)
{
    // The two kinds that play a sample file the patch names.
    return kind == kinds::samplePlayer || kind == kinds::granularOscillator;
}
} // namespace tessivane
