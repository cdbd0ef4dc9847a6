#pragma once

// Commands on the page of the current web tab (or, with the split screen of the favorites area,
// of the browser the user picks on the left or right): print, print preview, page setup, Save
// As, and reading the page, the selection or the clipboard aloud.

#include <QString>

namespace browser {
class WebBrowser;
}

namespace tavrin {

class frmBrowse;

// The browser a page command acts on. Asks "<question>", an empty line and "Enter 1 for left,
// 2 for right." when the second browser shows beside the tabs; nullptr when the answer is
// neither (Cancel included) or there is no browser.
browser::WebBrowser* PageCommandTarget(frmBrowse& f, const QString& question);

// Command13 "Print" (Ctrl+P, mnuprint(0)): click sound, XP print buttons pressed, then print.
void PrintCurrentPage(frmBrowse& f);
// Command14 "Print": the current tab, no question, only when it has navigated.
void PrintCurrentTabDirect(frmBrowse& f);
void PrintPreview(frmBrowse& f);
void PageSetup(frmBrowse& f);
void SaveCurrentPageAs(frmBrowse& f);

// mnuprint(4..8): Speak Page, Speak Selection, Speak Clipboard, Speak Pause, Speak Stop.
void SpeechCommand(frmBrowse& f, int index);

} // namespace tavrin
