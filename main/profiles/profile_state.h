#pragma once

#include <QString>

namespace tavrin {

// Module-wide state of user profiles, history and website blocking that the other subsystems
// read. The profile subsystem fills it when it loads a profile; until then it keeps the
// "no profile" values.
struct ProfileState {
    // The caption the active profile gives the window ("Tavrin" without a profile).
    QString ProfileTitle = QStringLiteral("Tavrin");
};

} // namespace tavrin
