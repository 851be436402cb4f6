#include "engine/interface/Runtime.h"

#include "model/HostedPluginHandle.h"

namespace tessivane
{
NodeRuntime::~NodeRuntime()
{
    // The plug-in's audio goes before anything it might still point into; the plug-in itself is
    // dropped last, with the first member.
    if (hostedPlugin != nullptr)
        hostedPlugin->releaseAudio();
}
} // namespace tessivane
