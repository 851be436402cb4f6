/*
 * Checks the list of playable notes that NoteCandidateList derives from a note range, a transpose
 * and a twelve-bit mask of pitch classes. The table gives each case a fresh list and compares the
 * notes it ends up with; the later tests cover when update rebuilds and when it leaves the list
 * alone. Notes are listed as they stand before the transpose, which only decides the pitch class
 * that the mask is asked about. The list remembers the values it was built from, and its built
 * flag forces the first build.
 */
#include "catalogue/NoteCandidateList.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace tessivane::note_candidate_list_test
{
namespace
{
using Parameters = std::array<float, maxParametersPerModule>;

// Bit n stands for pitch class n counted from C, so bits 0 and 7 are C and G.
constexpr std::uint32_t keysCAndG = 0x081;
constexpr std::uint32_t everyKey = 0xfff;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

Parameters randomNotesParameters (float noteMin, float noteMax, float transpose = 0.0f)
{
    // Indices 1 to 3 are what the list is built from; the velocities at 4 and 5 are filled in to
    // show later that they do not matter.
    Parameters parameters{};
    parameters[1] = noteMin;
    parameters[2] = noteMax;
    parameters[3] = transpose;
    parameters[4] = 64.0f;
    parameters[5] = 112.0f;
    return parameters;
}

// Only the first count entries belong to the list, so the rest of the array is left out of the
// comparison.
std::vector<int> listed (const NoteCandidateList& list)
{
    return {list.notes.begin(), list.notes.begin() + list.count};
}

// The last note is included when a step lands on it: 11 to 119 by 12 gives 11, 23 and so on up to
// 119.
std::vector<int> notesFromTo (int first, int last, int step = 1)
{
    std::vector<int> notes;
    for (int note = first; note <= last; note += step)
        notes.push_back (note);
    return notes;
}

// The notes of 48..84 that are neither a C nor a G.
std::vector<int> notCOrGFrom48To84()
{
    std::vector<int> notes;
    for (int note = 48; note <= 84; ++note)
        if (note % 12 != 0 && note % 12 != 7)
            notes.push_back (note);
    return notes;
}

struct CandidateCase
{
    const char* name;
    float noteMin;
    float noteMax;
    float transpose;
    std::uint32_t mask;
    // In ascending order, also for a reversed range; empty when no note passes or an input is
    // unusable.
    std::vector<int> expected;
};

void PrintTo (const CandidateCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoteCandidates : public testing::TestWithParam<CandidateCase>
{
};

TEST_P (NoteCandidates, ListsTheRangeNotesThatPassTheFilter)
{
    const auto& c = GetParam();
    NoteCandidateList list;
    list.update (randomNotesParameters (c.noteMin, c.noteMax, c.transpose), c.mask);

    EXPECT_TRUE (list.built);
    EXPECT_EQ (listed (list), c.expected);
}

// The transposed note is rounded and held inside the range before its pitch class is tested. With
// 48..72, a transpose of 2 and only D allowed, 48 and 60 play as 50 and 62 and pass, while 72
// would play as 74, is held at 72 and fails as a C. With 60..72 and a transpose of 12, every note
// is held at 72, so all thirteen pass.
INSTANTIATE_TEST_SUITE_P (
    Ranges, NoteCandidates,
    testing::Values (CandidateCase{"keep C and G", 48.0f, 84.0f, 0.0f, keysCAndG, {48, 55, 60, 67, 72, 79, 84}},
                     CandidateCase{"reversed range", 84.0f, 48.0f, 0.0f, keysCAndG, {48, 55, 60, 67, 72, 79, 84}},
                     CandidateCase{"reject C and G", 48.0f, 84.0f, 0.0f, everyKey & ~keysCAndG, notCOrGFrom48To84()},
                     CandidateCase{"no key allowed", 48.0f, 84.0f, 0.0f, 0, {}},
                     CandidateCase{"only bits above the twelve", 0.0f, 127.0f, 0.0f, 0xfffff000u, {}},
                     CandidateCase{"transpose held at the top", 60.0f, 72.0f, 12.0f, 0x001, notesFromTo (60, 72)},
                     CandidateCase{"transpose held at the bottom", 60.0f, 72.0f, -24.0f, 0x001, notesFromTo (60, 72)},
                     CandidateCase{"transposed pitch class", 48.0f, 72.0f, 2.0f, 0x004, {48, 60}},
                     CandidateCase{"range beyond the notes", -20.0f, 300.0f, 0.0f, everyKey, notesFromTo (0, 127)},
                     CandidateCase{"infinite range", -infinity, infinity, 0.0f, 0x001, notesFromTo (0, 120, 12)},
                     CandidateCase{"bounds round half away", 59.5f, 61.5f, 0.0f, everyKey, {60, 61, 62}},
                     // i + 0.5 rounds up to i + 1, so the notes just below a C are the ones that play as C;
                     // 127 plays as 127 (held in the range), a G.
                     CandidateCase{"half-step transpose rounds away", 0.0f, 127.0f, 0.5f, 0x001,
                                   notesFromTo (11, 119, 12)},
                     CandidateCase{"range not a number", nan, 84.0f, 0.0f, everyKey, {}},
                     CandidateCase{"upper bound not a number", 48.0f, nan, 0.0f, everyKey, {}},
                     CandidateCase{"transpose not a number", 48.0f, 84.0f, nan, everyKey, {}},
                     CandidateCase{"transpose infinite", 48.0f, 84.0f, infinity, everyKey, {}}));

TEST (NoteCandidateList, UpdateWithTheBuildingValuesLeavesTheListAlone)
{
    NoteCandidateList list;
    list.update (randomNotesParameters (48.0f, 84.0f), keysCAndG);
    ASSERT_EQ (list.count, 7);

    // Mark the list so a rebuild would show.
    list.notes[0] = 99;
    list.count = 1;

    auto sameRange = randomNotesParameters (48.0f, 84.0f);
    sameRange[4] = 1.0f; // velocities are not part of what the list was built from
    sameRange[5] = 2.0f;
    sameRange[0] = 12.0f; // nor is the rate
    // A rebuild would bring back the seven notes, so finding the lone 99 proves that nothing was
    // rebuilt.
    list.update (sameRange, keysCAndG);
    EXPECT_EQ (listed (list), (std::vector<int>{99}));

    const struct
    {
        Parameters parameters;
        std::uint32_t mask;
    } changes[] = {
        {randomNotesParameters (48.0f, 84.0f), 0x081 | 0x1000}, // the mask compares as a whole word
        {randomNotesParameters (47.0f, 84.0f), keysCAndG},
        {randomNotesParameters (48.0f, 83.9f), keysCAndG},
        {randomNotesParameters (48.0f, 84.0f, 0.25f), keysCAndG},
    };
    // The changes run on one list, so each is compared with the values left by the entry before
    // it. The mark is set again because every rebuild overwrites it.
    for (const auto& change : changes)
    {
        list.notes[0] = 99;
        list.count = 1;
        list.update (change.parameters, change.mask);
        EXPECT_EQ (list.noteMin, change.parameters[1]);
        EXPECT_EQ (list.mask, change.mask);
        EXPECT_GT (list.count, 1);
        // All four start at 48: 47 is a B and fails the mask, and 48 with a transpose of 0.25
        // still rounds to 48.
        EXPECT_EQ (list.notes[0], 48);
    }
}

TEST (NoteCandidateList, FirstUpdateBuildsEvenFromTheValuesOfAnEmptyList)
{
    NoteCandidateList list;
    EXPECT_FALSE (list.built);
    EXPECT_EQ (list.count, 0);

    // These equal the values of a list that was never built, so comparing values alone would skip
    // the build. The mask of 0 lets no note through, which is why count stays 0 although built is
    // set.
    list.update (randomNotesParameters (0.0f, 0.0f), 0);
    EXPECT_TRUE (list.built);
    EXPECT_EQ (list.count, 0);
}
} // namespace
} // namespace tessivane::note_candidate_list_test
