// Office documents: the BrowserFlags of the three document types are set to 0 while Quorrel
// runs and given back at a regular exit and before a daily restart. The values found are also
// kept in Quorrel's folder, so that a run that ended without giving them back (a crash) does not
// make the next run take 0 for the original.
#include <QStringList>

#include "controls/misc/registry.h"
#include "cycler/window/cycler_options.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace quorrel {

namespace {

const char* const kTypes[3] = {"Word.Document", "Excel.Sheet", "PowerPoint.Show"};

QString savedFlagsFile(const QString& folder)
{
    return OfficeFlagsFile(folder);
}

std::int32_t& savedFor(CyclerState& s, const QString& type)
{
    if (type == QLatin1String(kTypes[0]))
        return s.m_savedBrowserFlags1;
    if (type == QLatin1String(kTypes[1]))
        return s.m_savedBrowserFlags2;
    return s.m_savedBrowserFlags3;
}

} // namespace

void frmQuorrel1::SetBrowserFlags(std::int32_t value)
{
    const QString version =
        controls::ReadRegistryValue(win::HKEY_CLASSES_ROOT,
                                    st.progtype + QStringLiteral("\\CurVer"), QString())
            .toString();
    if (version.isEmpty())
        return;
    const QVariant v = controls::ReadRegistryValue(win::HKEY_CLASSES_ROOT, version,
                                                   QStringLiteral("BrowserFlags"));
    const std::int32_t current = v.typeId() == QMetaType::Int ? v.toInt() : 0;
    if (st.regfirst.isEmpty()) {
        if (current == 0) {
            savedFor(st, st.progtype) = 1000;
            return;
        }
        savedFor(st, st.progtype) = current;
    }
    if (current != value)
        controls::WriteRegistryValue(win::HKEY_CLASSES_ROOT, version,
                                     QStringLiteral("BrowserFlags"), value);
}

void frmQuorrel1::ApplyOfficeBrowserFlags(const QString& mode)
{
    const QString file = savedFlagsFile(AppPath);
    if (mode == QLatin1String("On")) {
        const bool first = st.regfirst.isEmpty();
        for (const char* t : kTypes) {
            st.progtype = QString::fromLatin1(t);
            SetBrowserFlags(0);
        }
        if (!first)
            return;
        if (const auto kept = readOfficeFlags(file)) {
            // An earlier run set the flags to 0 and never gave them back: its values are the
            // originals.
            st.m_savedBrowserFlags1 = (*kept)[0];
            st.m_savedBrowserFlags2 = (*kept)[1];
            st.m_savedBrowserFlags3 = (*kept)[2];
        } else if (st.m_savedBrowserFlags1 || st.m_savedBrowserFlags2 || st.m_savedBrowserFlags3) {
            vb::writeLines(file, {QString::number(st.m_savedBrowserFlags1),
                                  QString::number(st.m_savedBrowserFlags2),
                                  QString::number(st.m_savedBrowserFlags3)});
        }
        return;
    }
    for (const char* t : kTypes) {
        st.progtype = QString::fromLatin1(t);
        const std::int32_t saved = savedFor(st, st.progtype);
        if (saved != 1000)
            SetBrowserFlags(saved);
    }
    if (vb::FileExists(file))
        vb::Kill(file);
}

} // namespace quorrel
