#include "ui/fontwarmup.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp()
    // FcInit keeps the configuration it loads as the current one, which the toolkit's own FcInit
    // then finds; it may run on any thread.
    : worker_([] { FcInit(); })
{
}

FontWarmUp::~FontWarmUp()
{
    finish();
}

void FontWarmUp::finish()
{
    if (worker_.joinable())
        worker_.join();
}
