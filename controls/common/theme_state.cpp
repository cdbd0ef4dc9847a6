#include "controls/common/theme_state.h"

namespace controls {

ThemeState& themeState()
{
    static ThemeState state;
    return state;
}

bool ThemeState::xpColourSet(int n) const
{
    if (n < 1 || n > 26)
        return false;
    return XpColorsLoaded == QLatin1String("x") && !XpColor[std::size_t(n)].isEmpty();
}

unsigned ThemeState::xpColour(int n) const
{
    if (n < 1 || n > 26)
        return 0;
    bool ok = false;
    const double v = XpColor[std::size_t(n)].trimmed().toDouble(&ok);
    if (!ok)
        return 0;
    return unsigned(static_cast<long long>(v) & 0xFFFFFFFFLL);
}

bool XpLookStarts(const QString& xpColorScheme)
{
    return XpEngineScheme(xpColorScheme) != 0;
}

int XpEngineScheme(const QString& xpColorScheme)
{
    if (xpColorScheme == QLatin1String("0"))
        return 2;
    if (xpColorScheme == QLatin1String("1"))
        return 3;
    if (xpColorScheme == QLatin1String("2"))
        return 4;
    if (xpColorScheme == QLatin1String("3"))
        return 1;
    return 0;
}

} // namespace controls
