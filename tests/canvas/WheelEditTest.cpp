// The wheel edit on its own: its steps write the control inside one undo step, it has rested a quarter
// second after its last step, and its end closes the undo step once, against a host that records what it
// was asked.
#include "ui/canvas/WheelEdit.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace tessivane::test::wheel_edit
{
namespace
{
struct RecordingWheelHost final : WheelEditHost
{
    double now() const override { return clockMs; }
    void openUndoStep() override { ++opened; }
    void closeUndoStep() override { ++closed; }
    void setValue (int moduleId, int parameter, float value) override
    {
        values.emplace_back (moduleId, parameter, value);
    }

    double clockMs = 1000.0;
    int opened = 0, closed = 0;
    std::vector<std::tuple<int, int, float>> values;
};
} // namespace

TEST (WheelEdit, ItsStepsWriteTheControlAndItRestsAQuarterSecondAfterTheLast)
{
    RecordingWheelHost host;
    WheelEdit edit (host, 3, 5);
    EXPECT_TRUE (edit.edits (3, 5));
    EXPECT_FALSE (edit.edits (3, 4));
    EXPECT_FALSE (edit.edits (2, 5));
    EXPECT_FALSE (edit.hasRested (5000.0)) << "no step yet";

    edit.step (0.25f);
    host.clockMs += 200.0;
    edit.step (0.5f);
    EXPECT_EQ (host.values, (std::vector<std::tuple<int, int, float>>{{3, 5, 0.25f}, {3, 5, 0.5f}}));
    EXPECT_GE (host.opened, 1);
    EXPECT_EQ (host.closed, 0);
    EXPECT_FALSE (edit.hasRested (host.clockMs + WheelEdit::restMs - 1.0));
    EXPECT_TRUE (edit.hasRested (host.clockMs + WheelEdit::restMs));
}

TEST (WheelEdit, ItsEndClosesTheUndoStepOnce)
{
    for (const bool released : {false, true})
    {
        SCOPED_TRACE (released ? "released" : "cancelled");
        RecordingWheelHost host;
        WheelEdit edit (host, 3, 5);
        edit.step (0.25f);
        if (released)
            EXPECT_TRUE (edit.release ({}));
        else
            edit.cancel();
        EXPECT_EQ (host.closed, 1);
    }
}
} // namespace tessivane::test::wheel_edit
