#pragma once

#include <QString>

// Where the monitoring keeps its settings: the site defaults and the command key live under
// one application and section of the settings store.
namespace monitor {

inline const QString kMonitorSettingsApp = QStringLiteral("Quorrel");
inline const QString kMonitorSettingsSection = QStringLiteral("Monitor");

} // namespace monitor
