#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/vb/files.h"

// Quorrel1.ini: the start-up options, seven lines, each "x" (on) or " " (off) but for the sixth,
// the setup password and who set it, and the seventh, the daily restart ("0" to "3").
namespace quorrel {

struct CyclerOptions {
    bool maximized = false;     // line 1, mnuMax
    bool autoStart = false;     // line 2, mnuAutoStart
    bool stopPopups = false;    // line 3, mnuspop
    bool scrollbarsOff = false; // line 4, mnuscr
    bool fullScreen = false;    // line 5, mnufscr
    QString password;           // line 6 before the first ",": the password's hash record
    QString setby;              // line 6 after it
    int daily = 0;              // line 7: 1, 2 or 3 = mnudaily1..3, 0 none
    // The line held a password in plain text (an earlier version's file): it was hashed on
    // reading, and the file should be written again at once.
    bool plainPasswordRead = false;
};

QString CyclerOptionsFile(const QString& folder);

// nullopt when the file is missing or cannot be read. Missing lines count as empty.
std::optional<CyclerOptions> readCyclerOptions(const QString& path);
vb::FileResult writeCyclerOptions(const QString& path, const CyclerOptions& options);

// QuorrelOfficeFlags.txt: the three browser flags of the office document types as they were
// before Quorrel set them to 0, a number a line, kept until they are given back.
QString OfficeFlagsFile(const QString& folder);
// The three values; nullopt when the file is missing, unreadable or holds fewer than three lines.
// A line that is no whole number within 32 bits reads as 0.
std::optional<std::array<std::int32_t, 3>> readOfficeFlags(const QString& path);

} // namespace quorrel
