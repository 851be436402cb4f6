// A scan worker's reply from arbitrary bytes, on the client's side: the reply is parsed within the
// client's bounds, then read both as a discovery reply and as the reply to a probe. The first byte
// picks the probed file ("/plug-ins/A.vst3" or an LV2 identifier). Checks: every type taken belongs to
// the probed file and there are at most maxTypesPerProbe of them; a discovery that does not fail names
// no error.

#include "FuzzSupport.h"
#include "hosting/PluginScanClient.h"
#include "hosting/PluginScanCoordinator.h"

#include <cstdint>

using tessivane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const tessivane::fuzz::ReadingAnInput reading;
    const auto reply = PluginScan::parseReply (data + 1, size - 1);

    const auto discovery = PluginScan::readDiscoveryReply (reply.get());
    check (discovery.status == PluginScan::DiscoveryResult::ok ||
               discovery.status == PluginScan::DiscoveryResult::failed,
           "a discovery reply gave another status");
    check ((discovery.status == PluginScan::DiscoveryResult::ok) == discovery.error.isEmpty(),
           "status and error disagree");
    if (reply == nullptr)
        return 0;

    const juce::String file = (data[0] & 1) != 0 ? "/plug-ins/A.vst3" : "urn:plug-in:a";
    juce::OwnedArray<juce::PluginDescription> types;
    const auto refusal = PluginScan::readProbeReply (*reply, file, types);
    check (!refusal || types.isEmpty(), "a refused probe gave types");
    check (types.size() <= PluginScan::maxTypesPerProbe, "more types than a probe takes");
    for (const auto* type : types)
        check (type->fileOrIdentifier == file || type->fileOrIdentifier.startsWith (file + "/"),
               "a type of another file was taken", type->fileOrIdentifier);
    return 0;
}
