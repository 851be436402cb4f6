/*
 * Asks the catalogue's traits, so no list of kinds is kept here.
 */
#include "model/SampleModules.h"

#include "catalogue/KindTraits.h"

namespace tessivane
{
bool isSampleModuleKind (Kind kind)
{
    return kindTraits (kind).sampleFile;
}
} // namespace tessivane
