#include "platform/files/ini_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "temp_folder.h"

namespace torvenik {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

class IniFileTest : public ::testing::Test {
  protected:
    IniFile Open(const std::string& text) {
        WriteAll(path_, text);
        return IniFile(path_);
    }
    TempFolder dir_;
    std::string path_ = dir_.File("Settei.ini");
};

TEST_F(IniFileTest, WritesReplaceInPlaceAppendKeysToTheirSectionAndSectionsToTheEnd) {
    IniFile ini = Open(
        "; kept comment\n"
        "[Speed]\n"
        "0 = 40\n"
        "1=80\n"
        "\n"
        "[Other]\n"
        "x=y\n");
    ini.WriteInteger("Speed", "0", 55);  // replaced where it stands
    ini.WriteInteger("Speed", "2", 4);   // after the section's last line, before the blank
    ini.WriteString("MapURL", "Value", "file:///a b.html");  // a new section at the end
    ini.WriteBool("Other", "flag", true);
    EXPECT_EQ(ini.Text(),
              "; kept comment\n"
              "[Speed]\n"
              "0=55\n"
              "1=80\n"
              "2=4\n"
              "\n"
              "[Other]\n"
              "x=y\n"
              "flag=1\n"
              "[MapURL]\n"
              "Value=file:///a b.html\n");
}

TEST_F(IniFileTest, DroppingToFitTakesUnownedLinesOldestFirstAndSectionsWhole) {
    const std::string text =
        "; note\n"   // 7 bytes, before any section
        "[Speed]\n"  // owned
        "0=40\n"     // owned
        "x=1\n"      // not owned
        "0=99\n"     // a repeat: reading never finds it
        "[Old]\n"    // not owned: goes whole, or its keys would join [Speed]
        "0=7\n"
        "[speed]\n"  // a repeated section
        "1=80\n"
        "[Keep]\nk=v\n";  // not owned, the newest
    const auto owns = [](std::string_view section, std::string_view key) {
        return SameIniName(section, "Speed") && (key.empty() || key == "0" || key == "1");
    };
    struct Case {
        std::size_t max;
        std::optional<std::size_t> dropped;
        std::string left;
    };
    const Case cases[] = {
        {text.size(), 0, text},
        {text.size() - 1, 1, text.substr(7)},
        {text.size() - 8, 2, "[Speed]\n0=40\n0=99\n[Old]\n0=7\n[speed]\n1=80\n[Keep]\nk=v\n"},
        {text.size() - 17, 5, "[Speed]\n0=40\n[speed]\n1=80\n[Keep]\nk=v\n"},
        {27, 7, "[Speed]\n0=40\n[Keep]\nk=v\n"},
        {13, 9, "[Speed]\n0=40\n"},
        {12, std::nullopt, text},  // the owned lines alone are larger: nothing goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        IniFile ini = Open(text);
        EXPECT_EQ(ini.DropUnownedToFit(c.max, owns), c.dropped);
        EXPECT_EQ(ini.Text(), c.left);
        if (c.dropped) {
            EXPECT_LE(ini.Text().size(), c.max);
        }
        EXPECT_EQ(ini.ReadInteger("Speed", "0", -1), 40);
    }
}

TEST_F(IniFileTest, NamesAreCaseInsensitiveAndTheFileKeepsItsSpelling) {
    IniFile ini = Open("[MapURL]\r\nValue=old\r\n");
    EXPECT_EQ(ini.ReadString("mapurl", "VALUE", "d"), "old");
    ini.WriteString("MAPURL", "value", "new");
    EXPECT_EQ(ini.Text(), "[MapURL]\r\nValue=new\r\n");  // CR LF line ends kept
}

TEST_F(IniFileTest, ValueExistsForAnEmptyValueButNotForAnotherSection) {
    IniFile ini = Open("[MapURL]\nValue=\n[Speed]\nIndex=1\nnokey\n");
    EXPECT_TRUE(ini.ValueExists("MapURL", "Value"));
    EXPECT_EQ(ini.ReadString("MapURL", "Value", "default"), "");
    EXPECT_FALSE(ini.ValueExists("MapURL", "Index"));
    EXPECT_FALSE(ini.ValueExists("Speed", "nokey"));  // a line without "=" holds no key
    EXPECT_EQ(ini.ReadInteger("MapURL", "Index", 2), 2);
    EXPECT_TRUE(ini.SectionExists("speed"));
    EXPECT_FALSE(ini.SectionExists("Yard"));
}

TEST_F(IniFileTest, IntegersAndFlagsReadOnlyFromDecimalIntegers) {
    struct Case {
        const char* stored;
        int integer;  // ReadInteger with default -7
        bool flag;    // ReadBool with default true
    };
    const Case cases[] = {
        {"0", 0, false},
        {"1", 1, true},
        {"2", 2, true},
        {"-5", -5, true},
        {"+12", 12, true},
        {" 200 ", 200, true},
        {"word", -7, true},
        {"", -7, true},
        {"1.5", -7, true},
        {"12abc", -7, true},
        {"0x10", -7, true},
        {"+-3", -7, true},
        {"2147483647", 2147483647, true},
        {"2147483648", -7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        IniFile ini = Open(std::string("[S]\nk=") + c.stored + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "k", -7), c.integer);
        EXPECT_EQ(ini.ReadBool("S", "k", true), c.flag);
        EXPECT_EQ(ini.ReadBool("S", "k", false), c.integer == -7 ? false : c.flag);
    }
}

TEST_F(IniFileTest, FirstSectionAndFirstKeyOfTheSameNameCount) {
    IniFile ini = Open("[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n");
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    EXPECT_FALSE(ini.ValueExists("A", "j"));
    ini.WriteInteger("A", "k", 9);
    EXPECT_EQ(ini.Text(), "[A]\nk=9\nk=2\n[a]\nk=3\nj=4\n");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndWritesWaitForSave) {
    IniFile ini(path_);
    EXPECT_FALSE(ini.ValueExists("Speed", "0"));
    EXPECT_EQ(ini.ReadInteger("Speed", "0", 40), 40);
    ini.WriteInteger("Speed", "0", 40);
    EXPECT_TRUE(ini.Modified());
    EXPECT_FALSE(std::filesystem::exists(path_));
    ASSERT_TRUE(ini.Save());
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ReadAll(path_), "[Speed]\n0=40\n");
    EXPECT_EQ(IniFile(path_).ReadInteger("Speed", "0", 0), 40);
}

