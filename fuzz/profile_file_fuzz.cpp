// A profile file (Browse<user>.txt) and the profile list (BrowseProfiles.txt) as Tavrin reads
// them at every start: the header lines decoded, the options line taken apart, and a rewrite
// of the header that must give back everything it did not change.

#include "fuzz/fuzz_support.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_loader.h"

using namespace tavrin;

namespace {

void readProfile(const QByteArray& bytes)
{
    const ProfileFileData p = ProfileFileData::parse(bytes);
    FUZZ_CHECK(p.headerLineCount() <= kProfileHeaderLines);
    FUZZ_CHECK(SplitHomePages(p.line(2)).size() == 21);
    const ProfileOptions o{p.line(51)};
    for (int position = 0; position <= o.line.size() + 1; ++position)
        o.at(position);
    o.webTabCode();
    o.favoritesUser();
    if (o.hasTabCount()) {
        const int tabs = ProfileTabCountOf(o.tabCountText());
        FUZZ_CHECK(tabs >= 0 && tabs <= 20);
    }
    p.favorites();

    // Written back unchanged, the file reads as it was read.
    const ProfileFileData same = ProfileFileData::parse(p.toBytes());
    FUZZ_CHECK(same.header() == p.header());
    FUZZ_CHECK(same.restBytes() == p.restBytes());

    // A changed header line changes that line only.
    for (const int changed : {1, 2, 51}) {
        ProfileFileData q = p;
        q.setLine(changed, QStringLiteral("changed"));
        const ProfileFileData r = ProfileFileData::parse(q.toBytes());
        FUZZ_CHECK(r.line(changed) == QLatin1String("changed"));
        for (int n = 1; n <= kProfileHeaderLines; ++n)
            FUZZ_CHECK(n == changed || r.line(n) == p.line(n));
        FUZZ_CHECK(r.restBytes() == p.restBytes());
    }
}

void readProfileList(const QByteArray& bytes)
{
    fuzz::writeInput(QStringLiteral("BrowseProfiles.txt"), bytes);
    const ProfileList list = ReadProfileList(fuzz::scratchFolder());
    ProfileListAsks(list.setting);
    ProfileListSkipsSplash(list.setting);
    // The rewrites for a few names: each is a pass over every line.
    for (const QString& name : list.names.mid(0, 8)) {
        const QStringList without = ProfileListWithout(list.lines, name);
        // A name the setup window would accept leaves no line behind.
        FUZZ_CHECK(!ProfileNameProblem(name).isEmpty() || !without.contains(name));
        ProfileListMarked(list.lines, name);
    }
    ProfileListWithSetting(list.lines, true, false);
    ProfileListWithSetting(list.lines, false, true);
    ProfileListAppended(list.lines, QStringLiteral("New"), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    readProfile(bytes);
    // The file as a whole through the reader's own open.
    const auto read = ReadProfileFile(fuzz::writeInput(QStringLiteral("BrowseFuzz.txt"), bytes));
    FUZZ_CHECK(read && read->header() == ProfileFileData::parse(bytes).header());
    readProfileList(bytes);
    return 0;
}
