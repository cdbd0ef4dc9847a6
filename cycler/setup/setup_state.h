#pragma once

#include <QString>

namespace setup {

// Where the file chooser was when it last closed, for the rest of the run.
struct ChooserMemory {
    QString holddrive;
    QString holddir;
    QString holdpath;
    int holdind = 0;
};

// The main window's variables that its setup forms exchange with it, under their names. The main
// window owns one and hands it to each form it opens.
struct SetupState {
    // The setup password (a salted hash record, see password_hash.h; empty =
    // none), who last set it, and the password form's mode in and answer out ("x" check mode in,
    // "ok" passed).
    QString password;
    QString setby;
    QString setsw;
    // The play-list editor's hand-back: "Again" = show the editor again; "Stop" = restart
    // cycling once the editor has closed.
    QString locksw;
    QString timersec;
    // The file chooser's last drive, folder, folder-list index and file-list folder in this run.
    ChooserMemory chooser;
};

// The three variables of the password form, wherever the main window keeps them.
struct PasswordVars {
    QString& password;
    QString& setby;
    QString& setsw;
    PasswordVars(QString& p, QString& by, QString& sw) : password(p), setby(by), setsw(sw) {}
    PasswordVars(SetupState& s) : password(s.password), setby(s.setby), setsw(s.setsw) {}
};

} // namespace setup
