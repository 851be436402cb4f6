/*
 * Works on X windows by id over a connection of its own: shapes them, photographs them, focuses
 * them and sends them notices. The Api object loads the libraries and opens the connection on
 * first use, and callers give up early when a part they need is absent. embeddingIn finds the
 * embedding component in a tree and windowOf turns it into the window id that the other functions
 * take. An ErrorTrap replaces the process's X error handler for its lifetime and tells, once the
 * server has answered, whether the requests were accepted. The handler and the failure count are
 * shared, so traps must not overlap.
 */
#include "ui/hosting/NativeWindowX11.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <algorithm>
#include <bit>
#include <dlfcn.h>

// The X headers come last: their macros (None, Bool, Status...) clash with names in the framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace tessivane::hostNative::x11
{
namespace
{
// The few X entry points used here, resolved once from the shared libraries.
struct Api
{
    // decltype takes only the type from the X header, so signatures stay checked while the
    // addresses come from the libraries at run time. A null pointer means the function was not
    // found.
    decltype (&::XOpenDisplay) openDisplay = nullptr;
    decltype (&::XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype (&::XGetImage) getImage = nullptr;
    decltype (&::XSync) sync = nullptr;
    decltype (&::XFree) free = nullptr;
    decltype (&::XTranslateCoordinates) translateCoordinates = nullptr;
    decltype (&::XSetErrorHandler) setErrorHandler = nullptr;
    decltype (&::XSetInputFocus) setInputFocus = nullptr;
    decltype (&::XSetWMNormalHints) setNormalHints = nullptr;
    decltype (&::XInternAtom) internAtom = nullptr;
    decltype (&::XDefaultRootWindow) rootWindow = nullptr;
    decltype (&::XSendEvent) sendEvent = nullptr;
    decltype (&::XFlush) flush = nullptr;
    decltype (&::XShapeQueryExtension) shapeQueryExtension = nullptr;
    decltype (&::XShapeCombineRectangles) shapeCombineRectangles = nullptr;
    decltype (&::XShapeCombineMask) shapeCombineMask = nullptr;
    decltype (&::XShapeGetRectangles) shapeGetRectangles = nullptr;
    ::Display* display = nullptr;
    // True only with an open display and all four shape functions present, so shapeWindow and
    // windowShape need no other test of the Api.
    bool hasShape = false;

    Api()
    {
        // The handles stay open for the life of the program, since the function pointers lead into
        // the libraries.
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        auto* xext = x11 != nullptr ? dlopen ("libXext.so.6", RTLD_LAZY | RTLD_LOCAL) : nullptr;
        if (x11 == nullptr)
            return;
        resolve (x11, openDisplay, "XOpenDisplay");
        resolve (x11, getWindowAttributes, "XGetWindowAttributes");
        resolve (x11, getImage, "XGetImage");
        resolve (x11, sync, "XSync");
        resolve (x11, free, "XFree");
        resolve (x11, translateCoordinates, "XTranslateCoordinates");
        resolve (x11, setErrorHandler, "XSetErrorHandler");
        resolve (x11, setInputFocus, "XSetInputFocus");
        resolve (x11, setNormalHints, "XSetWMNormalHints");
        resolve (x11, internAtom, "XInternAtom");
        resolve (x11, rootWindow, "XDefaultRootWindow");
        resolve (x11, sendEvent, "XSendEvent");
        resolve (x11, flush, "XFlush");
        // Without these nothing here can work, so the display stays null, which callers read as
        // "no X". The pointers not tested here (focus, hints, atoms, events) are checked by the
        // functions that use them.
        if (openDisplay == nullptr || getWindowAttributes == nullptr || getImage == nullptr || sync == nullptr ||
            free == nullptr || translateCoordinates == nullptr || setErrorHandler == nullptr)
            return;
        // Window ids are the server's, so a connection of our own reaches the framework's windows.
        display = openDisplay (nullptr);
        // Without libXext the display stays open: pictures and focus still work, and only shaping
        // is refused.
        if (display == nullptr || xext == nullptr)
            return;
        resolve (xext, shapeQueryExtension, "XShapeQueryExtension");
        resolve (xext, shapeCombineRectangles, "XShapeCombineRectangles");
        resolve (xext, shapeCombineMask, "XShapeCombineMask");
        resolve (xext, shapeGetRectangles, "XShapeGetRectangles");
        int eventBase = 0, errorBase = 0;
        // The null tests come first because the last term calls through a pointer. That call is
        // needed too: the library can be installed while the server lacks the extension.
        hasShape = shapeQueryExtension != nullptr && shapeCombineRectangles != nullptr && shapeCombineMask != nullptr &&
                   shapeGetRectangles != nullptr && shapeQueryExtension (display, &eventBase, &errorBase) != 0;
    }

    template <typename Function>
    static void resolve (void* library, Function& function, const char* name)
    {
        function = reinterpret_cast<Function> (dlsym (library, name));
    }

    static Api& get()
    {
        // Built once, on the first call. A failed load is therefore not tried again while the
        // program runs.
        static Api api;
        return api;
    }
};

// Xlib's default answer to a failed request ends the program: while one of ours runs (a window that
// vanished meanwhile, say), failures are only counted. Message thread only, like every caller.
class ErrorTrap
{
public:
    // Xlib's handler belongs to the whole process, not to one connection, so errors on the
    // framework's connection are counted too while a trap lives. The count starts afresh here,
    // which is why a second trap inside the first would spoil its result.
    explicit ErrorTrap (Api& apiToUse)
        : api (apiToUse)
    {
        failures = 0;
        previous = api.setErrorHandler (&ErrorTrap::count);
    }
    ~ErrorTrap() { api.setErrorHandler (previous); }
    // Waits for the server's answers to what was sent; true when none of them was an error.
    bool succeeded()
    {
        // Requests without a reply sit in a buffer and fail later. Only after this round trip is
        // the count final.
        api.sync (api.display, False);
        return failures == 0;
    }

private:
    // Xlib passes the handler no user pointer, so both it and its counter have to be static. Xlib
    // ignores the returned value.
    static int count (::Display*, XErrorEvent*)
    {
        ++failures;
        return 0;
    }
    static inline int failures = 0;
    Api& api;
    XErrorHandler previous = nullptr;
};

// IsViewable means mapped with every ancestor mapped as well; a mapped window inside an unmapped
// one does not pass. The attributes are filled in for the caller's further use.
bool isViewable (Api& api, ::Window window, XWindowAttributes& attributes)
{
    return window != 0 && api.getWindowAttributes (api.display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// One 8-bit channel out of a pixel, whatever the visual's mask.
juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    // Shifts the channel down to bit 0 and stretches it to 0..255 with rounding. With mask 0xf800
    // there are 5 bits and top is 31, so a value of 16 gives (16 * 255 + 15) / 31 = 132, and 31
    // gives 255.
    if (mask == 0)
        return 0;
    const auto shift = std::countr_zero (mask);
    const auto bits = std::popcount (mask);
    const auto value = (pixel & mask) >> shift;
    const auto top = (1ul << bits) - 1ul;
    return (juce::uint8) ((value * 255ul + top / 2ul) / top);
}
} // namespace

// Searches depth first, root included, and returns the first match; further embeddings in the tree
// are not looked at.
juce::Component* embeddingIn (juce::Component& root)
{
    if (dynamic_cast<juce::XEmbedComponent*> (&root) != nullptr)
        return &root;
    for (auto* child : root.getChildren())
        if (auto* embedding = embeddingIn (*child))
            return embedding;
    return nullptr;
}

unsigned long windowOf (juce::Component& embedding)
{
    // A component of another type gives 0, the id the functions below treat as "no window".
    auto* embedded = dynamic_cast<juce::XEmbedComponent*> (&embedding);
    return embedded != nullptr ? embedded->getHostWindowID() : 0;
}

bool shapeWindow (unsigned long window, const std::optional<juce::RectangleList<int>>& region)
{
    auto& api = Api::get();
    if (!api.hasShape || window == 0)
        return false;
    ErrorTrap trap (api);
    if (!region.has_value())
    {
        // Combining with no mask drops the shape, so the window shows whole again.
        api.shapeCombineMask (api.display, window, ShapeBounding, 0, 0, 0 /* no mask */, ShapeSet);
    }
    else
    {
        std::vector<XRectangle> rectangles;
        for (const auto& r : *region)
            rectangles.push_back (
                {(short)r.getX(), (short)r.getY(), (unsigned short)r.getWidth(), (unsigned short)r.getHeight()});
        // A region that holds no rectangles sends a count of 0, which leaves nothing of the window
        // visible; that differs from an absent region. Unsorted is the honest order to declare,
        // since the server may reject rectangles that break a promised one.
        api.shapeCombineRectangles (api.display, window, ShapeBounding, 0, 0, rectangles.data(), (int)rectangles.size(),
                                    ShapeSet, Unsorted);
    }
    return trap.succeeded();
}

juce::RectangleList<int> windowShape (unsigned long window)
{
    auto& api = Api::get();
    juce::RectangleList<int> shape;
    if (!api.hasShape || window == 0)
        return shape;
    ErrorTrap trap (api);
    int count = 0, ordering = 0;
    // A window that was never shaped gives one rectangle covering it. An empty result can mean
    // either that nothing shows or that the shape could not be read.
    if (auto* rectangles = api.shapeGetRectangles (api.display, window, ShapeBounding, &count, &ordering))
    {
        for (int i = 0; i < count; ++i)
            shape.add ({rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height});
        api.free (rectangles);
    }
    return shape;
}

juce::Image captureWindowArea (unsigned long window, juce::Rectangle<int> area)
{
    auto& api = Api::get();
    if (api.display == nullptr)
        return {};
    ErrorTrap trap (api);
    XWindowAttributes attributes{}, screen{};
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The screen holds what is drawn: read it from the root window, over the part of the area that lies
    // on the screen (what lies off it stays transparent).
    if (!isViewable (api, window, attributes) || api.getWindowAttributes (api.display, attributes.root, &screen) == 0 ||
        api.translateCoordinates (api.display, window, attributes.root, 0, 0, &rootX, &rootY, &child) == 0)
        return {};
    // First cut to the window, then moved to root coordinates and cut to the screen. The second
    // cut matters because the server refuses to read an area reaching outside the root window.
    area = area.getIntersection ({attributes.width, attributes.height});
    const auto onScreen = (area + juce::Point<int> (rootX, rootY)).getIntersection ({screen.width, screen.height});
    if (onScreen.isEmpty() || !trap.succeeded())
        return {};
    auto* pixels = api.getImage (api.display, attributes.root, onScreen.getX(), onScreen.getY(),
                                 (unsigned)onScreen.getWidth(), (unsigned)onScreen.getHeight(), AllPlanes, ZPixmap);
    if (pixels == nullptr)
        return {};
    // Sized to the area within the window, not to its on-screen part, and cleared first, so pixels
    // that are never written stay transparent.
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        // Where the on-screen part starts inside the picture. For a window at x = -100 and an area
        // starting at 0, the screen part starts at 0, so the offset is 0 + 100 - 0 = 100 and the
        // left 100 columns stay transparent.
        const auto offset = onScreen.getPosition() - juce::Point<int> (rootX, rootY) - area.getPosition();
        juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < onScreen.getHeight(); ++y)
            for (int x = 0; x < onScreen.getWidth(); ++x)
            {
                // XGetPixel and XDestroyImage are macros that call through pointers held in the
                // image, so neither has to be resolved in Api.
                const auto pixel = XGetPixel (pixels, x, y);
                out.setPixelColour (offset.x + x, offset.y + y,
                                    juce::Colour (channel (pixel, pixels->red_mask),
                                                  channel (pixel, pixels->green_mask),
                                                  channel (pixel, pixels->blue_mask), (juce::uint8)255));
            }
    }
    XDestroyImage (pixels);
    return image;
}
bool setSizeLimits (unsigned long window, juce::Point<int> smallest, juce::Point<int> largest)
{
    auto& api = Api::get();
    if (api.display == nullptr || api.setNormalHints == nullptr || window == 0)
        return false;
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize;
    // Keeps the limits at least 1 and in order: smallest (0, 200) with largest (300, 100) becomes
    // a minimum of 1 x 200 and a maximum of 300 x 200.
    hints.min_width = std::max (1, smallest.x);
    hints.min_height = std::max (1, smallest.y);
    hints.max_width = std::max (hints.min_width, largest.x);
    hints.max_height = std::max (hints.min_height, largest.y);
    ErrorTrap trap (api);
    // Replaces the whole property, so size hints set earlier by others are lost.
    api.setNormalHints (api.display, (::Window)window, &hints);
    return trap.succeeded();
}

bool focusWindow (unsigned long window)
{
    auto& api = Api::get();
    XWindowAttributes attributes;
    // The server answers a focus request for a window that is not viewable with an error, hence
    // the test first.
    if (api.display == nullptr || api.setInputFocus == nullptr || !isViewable (api, (::Window)window, attributes))
        return false;
    ErrorTrap trap (api);
    // RevertToParent hands the focus to the nearest viewable ancestor if this window later stops
    // being viewable.
    api.setInputFocus (api.display, (::Window)window, RevertToParent, CurrentTime);
    return trap.succeeded();
}

bool askFullScreen (unsigned long window, bool fullScreen)
{
    auto& api = Api::get();
    if (api.display == nullptr || window == 0 || api.internAtom == nullptr || api.rootWindow == nullptr ||
        api.sendEvent == nullptr || api.flush == nullptr)
        return false;
    // One message can change two states at once; a null second name leaves that slot 0, meaning
    // none.
    const auto send = [&] (bool add, const char* first, const char* second)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = (::Window)window;
        event.xclient.message_type = api.internAtom (api.display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = add ? 1 : 0;
        event.xclient.data.l[1] = (long)api.internAtom (api.display, first, False);
        event.xclient.data.l[2] = second != nullptr ? (long)api.internAtom (api.display, second, False) : 0;
        event.xclient.data.l[3] = 1; // an ordinary program asks
        // A mapped top-level window's state belongs to the window manager, which listens on the
        // root window with these two masks.
        api.sendEvent (api.display, api.rootWindow (api.display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
    };
    send (fullScreen, "_NET_WM_STATE_FULLSCREEN", nullptr);
    if (!fullScreen)
        send (false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    api.flush (api.display);
    // Says that the request was sent, not that the window manager followed it.
    return true;
}

bool isWindowViewable (unsigned long window)
{
    auto& api = Api::get();
    // A window id of 0 also counts as viewable here, unlike in isViewable.
    if (api.display == nullptr || window == 0)
        return true;
    XWindowAttributes attributes;
    ErrorTrap trap (api);
    const bool viewable = isViewable (api, (::Window)window, attributes);
    // A window that no longer exists gives false.
    return trap.succeeded() && viewable;
}
bool tellWindowItsGeometry (unsigned long window)
{
    auto& api = Api::get();
    if (api.display == nullptr || window == 0 || api.sendEvent == nullptr || api.flush == nullptr)
        return false;
    XWindowAttributes attributes;
    ErrorTrap trap (api);
    if (api.getWindowAttributes (api.display, (::Window)window, &attributes) == 0)
        return false;
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = (::Window)window;
    event.xconfigure.window = (::Window)window;
    event.xconfigure.x = attributes.x;
    event.xconfigure.y = attributes.y;
    event.xconfigure.width = attributes.width;
    event.xconfigure.height = attributes.height;
    event.xconfigure.border_width = attributes.border_width;
    event.xconfigure.above = 0;
    event.xconfigure.override_redirect = attributes.override_redirect;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events others have selected.
    api.sendEvent (api.display, (::Window)window, False, NoEventMask, &event);
    api.flush (api.display);
    return trap.succeeded();
}
} // namespace tessivane::hostNative::x11
