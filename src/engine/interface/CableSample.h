#pragma once

namespace tessivane
{
// One sample of a cable as a delay line keeps it: the value, the second lane (a stereo partner or a
// note's companion value) and the flag that marks stereo and note samples.
struct CableSample
{
    float value = 0.0f;
    float second = 0.0f;
    bool flag = false;
};
} // namespace tessivane
