// The standalone window's list of parameters, with the patch playing ("Bypass" on) and off; and the
// "Audio/MIDI Settings" dialog's content in its main states.

#include "Sheet.h"
#include "processor/TessivaneAudioProcessor.h"
#include "standalone/StandaloneFakes.h"
#include "ui/processor/TessivaneLookAndFeel.h"
#include "ui/standalone/GenericParameterView.h"
#include "ui/standalone/StandaloneSettingsDialog.h"

#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
using velmor::VelmorStandalonePluginHolder;

// The dialog's content for a holder whose devices are the given fake types.
struct DialogScene
{
    // Builds a holder over fake devices, then the dialog's content for that holder. The callback
    // fills the list of device types and so decides what the dialog can offer. With hideAdvanced,
    // a second selector is made over the same device manager and is the one shown.
    DialogScene (std::function<void (juce::OwnedArray<juce::AudioIODeviceType>&)> types, bool feedbackPossible,
                 int maxInputs, bool hideAdvanced = false)
    {
        // The options are filled in before the holder is built, because they are moved into its
        // constructor.
        VelmorStandalonePluginHolder::Options options;
        options.createProcessor = []
        {
            auto processor = std::make_unique<test::PassThroughProcessor>();
            processor->sendsMidi = true; // as the product's processor does: the MIDI output box shows
            return processor;
        };
        options.createDeviceTypes = test::fakeDeviceTypes (std::move (types));
        holder = std::make_unique<VelmorStandalonePluginHolder> (nullptr, std::move (options));
        // This needs the holder to exist and has to precede the content, which is built from the
        // holder as it then stands.
        holder->processorHasPotentialFeedbackLoop = feedbackPossible;
        content = std::make_unique<VelmorStandalonePluginHolder::SettingsComponent> (*holder, maxInputs, 2);
        if (hideAdvanced)
        {
            // The same selector with its advanced settings folded away.
            folded = std::make_unique<velmor::VelmorAudioDeviceSelectorComponent> (holder->deviceManager, 0, maxInputs,
                                                                                   0, 2, true, true, false, true);
            folded->setBounds (0, 0, 500, 550);
        }
        // Only a starting size: the recommended size is applied last, so scenes can differ in
        // height and the sheet has to fit the tallest.
        content->setSize (500, 550);
        content->setToRecommendedSize();
    }

    // The folded selector wins when there is one. The cast gives both branches of the conditional
    // a common type.
    juce::Component& shown() { return folded != nullptr ? (juce::Component&)*folded : *content; }

    // Declared first so that it is destroyed last: the content refers to the holder, and the
    // folded selector to its device manager.
    std::unique_ptr<VelmorStandalonePluginHolder> holder;
    std::unique_ptr<VelmorStandalonePluginHolder::SettingsComponent> content;
    std::unique_ptr<velmor::VelmorAudioDeviceSelectorComponent> folded;
};

