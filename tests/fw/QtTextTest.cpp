#include "fw/qt/QtText.h"
#include "fw/qt/SettingsProfile.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/TestFileEnv.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

TEST(QtText, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    bool replaced = true;
    EXPECT_EQ(fw::FromQString(fw::ToQString(all), &replaced), all);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(fw::ToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(fw::FromQString(QString::fromUtf8("a\u4e2d"), &replaced), "a?");
    EXPECT_TRUE(replaced);
}

TEST(QtText, FileFiltersBecomeNameFiltersThatStillMatchBlanks)
{
    const QStringList filters = fw::QtNameFilters("Beams (W,S)|W *.shp;S *.shp|All Shapes (*.shp)|*.shp||");
    ASSERT_EQ(filters, QStringList({"Beams (W,S) (W[!!-~]*.shp S[!!-~]*.shp)", "All Shapes (*.shp) (*.shp)"}));
    const QRegularExpression beams(QRegularExpression::wildcardToRegularExpression("W[!!-~]*.shp"));
    EXPECT_TRUE(beams.match("W 12X26.shp").hasMatch());
    EXPECT_FALSE(beams.match("WT4X5.shp").hasMatch());
    EXPECT_TRUE(fw::QtNameFilters("").isEmpty());
}

TEST(SettingsProfile, KeepsEightBitValuesAndFallsBackOnGarbage)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("varnex.ini");
    {
        fw::SettingsProfile p(ini);
        EXPECT_TRUE(p.WriteProfileString("Directories", "Job/Group Directory", "\\Kestrom\\Jobs \xE9\x80"));
        EXPECT_TRUE(p.WriteProfileInt("General", "x", -40));
        EXPECT_TRUE(p.WriteProfileString("General", "y", "12px"));
    }
    fw::SettingsProfile p(ini);
    EXPECT_EQ(p.GetProfileString("Directories", "Job/Group Directory"), "\\Kestrom\\Jobs \xE9\x80");
    EXPECT_EQ(p.GetProfileInt("General", "x", 0), -40);
    EXPECT_EQ(p.GetProfileInt("General", "y", 5), 5);
    EXPECT_EQ(p.GetProfileString("General", "missing", "d"), "d");
}

// The profile is written through a link of this user's, never through one another user put in its
// place or in the place of its folder (outside the drives, as the profile lies): the file that
// link leads to keeps its bytes, the write says it failed, and the first refusal names the link and
// its owner on standard error (a write at the program's exit has no window to tell it in).
TEST(SettingsProfile, WritesThroughNoLinkOfAnotherUser)
{
    namespace fs = std::filesystem;
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    const fs::path theirs = folder / "theirs";
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const struct {
        const char* what;
        fs::path link;
        fs::path target;
        fs::path ini;
        bool others;
    } cases[] = {
        {"a link of the user's own", folder / "own.ini", theirs / "varnex.ini", folder / "own.ini", false},
        {"another user's link", folder / "varnex.ini", theirs / "varnex.ini", folder / "varnex.ini", true},
        {"another user's link to a folder", folder / "Kestrom", theirs, folder / "Kestrom" / "varnex.ini", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(theirs);
        std::ofstream(theirs / "varnex.ini") << "[Other]\nkept=1\n";
        if (c.others)
            other_user::MakeLink(c.target, c.link);
        else
            fs::create_symlink(c.target, c.link);
        fw::SettingsProfile p(QString::fromStdString(c.ini.string()));
        testing::internal::CaptureStderr();
        EXPECT_EQ(p.WriteProfileInt("Starter", "x", 1), !c.others);
        EXPECT_EQ(p.WriteProfileInt("Starter", "y", 1), !c.others);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(bytes(theirs / "varnex.ini") == "[Other]\nkept=1\n", c.others);
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(told, c.others ? "The profile is not written: ERROR: " + c.link.string() +
                                       " is a link of another user (" + other_user::Name() + ") -- On File " +
                                       c.ini.string() + "\n"
                                 : "");
    }
}

// A write saves the whole profile atomically and loses nothing another program wrote meanwhile:
// another write of the file between the profile's read and its save (here, as the save walks to
// the file) makes the save refuse and start again from that file; the value of a second profile object
// on the same file is kept too, and a failed write leaves the file as it was.
TEST(SettingsProfile, AWriteKeepsWhatAnotherWroteMeanwhile)
{
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path ini = fs::path(dir.path().toStdString()) / "Kestrom" / "Varnex.ini";
    const auto bytes = [&ini] {
        std::ifstream in(ini, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    fw::SettingsProfile first(QString::fromStdString(ini.string()));
    fw::SettingsProfile second(QString::fromStdString(ini.string()));
    ASSERT_TRUE(first.WriteProfileString("Drives", "C", "/shop/c"));   // the folder made too
    {
        TestFileEnv env;
        bool written = false;
        env.beforeName = [&](int, const fs::path&) {
            if (!std::exchange(written, true))
                std::ofstream(ini, std::ios::app) << "[Other]\nkept=1\n";
        };
        EXPECT_TRUE(second.WriteProfileString("Starter", "x", "1"));
    }
    EXPECT_EQ(bytes(), "[Drives]\nC=/shop/c\n\n[Other]\nkept=1\n\n[Starter]\nx=1\n");
    EXPECT_EQ(first.GetProfileString("Starter", "x"), "1");
    {
        TestFileEnv env;
        env.room = 3;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(first.WriteProfileString("Starter", "y", "2"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The profile is not written: ERROR: Disk Full -- On File " + ini.string() + "\n");
    }
    EXPECT_EQ(bytes(), "[Drives]\nC=/shop/c\n\n[Other]\nkept=1\n\n[Starter]\nx=1\n");
}
