// A second program of ours for the shared system-colour tests:
//   syscolor_peer set <index> <value>   sets one system colour and ends
//   syscolor_peer get <index>           prints the colour's value
//   syscolor_peer watch                 prints "ready <button colour>", then waits until another
//                                       program changes the table and prints the new button
//                                       colour of its palette (ends with 2 after 20 s)
#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <cstdio>

#include "platform/win/sys_colors.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto button = [] { return QApplication::palette().color(QPalette::Button).name().toUtf8(); };
    if (args.size() == 4 && args[1] == "set") {
        const int index = args[2].toInt();
        const win::ColorValue value = args[3].toUInt(nullptr, 0);
        return win::SetSysColors(1, &index, &value) ? 0 : 1;
    }
    if (args.size() == 3 && args[1] == "get") {
        std::printf("%06X\n", unsigned(win::GetSysColor(args[2].toInt())));
        return 0;
    }
    if (args.size() == 2 && args[1] == "watch") {
        win::startSysColorSync();
        QObject::connect(win::sysColorEvents(), &win::SysColorEvents::changed, &app, [&] {
            std::printf("changed %s\n", button().constData());
            std::fflush(stdout);
            app.quit();
        });
        QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(2); });
        std::printf("ready %s\n", button().constData());
        std::fflush(stdout);
        return app.exec();
    }
    return 3;
}
