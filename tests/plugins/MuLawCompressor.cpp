// A plain LV2 plug-in without the framework, whose name, maker and control texts are not ASCII: the
// scan and hosting tests read them back. It passes its input through, scaled by its "Amount" control.

#include <lv2/core/lv2.h>

#include <cstdint>
#include <cstdlib>

namespace
{
enum Port : std::uint32_t
{
    input,
    output,
    amount,
    mode
};

struct MuLaw
{
    const float* in = nullptr;
    float* out = nullptr;
    const float* gain = nullptr;
};

LV2_Handle instantiate (const LV2_Descriptor*, double, const char*, const LV2_Feature* const*)
{
    return new MuLaw();
}

void connect (LV2_Handle handle, std::uint32_t port, void* data)
{
    auto& plugin = *static_cast<MuLaw*> (handle);
    switch (port)
    {
        case input:
            plugin.in = static_cast<const float*> (data);
            break;
        case output:
            plugin.out = static_cast<float*> (data);
            break;
        case amount:
            plugin.gain = static_cast<const float*> (data);
            break;
        default:
            break;
    }
}

void run (LV2_Handle handle, std::uint32_t samples)
{
    const auto& plugin = *static_cast<MuLaw*> (handle);
    if (plugin.in == nullptr || plugin.out == nullptr)
        return;
    const float gain = plugin.gain != nullptr ? *plugin.gain : 1.0f;
    for (std::uint32_t i = 0; i < samples; ++i)
        plugin.out[i] = plugin.in[i] * gain;
}

void cleanup (LV2_Handle handle)
{
    delete static_cast<MuLaw*> (handle);
}

const LV2_Descriptor descriptor{
    "urn:tessivane:tests:MuLawCompressor", instantiate, connect, nullptr, run, nullptr, cleanup, nullptr};
} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (std::uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}
