#pragma once

#include <QString>
#include <ostream>

#include "tests/support/qstring_print.h"

// Qt texts in failure messages written with <<.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
