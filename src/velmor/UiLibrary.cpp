// Anchor of the component library: the widgets and panels are added beside it.
namespace velmor
{
int uiLibraryVersion() { return 1; }
} // namespace velmor
