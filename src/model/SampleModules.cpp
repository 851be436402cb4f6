#include "model/SampleModules.h"

#include "catalogue/Kinds.h"

namespace tessivane
{
bool isSampleModuleKind (Kind kind)
{
    return kind == kinds::samplePlayer || kind == kinds::granularOscillator;
}
} // namespace tessivane
