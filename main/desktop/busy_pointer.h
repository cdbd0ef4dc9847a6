#pragma once

namespace forms {
class Form;
}

namespace tavrin {

class frmBrowse;
class TavrinSession;

// The hourglass while a piece of work runs (favorites read, a profile written); the pointer the
// user chose comes back however the work ends: the alternate pointer of the main window's "Use
// Alternate Mouse Pointer" (the screen's mouse icon), or the default one. Over the main window
// it covers its trees too; over another window it covers that window and the screen.
class BusyPointer {
public:
    explicit BusyPointer(frmBrowse& main);
    BusyPointer(forms::Form& window, TavrinSession& s);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    frmBrowse* main_ = nullptr;
    forms::Form* window_ = nullptr;
    TavrinSession* session_ = nullptr;
};

} // namespace tavrin
