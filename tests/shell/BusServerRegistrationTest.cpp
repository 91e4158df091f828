/*
 * Checks that registering writes a D-Bus service file into a given folder and that unregistering
 * removes it. A path that cannot be written leaves no file and keeps a reason in Failure.
 */
#include "shell/BusServerRegistration.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// /Regserver writes Varnex's file, /Unregserver removes it; a failure keeps its reason for the
// program's message and exit status.
TEST(BusServerRegistration, WritesVarnexsFileAndKeepsWhyItCouldNot)
{
    // The process id keeps concurrent runs apart, and remove_all clears anything left by an
    // earlier run.
    const fs::path folder = fs::temp_directory_path() / ("varnex-registration-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // The path holds an apostrophe, so the Exec line closes the single quote, adds the apostrophe
    // in double quotes and reopens: '/opt/it'"'"'s/varnex'.
    BusServerRegistration registration(folder, "/opt/it's/varnex");
    registration.RegisterServer();
    EXPECT_EQ(registration.Failure(), std::nullopt);
    EXPECT_EQ(ReadAll(folder / "com.kestrom.Varnex.service"),
              "# Written by Varnex /Regserver; removed by Varnex /Unregserver.\n"
              "[D-BUS Service]\n"
              "Name=com.kestrom.Varnex\n"
              "Exec='/opt/it'\"'\"'s/varnex' /Automation\n");
    registration.UnregisterTypeLibrary();
    EXPECT_EQ(registration.Failure(), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "com.kestrom.Varnex.service"));

    // A line break cannot be carried in the service file, so nothing is written and the reason
    // shows it as \x0A.
    BusServerRegistration unusable(folder, "/opt/a\nb/varnex");
    unusable.RegisterServer();
    EXPECT_EQ(unusable.Failure(), "cannot write " + (folder / "com.kestrom.Varnex.service").string() +
                                      R"(: the program's path "/opt/a\x0Ab/varnex" holds a line break, which the service )"
                                      "file does not carry");
    EXPECT_FALSE(fs::exists(folder / "com.kestrom.Varnex.service"));
    fs::remove_all(folder);
}

} // namespace
