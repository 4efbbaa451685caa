// The depth scales of files kept in the real settings file: names of any bytes, many files, other
// settings left alone, damaged entries ignored.

#include "settings/file_name_encoding.h"
#include "settings/ini_document.h"
#include "tests/common/temp_dir.h"
#include "ui/main_window/depth_scales.h"
#include "ui/main_window/recent_files.h"
#include "ui/main_window/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zorvik {
namespace {

class DepthScalesTest : public ::testing::Test {
protected:
    std::string fileText() const
    {
        std::ifstream in(settings.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::TempDir directory;
    SettingsFile settings{directory.file("zorvik.ini")};
    DepthScales scales{settings};
};

DepthScale scaleNumber(int n)
{
    return *DepthScale::fromRowsPerMetre(n, 1000 + n, 10 + n);
}

TEST_F(DepthScalesTest, HostileNamesRoundTripWithoutDisturbingOtherSettings)
{
    settings.write("FILE_1", "FileName", "/data/one.jpg");
    settings.write("DEPTH_SCALES", "Note", "kept");
    RecentFiles(settings).add("/data/two.jpg");
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    const std::string names[] = {
        "/data/a=b.jpg",
        "/data/[FILE_1]",
        "/data/FileName=evil\n[FILE_1]\nFileName=/etc/passwd",
        "/data/x;y#z.bmp",
        "  /data/spaces  ",
        "/data/Скважина 12.jpg",
        "/data/\xff\xfe.jpg",
        "/data/100%25.jpg",
        "/data/CR\r.jpg",
        everyByte,
        "/" + std::string(4090, 'n'),
        "/data/a.jpg",
        "/data/A.jpg",
    };
    for (std::size_t n = 0; n < std::size(names); ++n)
        scales.remember(names[n], scaleNumber(static_cast<int>(n)));
    for (std::size_t n = 0; n < std::size(names); ++n)
        EXPECT_EQ(scales.scaleOf(names[n]), scaleNumber(static_cast<int>(n))) << n;
    EXPECT_FALSE(scales.scaleOf("/data/unknown.jpg"));

    EXPECT_EQ(settings.read("FILE_1", "FileName", ""), "/data/one.jpg");
    EXPECT_EQ(settings.read("DEPTH_SCALES", "Note", ""), "kept");
    EXPECT_EQ(RecentFiles(settings).names(), std::vector<std::string>{"/data/two.jpg"});
    // The three sections and nothing else: no name broke out of its line.
    const std::string text = fileText();
    std::size_t headers = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        headers += !line.empty() && line.front() == '[';
    EXPECT_EQ(headers, 3u); // FILE_1, DEPTH_SCALES, RECENT

    // A scale taken away reads as none and leaves the others.
    scales.remember(names[0], std::nullopt);
    EXPECT_FALSE(scales.scaleOf(names[0]));
    EXPECT_EQ(scales.scaleOf(names[1]), scaleNumber(1));
    scales.remember(names[0], scaleNumber(7));
    EXPECT_EQ(scales.scaleOf(names[0]), scaleNumber(7));
}

TEST_F(DepthScalesTest, ForgettingAFileWithoutAScaleWritesNothing)
{
    scales.remember("/data/never.jpg", std::nullopt);
    EXPECT_EQ(fileText(), "");
}

TEST_F(DepthScalesTest, NamesSharingAHashTakeTheirOwnPlaces)
{
    // A doctored entry under a name's hash stands for a different name: the real one goes on.
    const std::string name = "/data/log.jpg";
    const std::string key = hashedKey(name);
    settings.write("DEPTH_SCALES", key + ".Name1", percentEncoded("/data/other.jpg"));
    settings.write("DEPTH_SCALES", key, scaleNumber(1).toText());
    EXPECT_FALSE(scales.scaleOf(name));
    scales.remember(name, scaleNumber(2));
    EXPECT_EQ(scales.scaleOf(name), scaleNumber(2));
    EXPECT_EQ(settings.read("DEPTH_SCALES", key + "-2", ""), scaleNumber(2).toText());
    EXPECT_EQ(settings.read("DEPTH_SCALES", key, ""), scaleNumber(1).toText());
}

TEST_F(DepthScalesTest, DamagedEntriesReadAsNone)
{
    const std::string name = "/data/log.jpg";
    scales.remember(name, scaleNumber(3));
    const std::string key = hashedKey(name);
    for (const char* damaged : {"", "garbage", "1000 0", "1000;0.01", "nan 0.01"}) {
        settings.write("DEPTH_SCALES", key, damaged);
        EXPECT_FALSE(scales.scaleOf(name)) << damaged;
    }
    // A name that is not percent-encoding names no file, and a file without this section is an
    // older file with no scales at all.
    settings.write("DEPTH_SCALES", key + ".Name1", "/data/log.jpg%");
    settings.write("DEPTH_SCALES", key, scaleNumber(3).toText());
    EXPECT_FALSE(scales.scaleOf(name));
    testing::TempDir other;
    std::ofstream(other.file("zorvik.ini")) << "[FILE_1]\nFileName=/data/log.jpg\n";
    SettingsFile older(other.file("zorvik.ini"));
    EXPECT_FALSE(DepthScales(older).scaleOf(name));
}

} // namespace
} // namespace zorvik
