// Where the program finds Data/ and ReadMe.txt: beside itself, or installed under share.
#include "platform/process/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace torvenik {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolderTest, BesideTheProgramElseTheInstalledShareFolder) {
    struct Case {
        const char* name;
        std::vector<const char*> made;  // folders and files made under the prefix
        const char* expected;           // relative to the prefix
    } cases[] = {
        {"build tree", {"bin/Data/", "share/torvenik/Data/"}, "bin/"},
        {"help text only beside", {"bin/ReadMe.txt", "share/torvenik/"}, "bin/"},
        {"installed", {"share/torvenik/Data/", "share/torvenik/ReadMe.txt"}, "share/torvenik/"},
        {"nothing anywhere", {}, "bin/"},
    };
    for (const Case& c : cases) {
        testing::TempFolder prefix;
        fs::create_directories(prefix.path() / "bin");
        for (const std::string made : c.made) {
            const fs::path p = prefix.path() / made;
            if (made.back() == '/') {
                fs::create_directories(p);
            } else {
                fs::create_directories(p.parent_path());
                testing::WriteAll(p, "x");
            }
        }
        EXPECT_EQ(ChooseProgramFolder((prefix.path() / "bin").string(), "../share/torvenik"),
                  (prefix.path() / c.expected).string())
            << c.name;
    }
}

}  // namespace
}  // namespace torvenik
