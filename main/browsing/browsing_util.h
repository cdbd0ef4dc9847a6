#pragma once

// Small helpers shared by the browsing routines (the flag and step idioms of every folder come
// with them from main/core/window_idioms.h).

#include <QString>
#include <QVariant>

#include "main/core/redraw_lock.h"
#include "main/core/window_idioms.h"

namespace controls {
class McToolBar;
}

namespace tavrin::browsing {

// The lock of a tab command over tiled browsers ("nt"): taken whoever holds the lock, since the
// tiles are laid out again at the end; the window thaws before the flag is emptied.
inline constexpr RedrawLock::Options kTiledTabsLock{.take = RedrawLock::Take::Seize,
                                                    .order = RedrawLock::Order::ThawClear};
// The mark of a tab switch made by a tab command ("zzx"): the flag alone, the window not frozen.
inline constexpr RedrawLock::Options kSwitchMark{.freeze = false};

// The picture key of a web tab's button on the strip and the tab bar.
inline const QString kTabPicture = QStringLiteral("a24");

inline QString num(int n)
{
    return QString::number(n);
}

// A tab is fresh while its Tag is at most 5 characters long and begins with "Web": it never had
// a title or shows the start page.
inline bool isFreshTag(const QString& tag)
{
    return tag.size() <= 5 && tag.startsWith(QLatin1String("Web"));
}

// The tab-number picture of the sliding toolbar for a tab position ("onen" for 1 and 11 ...).
QString TabNumberPictureKey(int position);

// Sets one value of a tab-bar button only when it differs from what the button holds. Every value
// the bar takes redraws the whole bar, so a tab switch that "resets" all 20 buttons to what they
// already show would otherwise draw the bar dozens of times for the two buttons that change.
void SetTabButtonValue(controls::McToolBar& bar, int button, int property, const QVariant& value);

// Holds the redraws of the web-tab bar while a routine sets several of its buttons: the bar is
// drawn once, when the hold ends, rather than once per value that changed.
class TabBarRedrawHold {
public:
    explicit TabBarRedrawHold(controls::McToolBar& bar);
    ~TabBarRedrawHold();
    TabBarRedrawHold(const TabBarRedrawHold&) = delete;
    TabBarRedrawHold& operator=(const TabBarRedrawHold&) = delete;

private:
    controls::McToolBar& bar_;
};

// While one is in scope, SetTabPicture takes each picture from the image list once: a routine
// that sets the picture of every tab (the current-tab marks of a switch) does not make the same
// picture again for each tab, nor compare each button's picture with a fresh conversion of it.
// Scopes nest; the pictures are forgotten when the outermost one ends.
class TabPictureLookups {
public:
    TabPictureLookups();
    ~TabPictureLookups();
    TabPictureLookups(const TabPictureLookups&) = delete;
    TabPictureLookups& operator=(const TabPictureLookups&) = delete;
};

// The zoom box text for a zoom setting: the first four characters without blanks, each
// followed by a blank, the last blank dropped ("100%" -> "1 0 0 %"); "1 0 0 %" when empty.
QString ZoomBoxText(const QString& tabzoom);

// A tab-history address: a local path becomes a file address with "/" and "%20".
QString TabHistoryAddress(const QString& address);

// Whether an address shows an Office document (Word, PowerPoint or Excel) by its extension.
bool IsOfficeDocumentAddress(const QString& address);

} // namespace tavrin::browsing
