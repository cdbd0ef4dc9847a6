// Writes the icon files of Tavrin's toolbar icon sets into the program folder at build time.
// The pictures are drawn by the program's own pictogram painter; nothing is shipped as a binary
// picture. Usage: make_icons <folder> <stamp file>

#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "main/toolbar_styles/artwork_catalog.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons <folder> <stamp file>\n");
        return 2;
    }
    const int n = tavrin::art::WriteIconSetFiles(QString::fromLocal8Bit(argv[1]));
    if (n < 0) {
        std::fprintf(stderr, "make_icons: could not write the icon files into %s\n", argv[1]);
        return 1;
    }
    QFile stamp(QString::fromLocal8Bit(argv[2]));
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream(&stamp) << n << " icon files\n";
    return 0;
}
