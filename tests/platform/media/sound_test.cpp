#include "platform/media/sound.h"

#include "platform/media/media_backend.h"

#include <QDataStream>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

using media::SoundFlags;
using media::SoundRecorder;

// A short, silent 8 kHz mono 16-bit PCM WAV file.
void writeWav(const QString& path)
{
    const quint32 samples = 800;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
}

TEST(Sound, EmptyOrMissingPathsPlayNothing)
{
    test_support::TempEnv env;
    // Without a recorder: the real call must simply decline.
    EXPECT_FALSE(media::playSound(QString()));
    EXPECT_FALSE(media::playSound(env.path("no such.wav")));
    EXPECT_FALSE(media::playSound(env.root())); // a folder is not a sound
    media::stopSound();
}

TEST(Sound, RecorderSeesEveryRequestAndWhatWouldSound)
{
    test_support::TempEnv env;
    const QString click = env.path("Doziro Open.WAV");
    writeWav(click);

    SoundRecorder rec;
    EXPECT_TRUE(media::playSound(click));
    EXPECT_FALSE(media::playSound(""));
    EXPECT_FALSE(media::playSound(env.path("spop.wav")));
    // The setup window's test button falls back to the default sound.
    EXPECT_TRUE(media::playSound(env.path("spop.wav"), SoundFlags::DefaultWhenMissing));
    media::stopSound();

    ASSERT_EQ(rec.plays().size(), 4u);
    EXPECT_EQ(rec.plays()[1].path, "");
    EXPECT_FALSE(rec.plays()[1].played);
    EXPECT_EQ(rec.sounded(), (std::vector<QString>{click, env.path("spop.wav")}));
    EXPECT_EQ(rec.stops(), 1);
    rec.clear();
    EXPECT_TRUE(rec.plays().empty());
}

// Whether the process has the multimedia library mapped.
bool multimediaMapped()
{
    return test_support::fileBytes(QStringLiteral("/proc/self/maps")).contains("libQt6Multimedia");
}

// The multimedia and speech libraries come with the back end, at the first sound, not with the
// program; the back end is found where this build put it.
TEST(Sound, TheBackEndComesWithTheFirstSound)
{
    if (!media::backend::tableIfLoaded()) {
        EXPECT_FALSE(multimediaMapped());
        media::stopSound(); // stopping loads nothing
        EXPECT_EQ(media::backend::tableIfLoaded(), nullptr);
        EXPECT_FALSE(multimediaMapped());
    }
    test_support::TempEnv env;
    const QString a = env.path("first.wav");
    writeWav(a);
    EXPECT_TRUE(media::playSound(a));
    ASSERT_NE(media::backend::tableIfLoaded(), nullptr);
    EXPECT_EQ(media::backend::table()->version, media::backend::kTableVersion);
    EXPECT_TRUE(multimediaMapped());
    media::stopSound();
}

TEST(Sound, ARealFileStartsAndANewSoundReplacesIt)
{
    test_support::TempEnv env;
    const QString a = env.path("a.wav");
    const QString b = env.path("b.wav");
    writeWav(a);
    writeWav(b);
    EXPECT_TRUE(media::playSound(a));
    EXPECT_TRUE(media::playSound(b));
    media::stopSound();
}

} // namespace
