#pragma once

#include "ui/icons.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <functional>

// The eye at the end of a password field: an open eye while the text is hidden (press to show
// it), a crossed-out one while it shows. The sign-in and the registration share it.
inline SuffixIcon passwordEyeIcon(bool hidden, std::function<void()> onTap)
{
    return SuffixIcon {
        Icons::icon(hidden ? Icons::Glyph::Eye : Icons::Glyph::EyeSlash, theme::text, 20),
        std::move(onTap),
        hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"),
    };
}
