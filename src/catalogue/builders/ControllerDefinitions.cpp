/*
 * Fills in the definitions of the motion-sensor modules and the CV shaper. The two sensor modules
 * share one builder, which branches on the kind for identity, panel and axis rows. Parameters are
 * appended in a fixed order after three leading settings, so a row's position follows from its
 * axis or point number.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
// Any kind other than tilt gets the motion layout. Tilt ends with 6 parameters and 3 outputs,
// motion with 9 and 6.
void buildMotionDefinition (ModuleDefinition& definition, Kind kind)
{
    using namespace builders;
    const bool tilt = kind == kinds::tilt;
    if (tilt)
        setIdentity (definition, kind, "tilt", "Tilt", "Controllers",
                     "Turn the direction of gravity on an iPhone or iPad into three bipolar CV signals. A face-up "
                     "device has neutral X and Y.",
                     "TILT", 0xFFB8CBB6);
    else
        setIdentity (definition, kind, "motion", "Motion", "Controllers",
                     "Turn motion on an iPhone or iPad into three acceleration and three rotation-speed CV signals. "
                     "The acceleration outputs omit gravity.",
                     "MOTION", 0xFFB8CBB6);
    setFace (definition, tilt ? ModulePanelDimensions{352, 516, 38} : ModulePanelDimensions{384, 644, 36}, strip (144),
             3);

    // Outputs are appended below, so they must start empty; a definition that already held some
    // would otherwise keep them in front.
    definition.inputs.clear();
    definition.outputs.clear();
    definition.parameters = {
        choice ("source", "Source", 1, {"Device", "Manual"}),
        linear ("depth", "Depth", "%", 0.0f, 4.0f, 1.0f),
        linear ("smoothing", "Smooth", "ms", 0.0f, 500.0f, 30.0f),
    };

    const juce::StringArray axes{"X", "Y", "Z"};
    // One parameter and one output are added together, so in both kinds output n belongs to
    // parameter 3 + n: motion's ACC Z is output 2 and parameter 5.
    for (auto& axis : axes)
    {
        if (tilt)
        {
            definition.parameters.push_back (linear (axis.toLowerCase(), axis, "%", -1.0f, 1.0f, 0.0f));
            definition.outputs.push_back (control (axis));
        }
        else
        {
            definition.parameters.push_back (linear ("accel" + axis, "Accel " + axis, "%", -1.0f, 1.0f, 0.0f));
            definition.outputs.push_back (control ("ACC " + axis));
        }
    }
    // A second pass keeps all acceleration rows ahead of the rotation rows; adding both in the
    // loop above would interleave them and change their indices.
    if (!tilt)
        for (auto& axis : axes)
        {
            definition.parameters.push_back (linear ("gyro" + axis, "Gyro " + axis, "%", -1.0f, 1.0f, 0.0f));
            definition.outputs.push_back (control ("GYRO " + axis));
        }
}

void buildCvShaperDefinition (ModuleDefinition& definition)
{
    using namespace builders;
    setIdentity (definition, kinds::cvShaper, "cv-shaper", "CV Shaper", "Modulation",
                 "Map incoming CV through an editable transfer curve. Click or tap to add points and drag to move "
                 "them. Right-click or touch and hold an interior point to remove it. The live dot shows the input and "
                 "mapped output.",
                 "CV SHAPE", 0xFFB6A8E8);
    setFace (definition, {400, 496, 26}, strip (284));
    definition.inputs = {control ("IN")};
    definition.outputs = {control ("OUT")};
    definition.parameters = {
        choice ("range", "Range", 1, {"Unipolar", "Bipolar"}),
        choice ("preset", "Preset", 0, {"Linear", "Ease In", "Ease Out", "S-Curve", "Invert", "Custom"}),
        whole ("pointCount", "Point Count", {}, 2.0f, 9.0f, 2.0f),
    };
    // Three settings plus two coordinates for each of nine points make 21, so the loop appends
    // without reallocating.
    definition.parameters.reserve (21);
    // Two active points by default, (0, 0) and (1, 1): a straight line.
    for (int point = 1; point <= 9; ++point)
    {
        const auto number = juce::String (point);
        // Only point 2 starts at 1; points 3 to 9 start at (0, 0), beyond the default count of
        // two.
        const auto coordinate = point == 2 ? 1.0f : 0.0f;
        definition.parameters.push_back (
            linear ("pointX" + number, "Point " + number + " Input", {}, 0.0f, 1.0f, coordinate));
        definition.parameters.push_back (
            linear ("pointY" + number, "Point " + number + " Output", {}, 0.0f, 1.0f, coordinate));
    }
}
} // namespace tessivane
