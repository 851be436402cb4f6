// The held pads on their own: a pad two fingers hold plays off only when the last of them lets go, a
// finger that moves to another pad holds only that one, the pads of an older instance of a module show
// nothing on the new one, and letting go of all or of the refused ones says what each finger held.
#include "ui/canvas/HeldPads.h"

#include <gtest/gtest.h>

namespace tessivane::test::held_pads
{
namespace
{
using Pad = HeldPads::Pad;
constexpr std::uint64_t token = 7;
} // namespace

TEST (HeldPads, APadPlaysOffOnlyWhenItsLastFingerLetsGo)
{
    HeldPads pads;
    const Pad chordNote{1, 3, token};
    pads.hold (0, chordNote);
    pads.hold (4, chordNote);
    pads.hold (5, {1, 6, token});
    EXPECT_TRUE (pads.isHeld (chordNote));
    EXPECT_EQ (pads.lift (0), std::nullopt) << "finger 4 still holds it";
    EXPECT_EQ (pads.lift (4), chordNote);
    EXPECT_FALSE (pads.isHeld (chordNote));
    EXPECT_EQ (pads.lift (4), std::nullopt) << "a finger that holds nothing lets go of nothing";
    EXPECT_TRUE (pads.heldBy (5));
    EXPECT_EQ (pads.fingers(), 1u);
}

TEST (HeldPads, AFingerHoldsOnePadAndTheFaceShowsTheInstanceItWasPressedOn)
{
    HeldPads pads;
    pads.hold (0, {1, 2, token});
    pads.hold (0, {1, 5, token});     // the same finger on another pad
    pads.hold (1, {1, 9, token + 1}); // an older instance of module 1
    pads.hold (2, {2, 4, token});
    pads.hold (3, {1, 40, token}); // beyond what a face can show
    EXPECT_EQ (pads.heldOn (1, token), 1u << 5);
    EXPECT_EQ (pads.heldOn (1, token + 1), 1u << 9);
    EXPECT_EQ (pads.heldOn (2, token), 1u << 4);
    EXPECT_EQ (pads.heldOn (3, token), 0u);
}

TEST (HeldPads, LettingGoOfAllOrOfTheRefusedSaysWhatEachFingerHeld)
{
    HeldPads pads;
    pads.hold (0, {1, 0, token});
    pads.hold (1, {1, 0, token});
    pads.hold (2, {2, 1, token});
    const auto refused = pads.releaseUnless ([] (const Pad& pad) { return pad.moduleId != 2; });
    EXPECT_EQ (refused, (std::vector<Pad>{{2, 1, token}}));
    EXPECT_EQ (pads.fingers(), 2u);
    EXPECT_EQ (pads.releaseAll(), (std::vector<Pad>{{1, 0, token}, {1, 0, token}}));
    EXPECT_TRUE (pads.empty());
}
} // namespace tessivane::test::held_pads