TEST_F(IniFileTest, SaveReportsFailureAndLeavesNoFile) {
    IniFile ini(dir_.File("missing_folder/Settei.ini"));
    ini.WriteBool("Yard", "Value", true);
    EXPECT_FALSE(ini.Save());
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "missing_folder"));
}

TEST_F(IniFileTest, LastLineWithoutLineEndAndByteOrderMarkAreKept) {
    IniFile ini = Open("\xEF\xBB\xBF[Yard]\nValue=0");
    EXPECT_EQ(ini.ReadBool("Yard", "Value", true), false);
    ini.WriteString("Yard", "Other", "a\nb");  // a line break cannot stand in a value
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[Yard]\nValue=0\nOther=a b\n");
}

TEST_F(IniFileTest, ALoneCrEndsALineSoWhatIsReadIsWhatIsWritten) {
    // A hand-edited file with a lone CR in a value: the value ends there, and writing
    // back what was read changes nothing, close after close.
    const std::string text = "[Map]\r\nURL=http://a\rb=2\r\n[Speed]\n0=40\r";
    IniFile ini = Open(text);
    EXPECT_EQ(ini.ReadString("Map", "URL", "-"), "http://a");
    EXPECT_EQ(ini.ReadInteger("Map", "b", 0), 2);
    ini.WriteString("Map", "URL", ini.ReadString("Map", "URL", ""));
    ini.WriteInteger("Speed", "0", ini.ReadInteger("Speed", "0", 0));
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ini.Text(), text);
}

TEST_F(IniFileTest, EachLineKeepsItsOwnEndingAndNewLinesTakeTheFirstLines) {
    IniFile ini = Open("; note\r\n[Speed]\n0=40\r[Yard]\r\nValue=0");
    ini.WriteInteger("Speed", "1", 80);
    ini.WriteBool("Yard", "Value", true);
    ini.WriteString("Map", "URL", "x");
    EXPECT_EQ(ini.Text(),
              "; note\r\n[Speed]\n0=40\r1=80\r\n[Yard]\r\nValue=1\r\n[Map]\r\nURL=x\r\n");
}

TEST_F(IniFileTest, ANewLineEndedByALoneCrNeverSwallowsTheEmptyLineAfterIt) {
    // Lines of a lone CR: a new key before an empty LF line ends in CR LF, or the two
    // endings would read back as one and the empty line would be gone.
    IniFile ini = Open("\r[Speed]\r0=40\r\n\n[Yard]\r");
    ini.WriteInteger("Speed", "1", 80);
    EXPECT_EQ(ini.Text(), "\r[Speed]\r0=40\r\n1=80\r\n\n[Yard]\r");
}

}  // namespace
}  // namespace torvenik
