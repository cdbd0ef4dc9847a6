#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// The small HTML pages in which AutoBrowse and Quorrel show a local picture or video: written at
// every use, navigated to instead of the file, deleted at a regular exit.
namespace lists {

// The size table of pictures and videos: "0" 240 x 180 ... "11" 864 x 1152; nothing for any other
// text (blank included, which means natural size).
std::optional<QSize> mediaSize(const QString& size);

// Whether an address names a video (".MPG", ".WMV", ".MPEG", ".AVI" anywhere, any case) or a
// picture (".JPG", ".JPEG", ".BMP", ".GIF").
bool isVideoAddress(const QString& address);
bool isPictureAddress(const QString& address);
// Whether the file of an address ends in a video format that the browser plays itself: ".webm",
// ".mp4", ".m4v", ".ogg" or ".ogv" (any case; a query or fragment after it does not count).
bool hasBrowserVideoEnding(const QString& address);

// The name part of the page: the address after its last folder separator, cut before its last
// ".". Addresses may be written with "\" or "/".
QString mediaBaseName(const QString& address);

// The address as it goes into a src or value attribute: a local path becomes a file URL (so
// that "#" or "%" in a file name is not read as part of a URL), and the text is escaped for an
// HTML attribute, so that a quote in a list entry cannot end the attribute and add markup.
QString mediaAttribute(const QString& address);

// The transitions a list may name (the ones "Random Effects" draws from), in the editors' order.
const QStringList& transitionEffectNames();

// The two page-transition lines for an effect. The effect comes from a list file, which anyone
// may have written, and lands inside an attribute: only one of the known transitions is written,
// any other text ("None", blank, a mistyped or hostile name) gives no lines. The caller has
// already drawn one for "Random Effects".
QStringList transitionLines(const QString& effect);

// The generated pages' lines (each written with CR LF). The video page's title names the
// program that plays it and is escaped as page text.
QStringList videoPageLines(const QString& address, const QString& size, const QString& effect,
                           const QString& title);
QStringList picturePageLines(const QString& address, const QString& size, const QString& effect);

// Writes a generated page (through the atomic writer) unless the file already holds exactly
// these lines. A list that cycles shows the same pictures again and again, and each rewrite is a
// flush to disk in the very moment the next entry is due. False when a needed write failed.
bool writeMediaPage(const QString& page, const QStringList& lines);

} // namespace lists
