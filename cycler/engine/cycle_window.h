#pragma once

#include <QString>

class QWidget;
namespace browser {
class WebBrowser;
class DocumentSink;
class WindowSink;
} // namespace browser
namespace forms {
class Form;
class Image;
class Label;
class Menu;
class ProgressBar;
class Timer;
} // namespace forms

namespace quorrel {

// What the cycling engine needs of the window it cycles in: the browser that shows the entries
// and its page, the clocks that end an entry, scroll its page and blink the busy picture, the
// status row and the check marks the engine keeps up to date, and the switch between entries.
// The engine knows its window only through this; Quorrel's main window (cycler/window) gives it.
class CycleWindow {
public:
    // The transitions' "Duration=1": how long a cross-fade into an entry lasts (ms).
    static constexpr int kTransitionMs = 1000;

    // The window itself: its caption, its state and its widget.
    virtual forms::Form& cycleForm() = 0;
    // Quorrel's own folder, where the lists and the generated pages are.
    virtual QString cycleFolder() const = 0;

    // The browser of the entries, and the document and window of the page it shows.
    virtual browser::WebBrowser& pageBrowser() = 0;
    virtual browser::DocumentSink& pageDocument() = 0;
    virtual browser::WindowSink& pageWindow() = 0;
    // Points the document and window of the page at the browser's current page again.
    virtual void rebindPage() = 0;
    // Sets the page body's scroll attribute (failures ignored: no page yet).
    virtual void setPageScroll(const QString& value) = 0;

    // The scroll machine's clock, the clock that ends an entry, and the busy picture's blink.
    virtual forms::Timer& scrollTimer() = 0;
    virtual forms::Timer& entryTimer() = 0;
    virtual forms::Timer& busyTimer() = 0;
    virtual forms::Image& busyPicture() = 0;

    // The status row: what runs (left), where the list stands (right) and the entry's progress.
    virtual forms::Label& statusCaption() = 0;
    virtual forms::Label& positionCaption() = 0;
    virtual forms::ProgressBar& entryProgress() = 0;
    // The window caption with the list's name, unless the caption is off (full screen).
    virtual void showCaption() = 0;

    // The check marks of Start, Stop and Pause, which carry whether cycling runs; and the
    // options "Stop Popups" and "Scroll" the start reads.
    virtual forms::Menu& startItem() = 0;
    virtual forms::Menu& stopItem() = 0;
    virtual forms::Menu& pauseItem() = 0;
    virtual forms::Menu& stopPopupsItem() = 0;
    virtual forms::Menu& scrollItem() = 0;
    // Enables or disables the items a person browses the page with by hand.
    virtual void setManualBrowsing(bool on) = 0;
    virtual void RefreshToolbarState() = 0;

    // The switch between entries: the page shown stays in sight until the next has painted,
    // then comes in through a cross-fade of `ms` (0 for none).
    virtual void holdShownPage() = 0;
    virtual void releaseHeldPage() = 0;
    virtual void setEntryFadeMs(int ms) = 0;
    // A video entry: its page shows the file; cleared when the next entry comes.
    virtual void videoEntryShown(const QString& address, const QString& page) = 0;
    virtual void clearVideoEntry() = 0;

protected:
    ~CycleWindow() = default;
};

} // namespace quorrel
