/*
 * Builds two file paths by appending a fixed name to a data folder passed without a trailing
 * slash.
 */
#include "main/browsing/browsing_state.h"

namespace tavrin::browsing {

QString UrlAliasFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/urlalias.txt");
}

QString StartPagePath(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/Browsehtm.htm");
}

} // namespace tavrin::browsing
