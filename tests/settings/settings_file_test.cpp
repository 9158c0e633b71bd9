/*
 * These tests drive the settings store through a temporary data folder. ReadMainWindowSettings
 * fills the options and speeds, ReadDialogSettings reads the map entry, and WriteSettings merges
 * the program's entries into whatever file is already there. A Settings value starts in the
 * built-in state, and each read keeps that state for any entry missing or refused. Several tests
 * read back after writing, so each read must accept what a write produced.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "platform/files/ini_file.h"
#include "temp_folder.h"

namespace torvenik {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

// The map address the dialog offers as its built-in choice 0. Tests set it by hand, since a plain
// Settings holds an empty map value.
constexpr const char* kGoogle = "https://www.google.co.jp/maps/";

class SettingsFileTest : public ::testing::Test {
  protected:
    // The data folder is created first, because a fresh temporary folder does not yet hold it.
    void Store(const std::string& text) {
        std::filesystem::create_directories(data_);
        WriteAll(data_ / "Settei.ini", text);
    }
    TempFolder dir_;
    // The data folder sits under the temporary folder's Documents, so a test can block it by
    // making Documents a plain file.
    std::filesystem::path data_ = dir_.path() / "Documents" / "Quenmoor" / "PelvaroData";
};

// A first write from the built-in state gives twenty lines, sections in a fixed order with the map
// last. Flags are written as 0 or 1 and speeds under keys 0 to 3.
TEST_F(SettingsFileTest, FirstCloseFromTheBuiltInStateWritesTheTwentyLines) {
    Settings built_in;
    built_in.map_value = kGoogle;  // the dialog's built-in choice 0
    ASSERT_TRUE(WriteSettings(data_, built_in));
    EXPECT_EQ(ReadAll(data_ / "Settei.ini"),
              "[Minimized]\nSokutei=0\n"
              "[ShowShukushaku]\nValue=1\n"
              "[Yard]\nValue=0\n"
              "[ChangeCursor]\nValue=1\n"
              "[GetLengthByClick]\nValue=0\n"
              "[TorvenikLoupe]\nValue=1\n"
              "[Speed]\n0=40\n1=80\n2=4\n3=10\n"
              "[MapURL]\nIndex=0\nValue=https://www.google.co.jp/maps/\n");
}

// With no file both passes leave every field as constructed: three flags on, three off, speeds 40,
// 80, 4, 10, map index 0, and map_value_present false.
TEST_F(SettingsFileTest, WithoutAFileEveryPassKeepsTheBuiltInState) {
    Settings s;
    s.map_value = kGoogle;
    ReadMainWindowSettings(data_, s);
    ReadDialogSettings(data_, s);
    EXPECT_TRUE(s.options.show_shukushaku && s.options.change_cursor && s.options.loupe);
    EXPECT_FALSE(s.options.minimized || s.options.get_length_by_click || s.options.yard ||
                 s.map_value_present);
    EXPECT_EQ(s.speeds, (std::array<int, 4>{40, 80, 4, 10}));
    EXPECT_EQ(s.map_index, 0);
    EXPECT_EQ(s.map_value, kGoogle);
}

TEST_F(SettingsFileTest, MainWindowReadsFlagsAsIntegersAndSpeedsAsStored) {
    // Section names match in any case ("minimized"), and any nonzero integer is true, so 2 and -1
    // both count. A non-number keeps the default: true for ChangeCursor, 10 for speed 3. Speed 0
    // takes 200 and speed 2 takes 0, while the missing key 1 leaves 80.
    Store(
        "[minimized]\nSokutei=2\n"
        "[ShowShukushaku]\nValue=0\n"
        "[ChangeCursor]\nValue=yes\n"  // a word gives the default (true)
        "[GetLengthByClick]\nValue=-1\n"
        "[Yard]\nValue=1\n"
        "[TorvenikLoupe]\nValue=0\n"
        "[Speed]\n0=200\n2=0\n3=x\n"
        "[MapURL]\nIndex=1\nValue=http://example.jp/\n");
    Settings s;
    s.map_value = kGoogle;
    ReadMainWindowSettings(data_, s);
    EXPECT_TRUE(s.options.minimized);
    EXPECT_FALSE(s.options.show_shukushaku);
    EXPECT_TRUE(s.options.change_cursor);
    EXPECT_TRUE(s.options.get_length_by_click);
    EXPECT_TRUE(s.options.yard);
    EXPECT_FALSE(s.options.loupe);
    EXPECT_EQ(s.speeds, (std::array<int, 4>{200, 80, 0, 10}));
    // The map belongs to the dialog's pass.
    EXPECT_EQ(s.map_index, 0);
    EXPECT_EQ(s.map_value, kGoogle);
    EXPECT_FALSE(s.map_value_present);
}

TEST_F(SettingsFileTest, DialogReadsTheMapOnlyWithAValueAndLimitsTheIndex) {
    struct Case {
        const char* map_section;
        bool present;
        int index;
        const char* value;
    };
    // The map is taken only when Value exists, even empty. Index is then limited to -1..2 (7 gives
    // 2, -5 gives -1), and a missing Index gives 2. Index alone changes nothing, and keys match in
    // any case.
    const Case cases[] = {
        {"Index=1\nValue=http://example.jp/\n", true, 1, "http://example.jp/"},
        {"Index=7\nValue=a\n", true, 2, "a"},
        {"Index=-5\nValue=a\n", true, -1, "a"},
        {"Value=\n", true, 2, ""},         // no Index: 2, set by myself, empty field
        {"Index=1\n", false, 0, kGoogle},  // Index alone is ignored
        {"index=0\nVALUE=/home/u/map.html\n", true, 0, "/home/u/map.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map_section);
        // Each case rewrites the file whole, so one case's map cannot leak into the next.
        Store(std::string("[Speed]\n0=40\n[MapURL]\n") + c.map_section);
        Settings s;
        s.map_value = kGoogle;
        ReadDialogSettings(data_, s);
        EXPECT_EQ(s.map_value_present, c.present);
        EXPECT_EQ(s.map_index, c.index);
        EXPECT_EQ(s.map_value, c.value);
    }
}

TEST_F(SettingsFileTest, WriteReplacesValuesAndKeepsForeignLines) {
    Store("; notes of the user\n[Speed]\n1=120\nextra=keep\n[Custom]\nk=v\n");
    Settings s;
    s.options.yard = true;
    s.speeds = {41, 81, 5, 11};
    s.map_index = -1;
    s.map_value = "/home/u/地図.html";
    ASSERT_TRUE(WriteSettings(data_, s));
    // The user's note, Speed's extra key and the Custom section stay where they were. Key 1 is
    // replaced in place with 81, Speed's missing keys are appended at its end, and missing
    // sections follow all the old text.
    EXPECT_EQ(ReadAll(data_ / "Settei.ini"),
              "; notes of the user\n[Speed]\n1=81\nextra=keep\n0=41\n2=5\n3=11\n[Custom]\nk=v\n"
              "[Minimized]\nSokutei=0\n[ShowShukushaku]\nValue=1\n[Yard]\nValue=1\n"
              "[ChangeCursor]\nValue=1\n[GetLengthByClick]\nValue=0\n[TorvenikLoupe]\nValue=1\n"
              "[MapURL]\nIndex=-1\nValue=/home/u/地図.html\n");

    Settings back;
    ReadMainWindowSettings(data_, back);
    ReadDialogSettings(data_, back);
    EXPECT_TRUE(back.options.yard);
    EXPECT_EQ(back.speeds, s.speeds);
    // Index -1 and a non-ASCII path come back unchanged.
    EXPECT_EQ(back.map_index, -1);
    EXPECT_EQ(back.map_value, s.map_value);
}

// The program ends before the dialog exists (the X server went away while the windows
// were still being made): the options are written, the stored map stays as it was, and a
// file without a map gets none.
TEST_F(SettingsFileTest, KeepingTheStoredMapWritesOptionsAndLeavesTheMapEntries) {
    Store("[MapURL]\nIndex=-1\nValue=/home/u/地図.html\n[Yard]\nValue=0\n");
    Settings s;
    s.options.yard = true;
    s.keep_stored_map = true;  // map_index and map_value hold the built-in 0 and ""
    // With keep_stored_map the writer leaves the MapURL entries already in the file, even though s
    // holds the built-in 0 and an empty value. Yard is still updated to 1.
    ASSERT_TRUE(WriteSettings(data_, s));
    Settings back;
    ReadMainWindowSettings(data_, back);
    ReadDialogSettings(data_, back);
    EXPECT_TRUE(back.options.yard);
    EXPECT_TRUE(back.map_value_present);
    EXPECT_EQ(back.map_index, -1);
    EXPECT_EQ(back.map_value, "/home/u/地図.html");

    // Without a stored file, the same settings produce no MapURL section at all.
    std::filesystem::remove(data_ / "Settei.ini");
    ASSERT_TRUE(WriteSettings(data_, s));
    const std::string fresh = ReadAll(data_ / "Settei.ini");
    EXPECT_NE(fresh.find("[Yard]\nValue=1\n"), std::string::npos) << fresh;
    EXPECT_EQ(fresh.find("[MapURL]"), std::string::npos) << fresh;
}

TEST_F(SettingsFileTest, WriteFailsWhenTheFolderCannotBeMade) {
    // A plain file named Documents makes the data folder impossible to create, so the write
    // returns false.
    WriteAll(dir_.path() / "Documents", "a file where the folder should be");
    EXPECT_FALSE(WriteSettings(data_, Settings{}));
}

// A settings file that cannot be one of ours is refused: the passes keep the built-in
// state (one line on standard error says why), and the close never writes over it.
TEST_F(SettingsFileTest, RefusedFilesGiveTheBuiltInStateAndAreNeverWritten) {
    const std::string options = "[Yard]\nValue=1\n[Speed]\n0=200\n[MapURL]\nIndex=1\nValue=x\n";
    // Options a read would take, then blank lines up to the size given.
    const auto padded = [&](std::size_t size) {
        // Blank lines fill the file to an exact size. The first case sits at kMaxSettingsFileBytes
        // and is read; the next is one byte over and refused. The size must be at least the
        // options' length, or the subtraction wraps.
        return options + std::string(size - options.size(), '\n');
    };
    const std::filesystem::path file = data_ / "Settei.ini";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;  // empty: the file is read
    };
    const Case cases[] = {
        {"at the limit", [&] { Store(padded(kMaxSettingsFileBytes)); }, ""},
        {"one byte more", [&] { Store(padded(kMaxSettingsFileBytes + 1)); }, "larger than"},
        {"a FIFO",
         [&] {
             std::filesystem::create_directories(data_);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "not a regular file"},
        {"a link to /dev/zero",
         [&] {
             std::filesystem::create_directories(data_);
             std::filesystem::create_symlink("/dev/zero", file);
         },
         "not a regular file"},
    };
    ::alarm(30);  // a read that waits on the FIFO ends the test binary instead of hanging
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a data folder with no file in it.
        std::filesystem::remove_all(data_);
        c.make();
        const bool refused = *c.why != '\0';
        // symlink_status inspects the entry itself, so the link's type is recorded and compared
        // after the write, showing the link was not replaced.
        const auto before = std::filesystem::symlink_status(file).type();
        // Bytes are saved only for a refused regular file, since reading a FIFO or /dev/zero would
        // block or never end.
        const std::string bytes_before = refused && before == std::filesystem::file_type::regular
                                             ? ReadAll(file)
                                             : std::string();
        Settings s;
        ::testing::internal::CaptureStderr();
        ReadMainWindowSettings(data_, s);
        ReadDialogSettings(data_, s);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // A refused file leaves everything built-in: yard false, speed 0 at 40, no map. A read
        // file gives yard true, 200 and a map.
        EXPECT_EQ(s.options.yard, !refused);
        EXPECT_EQ(s.speeds[0], refused ? 40 : 200);
        EXPECT_EQ(s.map_value_present, !refused);
        if (refused) {
            EXPECT_NE(said.find(c.why), std::string::npos) << said;
            // Both passes together print exactly one line.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }

        ::testing::internal::CaptureStderr();
        // At close, writing even a default Settings must fail on a refused file and print "not
        // written", leaving its type and bytes as before.
        EXPECT_EQ(WriteSettings(data_, Settings{}), !refused);
        const std::string at_close = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        if (refused) {
            EXPECT_NE(at_close.find("not written"), std::string::npos) << at_close;
            if (before == std::filesystem::file_type::regular) {
                EXPECT_EQ(ReadAll(file), bytes_before);
            }
        }
    }
    ::alarm(0);
}

// A file the reader takes must stay one after a close: the writer drops entries the
// program does not use, oldest first, rather than grow the file past the reader's limit.
TEST_F(SettingsFileTest, AWriteNeverGrowsTheFilePastWhatTheReaderTakes) {
    const std::string owned = "[Speed]\n0=50\n1=90\n2=5\n3=12\n[Yard]\nValue=0\n";
    // The program's own Speed and Yard entries come near the top, then numbered Notes sections,
    // then a Later section padded with v so the file is one byte under kMaxSettingsFileBytes.
    std::string text = "; an old note\n" + owned;
    for (int n = 0; text.size() < kMaxSettingsFileBytes - 100; ++n)
        text += "[Notes" + std::to_string(100000 + n) + "]\nk=v\n";
    text += "[Later]\nk=";
    text += std::string(kMaxSettingsFileBytes - 1 - text.size() - 1, 'v') + "\n";
    ASSERT_EQ(text.size(), kMaxSettingsFileBytes - 1);
    Store(text);
    Settings s;
    ReadMainWindowSettings(data_, s);
    ASSERT_EQ(s.speeds, (std::array<int, 4>{50, 90, 5, 12}));  // the file is read
    // Turning yard on and adding a MapURL section needs more room than is left, so the writer must
    // drop foreign entries, oldest first.
    s.options.yard = true;                                     // an option changed
    s.map_value = kGoogle;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(WriteSettings(data_, s));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("were dropped"), std::string::npos) << said;

    const std::string written = ReadAll(data_ / "Settei.ini");
    EXPECT_LE(written.size(), kMaxSettingsFileBytes);
    // Staying within 200 bytes of the limit shows that only about as much as needed was dropped.
    EXPECT_GT(written.size(), kMaxSettingsFileBytes - 200);  // no more dropped than needed
    // The oldest lines went; the newest stayed.
    EXPECT_EQ(written.find("; an old note"), std::string::npos);
    EXPECT_EQ(written.find("[Notes100000]"), std::string::npos);
    EXPECT_NE(written.find("[Later]"), std::string::npos);
    Settings back;
    ReadMainWindowSettings(data_, back);
    ReadDialogSettings(data_, back);
    EXPECT_TRUE(back.options.yard);
    EXPECT_EQ(back.speeds, s.speeds);
    EXPECT_EQ(back.map_value, kGoogle);

    // When the program's own entries cannot fit, the file is not written at all.
    Settings huge = back;
    // A map value as long as the limit cannot fit by itself, so the write fails, says "not
    // written", and leaves the earlier file byte for byte.
    huge.map_value = std::string(kMaxSettingsFileBytes, 'x');
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteSettings(data_, huge));
    const std::string refused = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(refused.find("not written"), std::string::npos) << refused;
    EXPECT_EQ(ReadAll(data_ / "Settei.ini"), written);
}

TEST(SettingKeys, TableDefaultsAgreeWithTheBuiltInState) {
    // A default Settings must already hold each entry's table default: flags through the option
    // member pointer, Speed integers through k.integer. Other integers are not checked.
    for (const SettingKey& k : SettingKeys()) {
        SCOPED_TRACE(std::string(k.section) + "/" + std::string(k.key));
        Settings s;
        if (k.type == SettingType::Flag) {
            EXPECT_EQ(s.options.*k.option, k.default_value != 0);
        } else if (k.type == SettingType::Integer && k.section == "Speed") {
            EXPECT_EQ(*k.integer(s), k.default_value);
        }
    }
}

TEST_F(SettingsFileTest, EachOptionTravelsToItsOwnEntryAndBack) {
    // One option set at a time, so two entries swapped in the mapping show.
    for (const OptionItem& item : kOptionItems) {
        SCOPED_TRACE(std::string(item.section));
        Settings settings;
        // The five listed flags start off. Setting one through item.field and finding it true
        // under its section and key (read with default false) shows which entry that flag maps to,
        // and reading back must return the same options.
        settings.options = SheetOptions{.get_length_by_click = false,
                                        .change_cursor = false,
                                        .minimized = false,
                                        .show_shukushaku = false,
                                        .yard = false};
        settings.options.*item.field = true;
        ASSERT_TRUE(WriteSettings(data_, settings));
        const IniFile ini((data_ / "Settei.ini").string());
        EXPECT_TRUE(ini.ReadBool(item.section, item.key, false));
        Settings back;
        ReadMainWindowSettings(data_, back);
        EXPECT_EQ(back.options, settings.options);
    }
}

}  // namespace
}  // namespace torvenik