// Builds four scenes and paints them side by side. The MIDI lister is a shared hook, so the order
// of building matters: twoTypes and folded are made while it lists devices, program and closed
// after it has been changed to list none.
bool deviceSettingsSheets (const juce::File& folder)
{
    using test::FakeDeviceSpec;
    using test::FakeDeviceType;
    // A device with a single rate and a single buffer size, which leaves nothing to choose
    // between.
    FakeDeviceSpec jack;
    jack.name = "Tessivane";
    jack.outputs = {"system:playback_1", "system:playback_2"};
    jack.inputs = {"system:capture_1", "system:capture_2"};
    jack.rates = {48000.0};
    jack.bufferSizes = {512};
    jack.defaultBufferSize = 512;
    // Everything but the name and the control panel keeps the defaults of FakeDeviceSpec.
    FakeDeviceSpec card;
    card.name = "USB Audio Interface";
    card.controlPanel = true;

    // The MIDI devices a user might have.
    velmor::VelmorAudioDeviceSelectorComponent::midiDeviceLister() = [] (bool inputs)
    {
        // One lister answers for both directions: three inputs or a single output.
        const auto names = inputs ? juce::StringArray ({"Keystation 49", "Pad Controller", "Breath"})
                                  : juce::StringArray ("Hardware Synth");
        juce::Array<juce::MidiDeviceInfo> devices;
        // The prefix keeps each identifier apart from its display name, and distinct names keep
        // the identifiers distinct.
        for (const auto& name : names)
            devices.add ({name, "gallery:" + name});
        return devices;
    };
    DialogScene twoTypes (
        [card] (auto& types)
        {
            // The array owns the types added to it, so the bare new is not deleted here. card is
            // captured by copy and serves the folded scene as well.
            types.add (new FakeDeviceType ("ALSA", {card, FakeDeviceSpec()}));
            types.add (new FakeDeviceType ("JACK"));
        },
        true, 2);
    // Rows count from 0, so this selects the second input.
    twoTypes.content->getDeviceSelector().midiInputsList->selectRow (1);
    DialogScene folded ([card] (auto& types) { types.add (new FakeDeviceType ("ALSA", {card})); }, false, 2, true);
    velmor::VelmorAudioDeviceSelectorComponent::midiDeviceLister() = [] (bool)
    { return juce::Array<juce::MidiDeviceInfo>(); };
    DialogScene program ([jack] (auto& types) { types.add (new FakeDeviceType ("JACK", {jack})); }, false, 2);
    DialogScene closed ([] (auto& types) { types.add (new FakeDeviceType ("ALSA")); }, false, 2);
    // This type is given no devices, and closing makes sure that the scene has none open.
    closed.holder->deviceManager.closeAudioDevice();
    // What the manager's broadcast does once the message loop runs.
    closed.content->getDeviceSelector().audioDeviceSettingsComp->updateAllControls();
    // Both refreshes are called by hand because no message loop runs before the picture; without
    // them the controls could still show the state before closing.
    closed.content->getDeviceSelector().updateAllControls();
    // Clears the shared hook once the last scene is built, so the fake lists don't reach later
    // code.
    velmor::VelmorAudioDeviceSelectorComponent::midiDeviceLister() = nullptr;

    // Picture order, not building order; captions[] is matched by index, so the two lists must
    // change together.
    DialogScene* scenes[] = {&program, &twoTypes, &folded, &closed};
    const char* captions[] = {"The program on JACK: one device type, no MIDI inputs",
                              "Two device types, a device with inputs, MIDI inputs and output",
                              "Advanced settings folded behind their button", "No device open"};
    int height = 0;
    for (auto* scene : scenes)
        height = std::max (height, scene->shown().getHeight());
    // Each column is 520 wide for content set up at 500, and 40 is added to the tallest for the
    // caption and a margin.
    Sheet sheet (4 * 520 + 10, height + 40, juce::Colours::darkgrey);
    for (int index = 0; index < 4; ++index)
        sheet.placeWithCaption (scenes[index]->shown(), captions[index], 10 + index * 520, 4);
    return sheet.save (folder.getChildFile ("standalone-device-settings.png"));
}
} // namespace

// Paints one parameter view twice, before and after bypass is switched on, then adds the device
// dialog's sheet. Returns true only if both files were written.
bool standaloneSheets (const juce::File& folder)
{
    // The processor reads and writes its settings and library folders: they live beside the pictures.
    const auto home = folder.getChildFile ("standalone-home");
    // Has to run before the processor below is built, or its folders would be the real user's.
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);

    TessivaneAudioProcessor processor (juce::File(), Edition::standalone);
    processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
    GenericParameterView view (processor);
    view.setSize (GenericParameterView::viewWidth, 300);
    // Parameter values are normalised from 0 to 1, so this puts one macro at its middle and the
    // rows don't all look alike.
    processor.getMacroParameter (1).setValueNotifyingHost (0.5f);

    // The view fills its whole clip with its background, so each picture is clipped to the view.
    const auto placeClipped = [&view] (Sheet& target, int x, int y)
    {
        target.paint (x, y,
                      [&view] (juce::Graphics& g)
                      {
                          g.reduceClipRegion (view.getLocalBounds());
                          view.paintEntireComponent (g, false);
                      });
    };
    // Two views with margins of 10 around and between them; 340 high is 22 for the caption, 300
    // for the view and 18 below.
    Sheet sheet (2 * GenericParameterView::viewWidth + 30, 340);
    sheet.caption ("Bypass off: the patch plays", 10, 4);
    // Brings the view up to date by hand, as no message loop runs here.
    view.refresh();
    placeClipped (sheet, 10, 22);
    // The same view serves both pictures, so this must come after the first has been painted.
    processor.getBypassParameter().setValueNotifyingHost (1.0f);
    view.refresh();
    sheet.caption ("Bypass on", 20 + GenericParameterView::viewWidth, 4);
    placeClipped (sheet, 20 + GenericParameterView::viewWidth, 22);
    const bool saved = sheet.save (folder.getChildFile ("standalone-parameters.png"));
    // Kept in its own variable so the device sheet is written even when the first sheet failed.
    const bool devicesSaved = deviceSettingsSheets (folder);
    home.deleteRecursively();
    return saved && devicesSaved;
}
} // namespace tessivane::gallery
