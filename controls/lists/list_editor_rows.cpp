/*
 * Lays out, extends, reads and fills a list editor's rows, working on seven control arrays held by
 * reference, in which index k means the same row. designFirstRows has to come before addRow,
 * because a new row takes its columns from row 0 and its height on the panel from the row above
 * it. row and setRow carry a row's values out of the boxes and back in. entries turns the rows
 * into list entries and, before reading a row, corrects its speed and size boxes in place.
 */
#include "controls/lists/list_editor_rows.h"

#include "platform/forms/constants.h"

namespace lists {

QString displayTimeTip()
{
    return QStringLiteral("Enter minutes. To specify time in seconds, enter in number of seconds "
                          "followed by 's'(Example 30s).");
}

// The numbers named here follow the table in mediaSize, where 0 to 5 are wide and 6 to 11 are the
// same sizes turned upright; isPictureSize accepts the same range. A change to one of the three
// has to be made in the others.
QString pictureSizeTip()
{
    return QStringLiteral(
        "This is for picture/video files(.jpg,.mpg,,etc only). Blank=Original Size, Enter 0 to 5 "
        "for small to larger(wider than taller), Enter 6 to 11 for small to larger(taller than "
        "wider).");
}

void EditorRows::designHeadings(forms::PictureBox& panel, forms::Label& address, forms::Label& time,
                                forms::Label& autoScroll, forms::Label& speed,
                                forms::Label& forceScroll, forms::Label& size)
{
    auto heading = [&panel](forms::Label& l, const char* caption, double x, double y, double w,
                            double h) {
        l.setContainer(panel);
        l.Move(x, y, w, h);
        l.setCaption(QString::fromUtf8(caption));
        l.setWordWrap(true);
    };
    heading(address, "Web Address's", 360, 360, 2055, 255);
    // From here to "Scroll To Time" the x values repeat the columns in designFirstRows (4920,
    // 5760, 6960, 7680), so a column moved here has to be moved there too. The captions wrap
    // inside their narrow labels.
    heading(time, "Display Time", 4920, 130, 735, 495);
    heading(autoScroll, "Scroll To Bottom", 5760, 130, 735, 495);
    heading(speed, "Scroll Speed", 6960, 130, 735, 495);
    heading(forceScroll, "Scroll To Time", 7680, 130, 735, 495);
    // Left of the spot the panel's scroll bar takes, so that "Video Size" is not under it.
    heading(size, "Picture/ Video Size", 8580, 130, 855, 375);
}

// Loads the same index in the seven arrays together. That is why entries can test addresses_ alone
// to learn whether a row is there.
void EditorRows::loadRow(int k)
{
    numbers_.Load(k);
    addresses_.Load(k);
    times_.Load(k);
    autoScrolls_.Load(k);
    speeds_.Load(k);
    forceScrolls_.Load(k);
    sizes_.Load(k);
}

void EditorRows::designFirstRows(forms::PictureBox& panel)
{
    for (int k = 0; k < 2; ++k) {
        loadRow(k);
        // Row 0 lands at 600 and row 1 at 960.
        const double top = 600 + 360 * k;
        numbers_(k).setContainer(panel);
        numbers_(k).Move(0, top + 60, 375, 255);
        numbers_(k).setAlignment(forms::vbCenter);
        numbers_(k).setCaption(QString::number(k + 1));
        addresses_(k).setContainer(panel);
        addresses_(k).Move(360, top, 4335, 285);
        times_(k).setContainer(panel);
        times_(k).Move(4920, top, 495, 285);
        times_(k).setToolTipText(displayTimeTip());
        autoScrolls_(k).setContainer(panel);
        autoScrolls_(k).Move(5760, top, 1095, 255);
        autoScrolls_(k).setCaption(QStringLiteral("AutoScroll"));
        autoScrolls_(k).setToolTipText(QStringLiteral(
            "Check this to AutoScroll Web Page to bottom of document at speed specified(ignores "
            "display time)."));
        speeds_(k).setContainer(panel);
        speeds_(k).Move(6960, top, 495, 285);
        speeds_(k).setToolTipText(
            QStringLiteral("Number 1 is the fastest, 25 is medium, 100 is slow."));
        forceScrolls_(k).setContainer(panel);
        // Wide enough for the whole caption, short of the size box.
        forceScrolls_(k).Move(7680, top, 1215, 255);
        forceScrolls_(k).setCaption(QStringLiteral("ForceScroll"));
        forceScrolls_(k).setToolTipText(QStringLiteral(
            "Some websites will not support AutoScroll. Check this to force scroll(will scroll "
            "till display time expires)."));
        sizes_(k).setContainer(panel);
        sizes_(k).Move(9000, top, 255, 285);
        sizes_(k).setToolTipText(pictureSizeTip());
    }
}

// The handlers receive the row index, so one call serves later rows as well. Clearing the other
// box may raise its own Click, but that handler then finds its box unchecked and does nothing, so
// the two do not chase each other. Both capture this object, which must therefore live as long as
// clicks can arrive.
void EditorRows::keepScrollChecksApart()
{
    autoScrolls_.Click.connect([this](int k) {
        if (autoScrolls_(k).Value() == forms::vbChecked)
            forceScrolls_(k).setValue(forms::vbUnchecked);
    });
    forceScrolls_.Click.connect([this](int k) {
        if (forceScrolls_(k).Value() == forms::vbChecked)
            autoScrolls_(k).setValue(forms::vbUnchecked);
    });
}

// The number label is left out because it is no input box. addRow pairs two of these arrays by
// position, so the order has to be the same for each row.
std::array<forms::Control*, 6> EditorRows::cells(int k)
{
    return {&addresses_(k), &times_(k),        &autoScrolls_(k),
            &speeds_(k),    &forceScrolls_(k), &sizes_(k)};
}

void EditorRows::addRow(int k)
{
    // Row k - 1 must already be loaded. With the designed sizes, row 2 comes to 960 + 285 + 75 =
    // 1320, which keeps the spacing of the first two rows.
    const double p = addresses_(k - 1).Top() + addresses_(k - 1).Height() + 75;
    loadRow(k);
    numbers_(k).Move(numbers_(0).Left(), p + 40);
    numbers_(k).setCaption(QString::number(k + 1));
    numbers_(k).setVisible(true);
    const std::array<forms::Control*, 6> row = cells(k), first = cells(0);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Moved before it is shown, so the box does not appear first in another place. Container,
        // size, captions and tips are not set here and stay as Load left them.
        row[i]->Move(first[i]->Left(), p);
        row[i]->setVisible(true);
    }
}

