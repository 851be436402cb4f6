#include "dsp/PolyphaseHalfBand.h"

namespace tessivane
{
namespace
{
struct HalfBandDesign
{
    std::array<double, 4> pathA{};
    int countA = 0;
    std::array<double, 4> pathB{};
    int countB = 0;
};

constexpr std::array<HalfBandDesign, 3> designs{{
    {{0.04728985311135, 0.33851795845418, 0.65527306876759, 0.87451261315812}, 4,
     {0.17278061103881, 0.50697767919109, 0.77648991919233, 0.95894571842973}, 4},
    {{0.07638269328882, 0.6987824880553}, 2, {0.30208200300176}, 1},
    {{0.11435352575376}, 1, {0.5442190978734}, 1},
}};

double allPassPath (const std::array<double, 4>& coefficients, int count, std::array<double, 4>& states,
                    double x) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const double y = coefficients[(size_t)i] * x + states[(size_t)i];
        states[(size_t)i] = x - coefficients[(size_t)i] * y;
        x = y;
    }
    return x;
}
} // namespace

void polyphaseUpsample (HalfBandStage stage, PolyphaseHalfBandState& state, double x, double* out) noexcept
{
    const auto& design = designs[(size_t)stage];
    out[0] = allPassPath (design.pathA, design.countA, state.pathA, x);
    out[1] = allPassPath (design.pathB, design.countB, state.pathB, x);
}

double polyphaseDownsample (HalfBandStage stage, PolyphaseHalfBandState& state, const double* in) noexcept
{
    const auto& design = designs[(size_t)stage];
    const double later = allPassPath (design.pathA, design.countA, state.pathA, in[1]);
    const double earlier = allPassPath (design.pathB, design.countB, state.pathB, in[0]);
    return 0.5 * (later + earlier);
}
} // namespace tessivane
