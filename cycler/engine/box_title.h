#pragma once

#include <QString>

namespace quorrel {

// The title of the message and input boxes the cycle and its stand-in windows raise.
inline const QString kBoxTitle = QStringLiteral("Quorrel");

} // namespace quorrel
