#pragma once

#include <functional>

namespace forms {
class Form;
}

// What the main window hands to Quorrel's setup and monitoring windows. Each service is a
// replaceable function: the program installs the real windows, tests install doubles, and until
// a window exists a small stand-in answers in its place.
//
// The forms talk to the main window only through its shared state (frmQuorrel1::st):
// - password form: st.setsw "x" = check mode; it sets "ok" when setup::verifyPassword(typed,
//   st.password). Any other st.setsw = set, change or remove: it stores setup::hashPassword(new)
//   (never the typed text) in st.password and the user's name in st.setby.
// - list editor: st.locksw = "Again" to be shown again on another list; st.timersec = "Stop"
//   after it rewrote the list.
namespace quorrel {

class frmQuorrel1;

struct MonitorServices {
    std::function<void(frmQuorrel1&)> showPlayListEditor;   // modal list editor
    std::function<void(frmQuorrel1&)> showPasswordForm;     // modal password form
    std::function<void(frmQuorrel1&)> showStartupLists;     // modal startup-lists form
    std::function<void(frmQuorrel1&)> writeStatusFile;      // status file (deleted when exitsw)
    std::function<void(frmQuorrel1&)> statusAndCommandTick; // Timer5, every 3 s
    std::function<void(frmQuorrel1&)> messageStripTick;     // Timer6, 10 ms while a message runs
    std::function<void(frmQuorrel1&)> setStatusLocation;    // mnustatloc
    std::function<void(frmQuorrel1&)> monitorOtherMachines; // mnumon
    // The picture-in-picture window, made on first use; nullptr when there is none.
    std::function<forms::Form*(frmQuorrel1&)> pictureInPicture;
};

// The services in force (the stand-ins until others are installed).
MonitorServices& monitorServices();
// The stand-ins alone.
MonitorServices standInMonitorServices();

} // namespace quorrel
