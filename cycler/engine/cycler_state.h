#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The state that Quorrel's engine, its main window and its setup and monitoring windows share.
// The engine (`CycleEngine::st`) owns the one instance; the window names it `frmQuorrel1::st`,
// and the setup and monitoring windows reach it through the window. Names are
// the program's own: flags are texts ("x" on, "" off) because the setup windows and the status
// writer read and set them as such.
namespace quorrel {

constexpr int EntrySlots = 101;
constexpr int StartupQueueSlots = 10;

struct CyclerState {
    // ---- the loaded list
    std::array<QString, EntrySlots> entrylist; // entry lines in file order, unsplit
    std::array<QString, 16> effectnames;       // the transitions "Random Effects" draws from
    std::int16_t zz = 0;                       // number of the entry on screen, from 1
    std::int16_t autocnt = 0;                  // entry lines of the list, stored or not
    QString delaytime;                         // top and end pause in ms ("5" + "000")
    QString deftime;                           // default display time
    QString defpicsz;                          // default picture and video size
    QString daisychainfile;                    // list to load when this one ends
    QString piceffect;                         // page transition of pictures and videos
    QString origfile;                          // list opened by the last normal start
    QString currentplaylist;                   // full path of the list being cycled
    QString alreadystarted;                    // "x" once a list loaded since the last stop

    // ---- the startup queue (kept across stops for the life of the window)
    std::array<QString, StartupQueueSlots> startlists;
    std::int16_t numlists = 0;
    std::int16_t listpos = 0;

    // ---- a list that could not be opened: the retry waits longer each time
    QString loadfailure; // why the last chained load failed; "" after a good load
    int retrydelay = 0;  // seconds until the next try (0 = none pending)
    std::int64_t retryat = 0;

    // ---- the entry on screen
    QDateTime tmr1; // due time; null = none (always due)
    QString timersec;
    QString scrollsw;  // "x" auto-scroll requested, "bypass" force-scroll, "" none
    QString scrollsw1; // "" not scrolling, "x" scrolling or bottom found, "end" end pause
    QString scrollstep;
    int scrolly = 0;
    std::int16_t endcount = 0;
    std::int16_t scrollspeed = 0;
    int savedint1 = 0;
    int savedint2 = 0;
    QString blinksw;

    // ---- window
    QString capt = QStringLiteral("Quorrel");
    QString capt1;
    QString scrlsw; // "no" page scroll bars hidden, "yes" shown
    QString spopsw; // "x" new windows refused
    QString gotf;
    QString fullscr;
    QString firsttime;
    QString regfirst;
    QString exitsw;

    // ---- setup and monitoring hand-over
    QString password; // the stored password record (a salted hash), "" = none
    QString setsw;
    QString setby;
    QString locksw;
    QString statloc;
    QString bibsw;
    QString bibname;
    QString firstsw;
    QDateTime ltim;
    QString msgdat1;
    QString msgdat3;
    QString holddrive, holdpath, holddir;
    std::int16_t holdind = 0;

    // ---- Office document flags (1000 = leave alone)
    QString progtype;
    std::int32_t m_savedBrowserFlags1 = 0;
    std::int32_t m_savedBrowserFlags2 = 0;
    std::int32_t m_savedBrowserFlags3 = 0;
};

} // namespace quorrel
