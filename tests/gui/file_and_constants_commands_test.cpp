// The File menu's task file and history commands and the View menu's constants
// lists, used through the main window as a user would.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "compact_window/short_qv.h"

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class FileAndConstantsCommands : public MainWindowTest {
  public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The supplied constants files are looked for in the working folder first.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        MainWindowTest::SetUp();
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // Returns the full path for a dialog to choose. The file is closed as the function ends, so
    // the bytes are on disk when the caller gets the path. EXPECT is used because a fatal
    // assertion cannot stand in a function that returns a value.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Opened without text translation, so comparisons see the line ends exactly as saved.
    QByteArray read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Modal commands open their dialog from a queued call.
    void trigger(const char* name) {
        item(QString::fromLatin1(name)).trigger();
        QCoreApplication::processEvents();
        waitForTaskFile();
    }

    QTemporaryDir folder;
    QString previousFolder;
};

TEST_F(FileAndConstantsCommands, TaskFileLinesGoIntoTheHistoryAndSaveAsWritesThemBack) {
    calculate(QStringLiteral("1+1"));
    dialogs.fileToChoose =
        write(QStringLiteral("task.tsk"), "h2o\r\n2*(1+(3+4))\nNaCl = 58.44\n\nXo");
    trigger("mnuOpen");
    EXPECT_EQ(historyEntries(), (QStringList{"1+1", "H2O", "2*(1+(3+4))", "NaCl", "", "Xo"}));
    // The value after the equals sign is dropped and the formula calculated again: 58.44 in the
    // file becomes 58.44247. The empty line keeps its place with an empty result, and an entry in
    // error stores its message as the result.
    EXPECT_EQ(historyResults(),
              (QStringList{"2", "18.01528", "16", "58.44247", "", "Xo isn't chemical symbol!"}));
    EXPECT_EQ(entry().text(), QStringLiteral("Xo"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(
        dialogs.asked[0].filters,
        QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Task Files (*.tsk)|*.tsk"));
    // Filters are counted from one, so 3 is the task file pair at the end of the string.
    EXPECT_EQ(dialogs.asked[0].selectedFilter, 3);

    const QString saved = folder.filePath(QStringLiteral("history.txt"));
    dialogs.fileToChoose = saved;
    trigger("mnuSave");
    // A line is the entry, " = " and the result, ended by CR and LF whatever the task file used.
    // The empty entry therefore becomes a bare " = ".
    EXPECT_EQ(read(saved),
              QByteArray("1+1 = 2\r\nH2O = 18.01528\r\n2*(1+(3+4)) = 16\r\n"
                         "NaCl = 58.44247\r\n = \r\nXo = Xo isn't chemical symbol!\r\n"));
    EXPECT_EQ(dialogs.asked.back().selectedFilter, 2);

    // The saved history, opened as a task file, recalculates the same entries.
    item(QStringLiteral("mnuClear")).trigger();
    dialogs.fileToChoose = saved;
    trigger("mnuOpen");
    // The round trip works because reading drops the part from the equals sign on: "1+1 = 2" gives
    // "1+1" again, and " = " gives the empty entry.
    EXPECT_EQ(historyEntries(), (QStringList{"1+1", "H2O", "2*(1+(3+4))", "NaCl", "", "Xo"}));
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(FileAndConstantsCommands, CommentLinesOfATaskFileAreSkipped) {
    dialogs.fileToChoose = write(QStringLiteral("task.tsk"),
                                 "# practical 3, 2024-05-02\r\nh2o\r\n   # the salt:\r\nNaCl\r\n#");
    trigger("mnuOpen");
    // A comment counts as one even after leading blanks or as a lone # at the end. Unlike an empty
    // line it leaves no history entry, and the entry field keeps the last line that was
    // calculated.
    EXPECT_EQ(historyEntries(), (QStringList{"H2O", "NaCl"}));
    EXPECT_EQ(historyResults(), (QStringList{"18.01528", "58.44247"}));
    EXPECT_EQ(entry().text(), QStringLiteral("NaCl"));
    EXPECT_TRUE(dialogs.errors.empty());
}

// The main window records the result as its number format shows it; the
// compact window records the engine's text unformatted, and Save As keeps both.
TEST_F(FileAndConstantsCommands, SaveAsKeepsCompactResultsUnformatted) {
    press(Qt::Key_F, Qt::ControlModifier);  // View > Number Format
    click(child<QRadioButton>(QStringLiteral("optNumber_0")));
    calculate(QStringLiteral("98.07848"));
    // Confirms that the format really shortens the number. Otherwise both windows would save the
    // same text and the test would prove nothing.
    ASSERT_EQ(result().text(), QStringLiteral("98.08"));

    press(Qt::Key_F12);
    ShortQV* compact = shownCompactWindow();
    ASSERT_NE(compact, nullptr);
    // Return recalculates the entry carried over from the main window, which adds the second
    // history line.
    QTest::keyClick(compact->entry(), Qt::Key_Return);
    compact->close();
    // The main window comes back after the compact one closes, and the Save As command below
    // belongs to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));

    const QString saved = folder.filePath(QStringLiteral("history.txt"));
    dialogs.fileToChoose = saved;
    trigger("mnuSave");
    // The same entry stands twice, rounded from the main window and in full from the compact one.
    EXPECT_EQ(read(saved), QByteArray("98.07848 = 98.08\r\n98.07848 = 98.07848\r\n"));
}

TEST_F(FileAndConstantsCommands, CancelledDialogsChangeNothing) {
    calculate(QStringLiteral("2+2"));
    // No file has been set for the dialogs to choose, which they treat as the user cancelling.
    trigger("mnuOpen");
    trigger("mnuSave");
    EXPECT_EQ(historyEntries(), QStringList{"2+2"});
    EXPECT_EQ(result().text(), QStringLiteral("4"));
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(FileAndConstantsCommands, SaveAsIntoAMissingFolderIsReported) {
    calculate(QStringLiteral("2+2"));
    // Writing a file does not create the folders on its path, so the save must fail here.
    dialogs.fileToChoose = folder.filePath(QStringLiteral("no such folder/history.txt"));
    trigger("mnuSave");
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].text.contains(QStringLiteral("history.txt")));
}

TEST_F(FileAndConstantsCommands, OpenOnAFolderIsReportedAndKeepsTheHistory) {
    calculate(QStringLiteral("2+2"));
    // A folder with a task file's extension passes as a choice but cannot be read as a file.
    QDir(folder.path()).mkdir(QStringLiteral("tasks.tsk"));
    dialogs.fileToChoose = folder.filePath(QStringLiteral("tasks.tsk"));
    trigger("mnuOpen");
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, QStringLiteral("Open"));
    EXPECT_TRUE(dialogs.errors[0].text.contains(QStringLiteral("tasks.tsk")));
    // The system's own wording for the failure is passed on to the user.
    EXPECT_TRUE(dialogs.errors[0].text.contains(QStringLiteral("Is a directory")));
    EXPECT_EQ(historyEntries(), QStringList{"2+2"});
    EXPECT_EQ(result().text(), QStringLiteral("4"));
}

TEST_F(FileAndConstantsCommands, ConstantsListWidensTheWindowAndInsertsTheValueLine) {
    // Found because the working folder is searched first. Descriptions and values alternate, so
    // rows 0 and 2 are descriptions and rows 1 and 3 their values.
    write(QStringLiteral("units.con"), "1 inch in m\r\n0.0254\r\n1 atm in Pa\r\n101325\r\n");
    const int narrow = outerWidth();
    entry().setFocus();
    type(QStringLiteral("1+"));
    press(Qt::Key_U, Qt::ControlModifier);  // View > SI Units
    EXPECT_GT(outerWidth(), narrow);
    EXPECT_TRUE(item(QStringLiteral("mnuConstants_0")).isChecked());
    auto& list = child<QListWidget>(QStringLiteral("lstConstants"));
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("1 atm in Pa"));

    // A double click on a description inserts the value line after it.
    const QRect line = list.visualItemRect(list.item(2));
    // The rectangle is in the viewport's coordinates, so the events go to the viewport and not to
    // the list itself. A plain click comes first, as it does with a real double click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line.center());
    // The value goes in after the "1+" already typed instead of replacing it, and the focus
    // returns to the entry so that Return can calculate at once.
    EXPECT_EQ(entry().text(), QStringLiteral("1+101325"));
    EXPECT_EQ(QApplication::focusWidget(), &entry());
    press(Qt::Key_Return);
    EXPECT_EQ(result().text(), QStringLiteral("101326"));

    // The same item again hides the panel.
    press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(outerWidth(), narrow);
    EXPECT_FALSE(item(QStringLiteral("mnuConstants_0")).isChecked());
}

}  // namespace
}  // namespace quorvane::testing
