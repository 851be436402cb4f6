/*
 * Lists the plug-ins an LV2 bundle declares by loading that one bundle into a temporary lilv world
 * and copying out the plug-in URIs. A folder that fails a check, or a lilv call that returns null,
 * gives an empty list.
 */
#include "hosting/Lv2Bundles.h"

#include <lilv/lilv.h>

#include <memory>

namespace tessivane
{
namespace
{
struct WorldDeleter
{
    void operator() (LilvWorld* world) const noexcept { lilv_world_free (world); }
};
struct NodeDeleter
{
    void operator() (LilvNode* node) const noexcept { lilv_node_free (node); }
};
} // namespace

// Only the folder's name and kind count, so "Amp.LV2" passes even when empty.
bool isLv2Bundle (const juce::File& folder)
{
    return folder.isDirectory() && folder.getFileName().endsWithIgnoreCase (".lv2");
}

juce::StringArray lv2PluginsInBundle (const juce::File& bundle)
{
    juce::StringArray identifiers;
    // Every bundle describes itself in its manifest.
    if (!isLv2Bundle (bundle) || !bundle.getChildFile ("manifest.ttl").existsAsFile())
        return identifiers;
    const std::unique_ptr<LilvWorld, WorldDeleter> world (lilv_world_new());
    if (world == nullptr)
        return identifiers;
    // A bundle's address names a folder: it ends with a separator.
    const auto path = bundle.getFullPathName() + "/";
    // Declared after the world, so the node is freed before the world it was made in.
    const std::unique_ptr<LilvNode, NodeDeleter> address (lilv_new_file_uri (world.get(), nullptr, path.toRawUTF8()));
    if (address == nullptr)
        return identifiers;
    lilv_world_load_bundle (world.get(), address.get());
    const auto* plugins = lilv_world_get_all_plugins (world.get());
    // The URI nodes belong to the world and go with it, so their text is copied into JUCE strings.
    LILV_FOREACH (plugins, entry, plugins)
    if (const auto* uri = lilv_plugin_get_uri (lilv_plugins_get (plugins, entry));
        uri != nullptr && lilv_node_is_uri (uri))
        identifiers.add (juce::String::fromUTF8 (lilv_node_as_uri (uri)));
    return identifiers;
}
} // namespace tessivane
