// The favorites list: the lines after a profile's header, each classified as the tree loader
// does, and passed through the line rules of the editing commands.

#include "fuzz/fuzz_support.h"
#include "main/favorites/favorites_file.h"

using namespace tavrin::favorites;

// A call whose result is dropped here can fail the run only by crashing or aborting inside; the
// checks cover the read and the folder insertion.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path =
        fuzz::writeInput(QStringLiteral("BrowseFuzz.txt"), fuzz::bytesOf(data, size));
    // Starts false, so the check passes only if the reader sets it, even for an empty input.
    bool readable = false;
    const FavoritesFileContent content = ReadFavoritesFile(path, &readable);
    FUZZ_CHECK(readable);
    FUZZ_CHECK(content.header.size() <= 51);
    QString lastFolder;
    for (const QString& line : content.lines) {
        const FavoriteLine e = ClassifyFavoriteLine(line);
        // Keeps the latest folder line's name for the lines after it; it stays empty until the
        // first folder is met.
        if (e.kind == EntryKind::Folder)
            lastFolder = e.folder;
        if (e.kind == EntryKind::Program) {
            const ProgramKey k = SplitProgramKey(e.key);
            ProgramIconFile(k.file);
            DeriveStartFolder(k.file);
            SplitProgramCommand(k.file);
        }
        CleanEntryName(e.name);
        CleanEntryAddress(e.key);
        NormalisedLine(line);
        LineMatchesNode(line, e.name.trimmed(), e.key);
        LineInFolder(line, lastFolder);
        MovedFavoriteLine(line, QStringLiteral("<None>"));
        if (!lastFolder.isEmpty()) {
            MovedFavoriteLine(line, lastFolder);
            // The new name begins with the old one, as News becomes News2.
            RenameFolderInLine(line, lastFolder, lastFolder + QStringLiteral("2"));
        }
    }
    const QStringList withFolder = WithFolderLine(content.lines, QStringLiteral("Imported"));
    // An equal size passes too, but a shorter list does not.
    FUZZ_CHECK(withFolder.size() >= content.lines.size());
    return 0;
}
