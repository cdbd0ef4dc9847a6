#pragma once

#include "controls/lists/media_pages.h"

// Quorrel's picture and video pages: the pages AutoBrowse writes too, with Quorrel's title.
namespace quorrel {

using lists::isPictureAddress;
using lists::isVideoAddress;
using lists::mediaAttribute;
using lists::mediaBaseName;
using lists::mediaSize;
using lists::picturePageLines;
using lists::transitionLines;

inline QStringList videoPageLines(const QString& address, const QString& size,
                                  const QString& effect)
{
    return lists::videoPageLines(address, size, effect, QStringLiteral("Play Quorrel Video File"));
}

} // namespace quorrel
