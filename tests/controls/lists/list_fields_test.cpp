#include <gtest/gtest.h>

#include "controls/lists/list_fields.h"

namespace {

// The editors keep a size for pictures and videos only; Quorrel plays the browser's own video
// formats at the entry's size too, so those keep theirs.
TEST(ListFields, PicturesAndVideosKeepASize)
{
    const std::pair<const char*, bool> cases[] = {
        {"/pics/a.jpg", true},
        {"C:\\Films\\B.MPG", true},
        {"/films/clip.webm", true},
        {"/films/CLIP.MP4", true},
        {"http://x.test/v.ogv?t=3", true},
        {"/films/clip.m4v", true},
        {"http://x.test/page.htm", false},
        {"/films/webm-notes.txt", false},
    };
    for (const auto& [address, keeps] : cases)
        EXPECT_EQ(lists::isPictureOrVideo(QString::fromLatin1(address)), keeps) << address;
}

} // namespace
