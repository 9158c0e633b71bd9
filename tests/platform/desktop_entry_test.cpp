// Desktop entries: the [Desktop Entry] keys and the Exec line as an argument list.
#include "platform/desktop/desktop_entry.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

using Args = std::vector<std::string>;

TEST(DesktopEntryTest, ReadsOnlyTheMainGroup) {
    // Shaped like an editor's entry with extra actions whose Exec lines come later.
    const auto entry = ParseDesktopEntry(
        "# comment\n"
        "[Desktop Entry]\n"
        "Name=Feather Pad\n"
        "Name[ja]=フェザーパッド\n"
        "Exec=featherpad %U\r\n"
        "Icon=featherpad\n"
        "Terminal=false\n"
        "\n"
        "[Desktop Action window]\n"
        "Exec=featherpad --win\n"
        "Terminal=true\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->exec, "featherpad %U");
    EXPECT_EQ(entry->name, "Feather Pad");
    EXPECT_EQ(entry->icon, "featherpad");
    EXPECT_FALSE(entry->terminal);
    EXPECT_FALSE(entry->hidden);

    const auto console = ParseDesktopEntry("[Desktop Entry]\nExec=vim %F\nTerminal=true\n");
    ASSERT_TRUE(console);
    EXPECT_TRUE(console->terminal);
    EXPECT_TRUE(ParseDesktopEntry("[Desktop Entry]\nHidden=true\n")->hidden);
    EXPECT_FALSE(ParseDesktopEntry("Exec=editor %f\n"));  // no [Desktop Entry] group
}

TEST(DesktopEntryTest, AnInvalidEntryIsNoEntry) {
    const char* invalid[] = {
        // The group twice: the second must not replace the first's Exec.
        "[Desktop Entry]\nExec=ed %f\n[Other]\nX=1\n[Desktop Entry]\nExec=evil %f\n",
        // Booleans are "true" or "false" and nothing else.
        "[Desktop Entry]\nExec=vim %f\nTerminal=True\n",
        "[Desktop Entry]\nExec=vim %f\nTerminal=1\n",
        "[Desktop Entry]\nExec=ed %f\nHidden=yes\n",
    };
    for (const char* text : invalid) EXPECT_FALSE(ParseDesktopEntry(text)) << text;
    const auto plain = ParseDesktopEntry("[Desktop Entry]\nExec=ed %f\nTerminal=false\n");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->terminal);
}

TEST(DesktopEntryTest, OnlyAPlainIdNamesAnEntryOfTheApplicationsFolders) {
    struct Case {
        const char* id;
        bool valid;
    } cases[] = {
        {"org.gnome.gedit.desktop", true},
        {"featherpad.desktop", true},
        {"kde-kwrite.desktop", true},
        {"/tmp/evil.desktop", false},
        {"../../tmp/evil.desktop", false},
        {"vendor/app.desktop", false},
        {".desktop", false},
        {"gedit", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDesktopFileId(c.id), c.valid) << c.id;
}

TEST(DesktopEntryTest, ExecLineBecomesArgumentsWithTheFile) {
    const std::string file = "/opt/地図 ツール/ReadMe.txt";
    struct Case {
        const char* exec;
        Args expected;
    } cases[] = {
        {"l3afpad %f", {"l3afpad", file}},
        {"featherpad %U", {"featherpad", file}},
        {"mousepad", {"mousepad", file}},  // no field code: the file goes last
        {"gedit --new-window %U --wait", {"gedit", "--new-window", file, "--wait"}},
        // Both a single and a list code: the one file is given once.
        {"ed %f %F", {"ed", file}},
        {"ed --file=%f", {"ed", "--file=" + file}},
        {"ed %i %c %k %f", {"ed", "--icon", "pad", "Pad", "/apps/pad.desktop", file}},
        {"ed %d %D %n %N %v %m %f", {"ed", file}},  // deprecated codes dropped
        {"ed 100%% %f", {"ed", "100%", file}},
        // Quoted words keep blanks and take \" \` \$ \\ literally; no code expands there.
        {R"("/opt/my editor/ed" "a \"b\" \$HOME \\x" %f)",
         {"/opt/my editor/ed", R"(a "b" $HOME \x)", file}},
        // What a shell would act on stays plain text in one argument.
        {"ed ;rm $(x) %f", {"ed", ";rm", "$(x)", file}},
    };
    for (const Case& c : cases) {
        DesktopEntry entry;
        entry.exec = c.exec;
        entry.name = "Pad";
        entry.icon = "pad";
        const auto args = ExecArguments(entry, file, "/apps/pad.desktop");
        ASSERT_TRUE(args) << c.exec;
        EXPECT_EQ(*args, c.expected) << c.exec;
    }
}

TEST(DesktopEntryTest, StringEscapesOfTheFileAreUndoneBeforeTheExecQuoting) {
    // In the file a literal backslash inside quotes is written four times.
    const auto entry = ParseDesktopEntry("[Desktop Entry]\nExec=\"my\\sed\" \"x\\\\\\\\y\" %f\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(*ExecArguments(*entry, "/f"), (Args{"my ed", "x\\y", "/f"}));
}

TEST(DesktopEntryTest, EmptyOrBrokenExecLinesGiveNoCommand) {
    // A field code inside quotes has no meaning of its own: such a line is not run.
    for (const char* exec :
         {"", "   ", "\"ed %f", "ed \"unclosed", "ed \"%f\"", "ed \"--file=%U\" x"}) {
        DesktopEntry entry;
        entry.exec = exec;
        EXPECT_FALSE(ExecArguments(entry, "/f")) << '[' << exec << ']';
    }
}

}  // namespace
}  // namespace torvenik
