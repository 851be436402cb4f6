#include "engine/Runtime.h"

#include "hosting/HostedPlugin.h"

namespace tessivane
{
GraphEngine::Runtime::~Runtime()
{
    // The plug-in's audio goes before anything it might still point into; the plug-in itself is
    // dropped last, with the first member.
    if (hostedPlugin != nullptr)
        hostedPlugin->releaseAudio();
}
} // namespace tessivane
