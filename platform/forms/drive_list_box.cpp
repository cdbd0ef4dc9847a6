#include "platform/forms/drive_list_box.h"

#include <QComboBox>

namespace forms {

DriveListBox::DriveListBox(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    auto* c = new QComboBox(host.hostWidget());
    c->addItem(QStringLiteral("/"));
    attachWidget(c);
}

void DriveListBox::setDrive(const QString& drive)
{
    // "c:", "c:\\" and the like name a Windows drive, which this system does not have.
    if (!drive.startsWith(QLatin1Char('/')))
        throw Error(68, QStringLiteral("Device unavailable"));
}

void DriveListBox::setListIndex(int i)
{
    if (i != 0)
        throw Error(380, QStringLiteral("Invalid property value"));
}

} // namespace forms
