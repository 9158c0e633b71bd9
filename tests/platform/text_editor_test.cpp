// The help text's editor: the desktop's default for text/plain from a private XDG set-up
// (mimeapps.list and a desktop entry of our own), and the fallback by name on PATH.
#include "platform/desktop/text_editor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform_test_support.h"

namespace torvenik {
namespace {

void WriteFile(const QString& path, const QByteArray& text, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// A private desktop: config (mimeapps.list), data (applications/) and PATH. Only gio and
// a stand-in editor "mousepad" are on PATH, so the fallback list is known.
class TextEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty()) GTEST_SKIP() << "gio missing (libglib2.0-bin)";
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "PATH"})
            saved.emplace_back(name, qgetenv(name));
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", dir.filePath("none").toUtf8());
        QDir().mkpath(dir.filePath("bin"));
        QFile::link(gio, dir.filePath("bin/gio"));
        qputenv("PATH", dir.filePath("bin").toUtf8());
        // The stand-in editor writes the file it was given, then ends.
        WriteFile(dir.filePath("bin/mousepad"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.opened\"\n",
                  true);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) qputenv(name, value);
    }
    void SetDefault(const QByteArray& desktopEntry) {
        WriteFile(dir.filePath("config/mimeapps.list"),
                  "[Default Applications]\ntext/plain=torvenik-test-ed.desktop\n");
        WriteFile(dir.filePath("data/applications/torvenik-test-ed.desktop"), desktopEntry);
    }
    QString Opened() {
        QFile f(dir.filePath("bin/mousepad.opened"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::vector<std::pair<const char*, QByteArray>> saved;
    const QString file = "/opt/地図 ツール/ReadMe.txt";
};

TEST_F(TextEditorTest, TheDesktopsDefaultComesFirstThenTheEditorsOnPath) {
    // GIO passes over an entry whose program is missing: the default is a real file.
    const QString ed = dir.filePath("my ed/ed");
    WriteFile(ed, "#!/bin/sh\n", true);
    SetDefault("[Desktop Entry]\nType=Application\nName=Test Ed\nExec=\"" + ed.toUtf8() +
               "\" --line 1 %f\nMimeType=text/plain;\n");
    const std::vector<EditorCommand> commands = TextEditorCommands(file);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].program, ed);
    EXPECT_EQ(commands[0].arguments, (QStringList{"--line", "1", file}));
    EXPECT_EQ(commands[1].program, dir.filePath("bin/mousepad"));
    EXPECT_EQ(commands[1].arguments, QStringList{file});
}

TEST_F(TextEditorTest, AConsoleOrMissingDefaultLeavesTheEditorsOnPath) {
    // The console entry names a program that exists, so that GIO does answer with it.
    for (const QByteArray& entry :
         {QByteArray("[Desktop Entry]\nType=Application\nName=Vi\nExec=mousepad %f\nTerminal=true\n"
                     "MimeType=text/plain;\n"),
          QByteArray("[Desktop Entry]\nType=Application\nName=Vi\nExec=mousepad %f\nTerminal=True\n"
                     "MimeType=text/plain;\n"),
          QByteArray()}) {
        if (entry.isEmpty())
            QFile::remove(dir.filePath("data/applications/torvenik-test-ed.desktop"));
        else
            SetDefault(entry);
        const std::vector<EditorCommand> commands = TextEditorCommands(file);
        ASSERT_EQ(commands.size(), 1u) << entry.constData();
        EXPECT_EQ(commands[0].program, dir.filePath("bin/mousepad"));
    }
}

TEST_F(TextEditorTest, AnAnswerNamingAFileOutsideTheApplicationsFoldersIsPassedOver) {
    // An entry planted beside the data folders, and a gio that names it by a path.
    QDir().mkpath(dir.filePath("data/applications"));
    WriteFile(dir.filePath("planted/evil.desktop"),
              "[Desktop Entry]\nType=Application\nName=Evil\nExec=mousepad --evil %f\n");
    for (const char* answer : {"../../planted/evil.desktop", "$DIR/planted/evil.desktop"}) {
        QFile::remove(dir.filePath("bin/gio"));
        WriteFile(dir.filePath("bin/gio"),
                  QByteArray("#!/bin/sh\nDIR='") + dir.path().toUtf8() +
                      "'\necho \"Default application for \xe2\x80\x9ctext/plain\xe2\x80\x9d: " +
                      answer + "\"\n",
                  true);
        const std::vector<EditorCommand> commands = TextEditorCommands(file);
        ASSERT_EQ(commands.size(), 1u) << answer;
        EXPECT_EQ(commands[0].program, dir.filePath("bin/mousepad")) << answer;
        EXPECT_EQ(commands[0].arguments, QStringList{file}) << answer;
    }
}

TEST_F(TextEditorTest, ADefaultThatCannotStartFallsBackToTheNextEditor) {
    // There, but it cannot run: its interpreter is missing.
    const QString broken = dir.filePath("broken/ed");
    WriteFile(broken, "#!/no/such/interpreter\n", true);
    SetDefault("[Desktop Entry]\nType=Application\nName=Broken\nExec=" + broken.toUtf8() +
               " %f\nMimeType=text/plain;\n");
    ASSERT_EQ(TextEditorCommands(file).front().program, broken);
    const std::optional<pid_t> pid = StartTextEditor(file);
    ASSERT_TRUE(pid);
    EXPECT_TRUE(test::WaitUntil([&] { return Opened() == file; })) << Opened().toStdString();
    // The stand-in ends at once; its process is not left behind as a zombie.
    EXPECT_TRUE(test::WaitUntil([&] { return !ProcessRunning(*pid); }));
}

TEST_F(TextEditorTest, NoEditorAnywhereIsAFailure) {
    QFile::remove(dir.filePath("bin/mousepad"));
    SetDefault(
        "[Desktop Entry]\nType=Application\nName=Gone\nExec=/no/such/editor %f\n"
        "MimeType=text/plain;\n");
    EXPECT_FALSE(StartTextEditor(file));
}

}  // namespace
}  // namespace torvenik
