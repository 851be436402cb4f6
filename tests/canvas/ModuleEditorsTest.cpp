// The module editors' set on its own: one editor per module, made once, and deleted when its module
// no longer wants it.
#include "ui/canvas/ModuleEditors.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace tessivane::test::module_editors
{
namespace
{
// An editor that counts how many of its kind are alive.
struct CountedEditor
{
    explicit CountedEditor (int& liveCount)
        : alive (liveCount)
    {
        ++alive;
    }
    ~CountedEditor() { --alive; }
    int& alive;
};

TEST (ModuleEditors, AnEditorIsMadeOnceAndGoesWithItsModule)
{
    int alive = 0;
    ModuleEditors<CountedEditor> editors;
    int made = 0;
    const auto obtain = [&] (int moduleId)
    {
        bool fresh = false;
        auto& editor = editors.obtain (
            moduleId, [&] { return std::make_unique<CountedEditor> (alive); }, fresh);
        made += fresh ? 1 : 0;
        return &editor;
    };

    auto* first = obtain (2);
    obtain (5);
    EXPECT_EQ (obtain (2), first) << "the module's editor is kept";
    EXPECT_EQ (made, 2);
    EXPECT_EQ (editors.size(), 2u);
    EXPECT_EQ (editors.find (2), first);
    EXPECT_EQ (editors.find (3), nullptr);

    const std::set<int> stillWanted{5};
    editors.keepOnly ([&] (int moduleId, const CountedEditor&) { return stillWanted.count (moduleId) != 0; });
    EXPECT_EQ (editors.find (2), nullptr);
    EXPECT_NE (editors.find (5), nullptr);
    EXPECT_EQ (alive, 1) << "a dropped editor is deleted";
    std::set<int> ids;
    for (const auto& [id, editor] : editors)
        ids.insert (id);
    EXPECT_EQ (ids, stillWanted);
}
} // namespace
} // namespace tessivane::test::module_editors
