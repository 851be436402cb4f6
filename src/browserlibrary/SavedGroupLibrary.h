#pragma once

#include "model/Patch.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The folder of saved groups as the browser lists it, and the rules of its actions (naming, sorting,
// renaming, deleting, importing) and of inserting a group into a patch. No user interface here: the
// browser and the canvas show what these return.
namespace tessivane
{
struct IgnoringCase
{
    bool operator() (const juce::String& a, const juce::String& b) const { return a.compareIgnoreCase (b) < 0; }
};

// One listed file: when it was last modified (ms) and its thumbnail (null when it could not be read).
struct SavedGroupListing
{
    std::int64_t modified = 0;
    juce::Image preview;

    bool operator== (const SavedGroupListing& other) const
    {
        return modified == other.modified && preview == other.preview;
    }
};

// Listed files by full path (two paths equal ignoring case count once).
using SavedGroupListings = std::map<juce::String, SavedGroupListing, IgnoringCase>;

// Draws a group's thumbnail from its patch; called on the listing's thread.
using SavedGroupPreviewPainter = std::function<juce::Image (const Patch&)>;

// Lists the saved groups directly in `folder` (no subfolders, no hidden files), reusing the thumbnail of
// every file whose modification time is unchanged since `previous`; a file that cannot be read is still
// listed, without a thumbnail. Safe on any thread: it touches only its arguments and the files.
SavedGroupListings listSavedGroups (const juce::File& folder, const SavedGroupListings& previous,
                                    const SavedGroupPreviewPainter& paintPreview);

// True when two listings hold the same paths (ignoring case), times and thumbnails.
bool sameListings (const SavedGroupListings& a, const SavedGroupListings& b);

// A group's name: its file name without the extension.
juce::String savedGroupName (const juce::File& file);

enum class SavedGroupSort
{
    name = 0,
    dateModified = 1
};

// Row order: the newest first when sorted by date, then by name in natural order (ignoring case,
// numbers by value), then by path; the whole order reversed when descending.
[[nodiscard]] bool savedGroupComesFirst (const juce::File& a, std::int64_t modifiedA, const juce::File& b,
                                         std::int64_t modifiedB, SavedGroupSort key, bool descending);

// Renames a group's file within its folder. Nothing happens for the same name; a change of letter case
// alone is allowed. On success `renamed` is the new file.
juce::Result renameSavedGroupFile (const juce::File& file, const juce::String& newName, juce::File& renamed);

// Deletes a group's file for good (not to the Trash).
juce::Result deleteSavedGroupFile (const juce::File& file);

// The name an imported file gets in the library: its name without the extension (any letter case),
// cleaned, or "Imported Group" when nothing usable remains.
juce::String importedGroupName (const juce::String& displayName);

// Where a single export goes: the chosen file when it has the extension, else a sibling that adds it;
// nothing when the chosen name cannot be placed in its folder.
[[nodiscard]] std::optional<juce::File> exportTargetFor (const juce::File& chosen);

// The name offered when a selection is saved: the title of its only module group when that group holds
// every module of the selection, else nothing.
juce::String suggestedSavedGroupName (const Patch& fragment);

// A coordinate moved to the nearest multiple of 16, halves away from zero.
float snapToSixteen (float value);

// How far a group is moved so that the centre of its extent lands on the target point (canvas pixels),
// snapped to the 16-unit grid of the patch.
juce::Point<float> savedGroupInsertionOffset (juce::Point<float> target, juce::Point<float> viewOffset, float zoom,
                                              juce::Rectangle<float> groupExtent);

// The target of an insertion without a point: the middle of the canvas below its top band.
juce::Point<float> savedGroupInsertionPoint (int canvasWidth, int canvasHeight, int topInset);

// What an insertion reports: the macro slots it filled ("Macro slots 3, 4.") or "Inserted <name>.".
juce::String savedGroupInsertionReport (const juce::String& name, const std::vector<int>& macroSlots);

// The question asked when the patch lacks free macro slots for a group.
juce::String insertWithoutMacrosQuestion (const juce::String& name);

// The text a dragged saved-group row carries, and the path it names (empty when it is not one, or when
// the path is not absolute).
juce::String savedGroupDragDescription (const juce::File& file);
juce::String savedGroupPathFromDrag (const juce::String& description);
} // namespace tessivane
