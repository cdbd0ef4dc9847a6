#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace controls {

// The tooltip window of a command-bar button: a topmost window that never takes the focus, with
// an optional bold title beside an icon, the text below, and its own colours. Rectangular, or a
// balloon (rounded, with a tail pointing up at the tool).
class ButtonTooltip : public QWidget {
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Error = 3 };

    // tool: the window the tip belongs to; the tip shows below the tool's rectangle `area`
    // (in the tool's coordinates).
    ButtonTooltip(QWidget* tool, const QRect& area, const QString& text, bool balloon);

    void setColours(const QColor& text, const QColor& background);
    void setTitle(const QString& title, int icon);

    QString text() const { return text_; }
    QString title() const { return title_; }
    int icon() const { return icon_; }
    bool balloon() const { return balloon_; }
    QColor textColour() const { return textColour_; }
    QColor backgroundColour() const { return backColour_; }
    QWidget* tool() const { return tool_; }

    // Lays the tip out for its contents and puts it below the tool.
    void place();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize contentSize() const;
    QWidget* tool_;
    QRect area_;
    QString text_;
    QString title_;
    int icon_ = NoIcon;
    bool balloon_;
    QColor textColour_ = Qt::black;
    QColor backColour_ = QColor(0xFF, 0xFF, 0xE1);
};

} // namespace controls
