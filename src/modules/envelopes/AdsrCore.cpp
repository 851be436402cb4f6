#include "modules/envelopes/AdsrCore.h"

namespace tessivane
{
void AdsrState::setParameters (float attack, float decay, float sustain, float release, double rate) noexcept
{
    attackTime = attack;
    decayTime = decay;
    sustainLevel = sustain;
    releaseTime = release;
    sampleRate = rate;

    attackRate = attack > 0.0f ? (float)(1.0 / (rate * (double)attack)) : -1.0f;
    decayRate = decay > 0.0f ? (float)((1.0 - (double)sustain) / (rate * (double)decay)) : -1.0f;
    releaseRate = release > 0.0f ? (float)((double)sustain / (rate * (double)release)) : -1.0f;
    settleStage();
}

void AdsrState::settleStage() noexcept
{
    switch (stage)
    {
        case release:
            if (releaseRate <= 0.0f)
            {
                level = 0.0f;
                stage = idle;
            }
            break;
        case decay:
            if (decayRate <= 0.0f || sustainLevel >= level)
                stage = sustain;
            break;
        case attack:
            if (attackRate <= 0.0f)
                stage = decayRate > 0.0f ? decay : sustain;
            break;
        default:
            break;
    }
}
} // namespace tessivane
