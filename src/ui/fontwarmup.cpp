#include "ui/fontwarmup.h"

#include "ui/icons.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp()
    // FcInit keeps the configuration it loads as the current one, which the toolkit's own FcInit
    // then finds; it may run on any thread.
    : worker_([] { FcInit(); })
{
}

FontWarmUp::~FontWarmUp()
{
    if (worker_.joinable())
        worker_.join();
}

void FontWarmUp::finish()
{
    if (worker_.joinable())
        worker_.join();
    // The icon faces, after the configuration is loaded (earlier, fontconfig would load it a
    // second time) and before any text is laid out: registering a face empties the toolkit's
    // font caches, so a face first registered by a page half built (the sign-in page's eye icon)
    // made the fonts already loaded load again. The menu's hand-drawn face waits for the menu.
    Icons::registerFaces();
}
