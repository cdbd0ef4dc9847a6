#include "platform/forms/handler_trace.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace forms {

namespace {

// The file the trace appends to, opened at the first line.
struct HandlerTraceSink {
    QByteArray path;
    std::FILE* out = nullptr;
    bool failed = false; // could not be opened: tried once only
};

HandlerTraceSink& handlerTraceSink()
{
    static HandlerTraceSink sink;
    return sink;
}

void closeHandlerTraceSink()
{
    HandlerTraceSink& sink = handlerTraceSink();
    if (sink.out)
        std::fclose(sink.out);
    sink.out = nullptr;
    sink.failed = false;
}

// "frmBrowse" for a tavrin::frmBrowse: what a form or control without a design name is called.
QString plainTypeName(const std::type_info& type)
{
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && plain ? plain : type.name());
    std::free(plain);
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QString formTraceName(const Form* form)
{
    if (!form)
        return QStringLiteral("?");
    const QString name = form->Name();
    return name.isEmpty() ? plainTypeName(typeid(*form)) : name;
}

} // namespace

QString handlerTraceLine(const ControlBase* control, const Form* form, const char* event)
{
    QString line;
    if (control) {
        line = formTraceName(control->Parent()) + QLatin1Char('.');
        const QString name = control->Name();
        line += name.isEmpty() ? plainTypeName(typeid(*control)) : name;
        if (control->Index() >= 0)
            line += QLatin1Char('(') + QString::number(control->Index()) + QLatin1Char(')');
    } else {
        line = formTraceName(form) + QStringLiteral(".Form");
    }
    return line + QLatin1Char('_') + QLatin1String(event);
}

void setHandlerTraceFile(const QString& file)
{
    closeHandlerTraceSink();
    handlerTraceSink().path = file.toLocal8Bit();
    detail::g_handlerTrace = file.isEmpty() ? 0 : 1;
}

namespace detail {

bool readHandlerTraceSetting()
{
    const QByteArray file = qgetenv("SUITE_TRACE_HANDLERS");
    handlerTraceSink().path = file;
    g_handlerTrace = file.isEmpty() ? 0 : 1;
    return g_handlerTrace > 0;
}

void traceHandledEvent(const ControlBase* control, const Form* form, const char* name) noexcept
{
    try {
        HandlerTraceSink& sink = handlerTraceSink();
        if (!sink.out && !sink.failed) {
            // Appending: each line lands at the end even when the file is shared.
            sink.out = std::fopen(sink.path.constData(), "a");
            sink.failed = sink.out == nullptr;
        }
        if (!sink.out)
            return;
        const QByteArray line = handlerTraceLine(control, form, name).toUtf8() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), sink.out);
        // Through at once: the watcher reads the file while the program runs.
        std::fflush(sink.out);
    } catch (...) {
        // The trace never stops an event.
    }
}

} // namespace detail

} // namespace forms
