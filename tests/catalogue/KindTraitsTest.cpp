// The traits a kind's entry states beside its record, as the editor and the patch read them.

#include "catalogue/KindTraits.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

namespace tessivane
{
namespace
{
bool hasAny (const KindTraits& t)
{
    return t.oncePerPatch || t.cornerResized || t.instanceSized || t.motionDisplay || t.pads || t.envelopeStages ||
           t.drumOutline || t.wavetable || t.noteSteps || t.responseCurve || t.sampleFile || t.channelMixer ||
           t.twoColumnStrips || t.fewestChannels != 0 || t.mostChannels != 0;
}

TEST (KindTraits, ANumberThatNamesNoKindAndTheExternalModuleHaveNone)
{
    for (const Kind kind : {-1, kinds::count, kinds::count + 7, kinds::external})
        EXPECT_FALSE (hasAny (kindTraits (kind))) << kind;
}

// The traits agree with what the rest of the entry says of the kind.
TEST (KindTraits, EveryEntrysTraitsAgreeWithTheRestOfItsRecord)
{
    int stated = 0;
    for (const auto& definition : moduleCatalogue())
    {
        SCOPED_TRACE (definition.id);
        const auto& traits = kindTraits (definition.kind);
        stated += hasAny (traits) ? 1 : 0;
        // A panel the corner resizes takes its size from the instance, and its sockets follow it.
        if (traits.cornerResized)
        {
            EXPECT_TRUE (traits.instanceSized);
        }
        // Strips of two columns are a channel mixer's; a channel mixer is counted in channels.
        if (traits.twoColumnStrips)
        {
            EXPECT_TRUE (traits.channelMixer);
        }
        if (traits.channelMixer)
        {
            EXPECT_EQ (definition.menu.countUnit, CountUnit::channels);
            EXPECT_GT (traits.mostChannels, 0);
        }
        // A sized kind grows from at least one channel to more; a kind of one size states neither count.
        if (traits.mostChannels != 0 || traits.fewestChannels != 0)
        {
            EXPECT_GT (traits.fewestChannels, 0);
            EXPECT_GT (traits.mostChannels, traits.fewestChannels);
        }
        // The pads are counted in pads, which nothing else is.
        EXPECT_EQ (traits.pads, definition.menu.countUnit == CountUnit::pads);
        // What the display does needs a display.
        if (traits.motionDisplay || traits.envelopeStages || traits.drumOutline || traits.responseCurve)
        {
            EXPECT_NE (definition.display.form, DisplayPlacement::Form::none);
        }
    }
    EXPECT_GT (stated, 0);
}
} // namespace
} // namespace tessivane
