#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// The commands of the classic toolbars, one dispatcher per bar. Each reads the modifier of the
// click from shft (Shift or Ctrl "x", Alt "xx"), runs the command of the button's key and
// clears shft at its end; with "Toolbar Buttons Stay Pressed When Function On" checked the
// buttons of functions that are on are then shown pressed.
void RunNavigationBarCommand(frmBrowse& f, const QString& key); // Toolbar2 and Toolbar11
void RunRightBarCommand(frmBrowse& f, const QString& key);      // Toolbar3 and Toolbar4
void RunUserBarCommand(frmBrowse& f, const QString& key);       // Toolbar1
void RunUserBarMenuItem(frmBrowse& f, int index);               // Toolbar1's menu, 1 to 21
void RunFindBarCommand(frmBrowse& f, const QString& key);       // Toolbar9
void RunStyleBarCommand(frmBrowse& f, const QString& key);      // Toolbar10
// Shows the twelve menus and pops the full menu up at the pointer.
void PopupFullMenu(frmBrowse& f);

// Shared by the dispatchers of the classic bars and their XP twins:
// Whether the click came with a modifier: Shift or Ctrl (shft "x") or Alt ("xx").
bool ClickModified(const frmBrowse& f);
// The click sound of a command, as a step.
void PlayCommandClick(frmBrowse& f);

} // namespace tavrin
