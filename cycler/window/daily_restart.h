#pragma once

#include <QString>

// The daily restart: at midnight (schedule 1), at noon and midnight (2) or every six hours (3)
// Quorrel starts a new copy of itself and ends. A restart hour is armed during the seconds 02 to
// 59 of its first minute and fires once that minute is over, but only within the hour it armed.
namespace quorrel {

// One tick of the restart check for the schedule in force (0 = none). time is "HH:mm:ss";
// armed holds the two-digit hour that was armed ("" when none) and is updated. True when the
// restart is due now (armed is then cleared).
bool dailyRestartDue(int schedule, const QString& time, QString& armed);

} // namespace quorrel
