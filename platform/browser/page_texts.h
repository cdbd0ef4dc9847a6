#pragma once

#include <QString>

namespace browser {

// A page's text or markup as this process keeps it. Browsers that show one page (every
// window's first tab on the start page, tabs on one site) are each sent that page's texts: a
// text equal to one another browser still holds is given back as that browser's copy,
// implicitly shared, so the process keeps it once. Only the last few texts are looked at, and
// none is kept alive once no browser holds it. Short texts come back as they are. GUI thread.
QString sharedPageText(const QString& text);

} // namespace browser
