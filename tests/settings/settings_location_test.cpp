// Where the settings file lives: beside the executable while that directory takes writes, in the
// user's configuration directory otherwise.

#include "settings/settings_location.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace zorvik {
namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsLocationTest, BesideTheExecutableWhileItsDirectoryTakesWrites)
{
    testing::TempDir program;
    testing::TempDir config;
    EnvironmentValue xdg("XDG_CONFIG_HOME", config.path().string());
    EXPECT_EQ(settingsPathFor(program.withSlash()), program.file("zorvik.ini"));
    // The probe leaves nothing behind.
    EXPECT_TRUE(program.names().empty());
}

TEST(SettingsLocationTest, InTheConfigurationDirectoryWhenTheProgramsDirectoryTakesNoWrites)
{
    testing::TempDir home;
    const std::string unwritable = home.file("no-such-directory") + "/";
    struct Case {
        const char* what;
        std::optional<std::string> xdgConfigHome;
        std::string expectedDirectory;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME set", home.file("config/deeper"), home.file("config/deeper")},
        {"XDG_CONFIG_HOME unset", std::nullopt, home.file(".config")},
        {"XDG_CONFIG_HOME relative", std::string("relative/config"), home.file(".config")},
    };
    EnvironmentValue homeValue("HOME", home.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentValue xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        EXPECT_EQ(settingsPathFor(unwritable), c.expectedDirectory + "/zorvik.ini");
        // Created when needed, so that the first write finds it; the file itself is not.
        EXPECT_TRUE(std::filesystem::is_directory(c.expectedDirectory));
        EXPECT_FALSE(std::filesystem::exists(c.expectedDirectory + "/zorvik.ini"));
    }
}

TEST(SettingsLocationTest, InstalledProgramKeepsItsSettingsInTheConfigurationDirectoryEvenWhenItCouldWriteThere)
{
    testing::TempDir config;
    EnvironmentValue xdg("XDG_CONFIG_HOME", config.path().string());
    EXPECT_EQ(settingsPathFor(installedProgramDirectory()), config.file("zorvik.ini"));
}

} // namespace
} // namespace zorvik