// Returns the texts as typed, without the corrections entries makes. The address box's tool tip
// travels with the row, although a list entry has no field for it.
RowValues EditorRows::row(int k)
{
    RowValues v;
    v.address = addresses_(k).Text();
    v.tooltip = addresses_(k).ToolTipText();
    v.time = times_(k).Text();
    v.autoScroll = autoScrolls_(k).Value();
    v.speed = speeds_(k).Text();
    v.forceScroll = forceScrolls_(k).Value();
    v.size = sizes_(k).Text();
    return v;
}

void EditorRows::setRow(int k, const RowValues& v)
{
    addresses_(k).setText(v.address);
    addresses_(k).setToolTipText(v.tooltip);
    times_(k).setText(v.time);
    // The two boxes clear each other as they are set: clear both, then set each.
    autoScrolls_(k).setValue(forms::vbUnchecked);
    forceScrolls_(k).setValue(forms::vbUnchecked);
    // Should v hold both boxes checked, ForceScroll wins: it is set last, and its Click handler
    // clears AutoScroll.
    autoScrolls_(k).setValue(v.autoScroll);
    forceScrolls_(k).setValue(v.forceScroll);
    speeds_(k).setText(v.speed);
    sizes_(k).setText(v.size);
}

// Skipped rows leave no gap, so a position in the result is not a row number: with rows 0 and 2
// filled and row 1 blank, row 2 becomes entry 1. The loop also ends at the first row that is not
// loaded, so last may be too high.
QList<ListEntry> EditorRows::entries(int last)
{
    QList<ListEntry> out;
    for (int k = 0; k <= last && addresses_.Exists(k); ++k) {
        if (addresses_(k).Text().isEmpty())
            continue;
        if (speeds_(k).Text().isEmpty() && (autoScrolls_(k).Value() == forms::vbChecked ||
                                            forceScrolls_(k).Value() == forms::vbChecked))
            speeds_(k).setText(QStringLiteral("1"));
        // Both corrections have to precede the reads below, or the entry would differ from the
        // boxes. A video with size "12" loses its size, and so does a web page with size "3".
        if (!isPictureOrVideo(addresses_(k).Text()) || !isPictureSize(sizes_(k).Text()))
            sizes_(k).setText(QString());
        ListEntry e;
        e.address = listField(addresses_(k).Text());
        e.displayTime = listField(times_(k).Text());
        e.autoScroll = QString::number(autoScrolls_(k).Value());
        e.scrollSpeed = listField(speeds_(k).Text());
        e.forceScroll = QString::number(forceScrolls_(k).Value());
        e.size = listField(sizes_(k).Text());
        out << e;
    }
    return out;
}

} // namespace lists
