#pragma once

// The "Files of Type:" choices of the list editors' file pickers (Tavrin's AutoBrowse and
// Quorrel's lists), and the file pattern each one stands for.

#include <QString>

namespace lists {

inline constexpr const char* kFileTypeChoices[] = {
    "All Files(*.*)", "Web Pages(*.htm)", "Web Pages(*.html)", "XML(*.xml)",    "Images(*.jpg)",
    "Images(*.gif)",  "Images(*.bmp)",    "Excel(*.xls)",      "Excel(*.csv)",  "Word(*.doc)",
    "WordPad(*.rtf)", "NotePad(*.txt)",   "PowerPoint(*.ppt)", "Acrobat(*.pdf)"};

// The text between the parentheses: "Images(*.jpg)" gives "*.jpg".
inline QString FileTypePattern(const QString& choice)
{
    QString t = choice.mid(choice.indexOf(QLatin1Char('(')) + 1);
    return t.left(t.indexOf(QLatin1Char(')')));
}

} // namespace lists
