#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "opened_files.h"
#include "platform/locale_separators.h"
#include "platform/qt_dialogs.h"

namespace quorvane::testing {
namespace {

struct LocaleCase {
    const char* locale;
    char16_t decimal;
    char16_t grouping;
    const char16_t* minus;
};

TEST(LocaleSeparators, FollowTheLocaleButKeepResultsReadable) {
    const LocaleCase cases[] = {
        {"en_US", u'.', u',', u"-"},
        {"de_DE", u',', u'.', u"-"},
        {"fr_FR", u',', u'\u202F', u"-"},  // a narrow no-break space groups
        {"de_CH", u'.', u'\u2019', u"-"},
        {"sv_SE", u',', u'\u00A0', u"-"},  // its typographic minus becomes "-"
        {"C", u'.', u',', u"-"},
    };
    for (const LocaleCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        const char16_t decimal = decimalSeparator(locale);
        EXPECT_EQ(decimal, c.decimal) << c.locale;
        const Separators separators = resultSeparators(locale, decimal);
        EXPECT_EQ(separators.decimal, c.decimal) << c.locale;
        EXPECT_EQ(separators.grouping, c.grouping) << c.locale;
        EXPECT_EQ(separators.minus, std::u16string(c.minus)) << c.locale;
    }
}

TEST(FileDialogFilters, BecomeNameFiltersWithTheirPatterns) {
    EXPECT_EQ(nameFilters(QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt")),
              (QStringList{"All Files (*)", "Text Files (*.txt)"}));
    EXPECT_EQ(nameFilters(QStringLiteral("Task Files|*.tsk;*.txt")),
              (QStringList{"Task Files (*.tsk *.txt)"}));
    EXPECT_EQ(nameFilters(QStringLiteral("Lonely description")), QStringList{});
}

// Answers the next modal dialog of type `Dialog` once it is up; a dialog that
// refuses the answer is cancelled, so that the test ends either way.
template <typename Dialog>
void answerNextDialog(std::function<void(Dialog&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
        // A dialog still up (or a message box it opened) is cancelled.
        auto* cleanup = new QTimer(dialog);
        QObject::connect(cleanup, &QTimer::timeout, [dialog] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QMetaObject::invokeMethod(modal, "reject");
            } else if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        cleanup->start(200);
    });
    poll->start(20);
}

TEST(FileDialogs, OpenTakesANameThatDoesNotExistAndStartsAtTheGivenFilter) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.tsk"));
    QtDialogs dialogs;
    QString filterAtStart;
    answerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        filterAtStart = dialog.selectedNameFilter();
        dialog.selectFile(missing);
        QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);  // its Open button
    });
    const auto chosen = dialogs.openFileName(
        nullptr,
        QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Task Files (*.tsk)|*.tsk"), 3);
    EXPECT_EQ(filterAtStart, QStringLiteral("Task Files (*.tsk)"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, missing);
}

TEST(FileDialogs, CancelIsNoAnswer) {
    QtDialogs dialogs;
    answerNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(dialogs.saveFileName(nullptr, QStringLiteral("All Files (*.*)|*.*"), 1));
}

// Qt's own dialog guesses a file's type from its first bytes when its name does
// not tell, on the window's thread: a file whose read waits (/proc/kmsg, read
// as root) froze the dialog. Listing folders, completing a typed path and
// drawing icons and types must open no file: here a folder with files whose
// names tell nothing (one empty, as the files of /proc look), a FIFO, and a
// folder of /proc. The test never lists /proc itself, so that a dialog that
// does read files cannot take /proc/kmsg's lines.
TEST(FileDialogs, ListAndCompleteFoldersWithoutOpeningAFile) {
    QTemporaryDir temporary;
    const QString folder = QFileInfo(temporary.path()).canonicalFilePath();
    for (const char* name : {"notes", "data.zzz", "task.tsk", "empty", "sub/inner"}) {
        QDir(folder).mkpath(QFileInfo(folder + "/" + name).path());
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (QByteArray(name) != "empty") file.write("%PDF-1.4\nH2O\r\n");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600), 0);
    const QString procFolder = QStringLiteral("/proc/sys/kernel");
    OpenedFiles opened(
        {folder.toStdString(), folder.toStdString() + "/sub", procFolder.toStdString()});

    QtDialogs dialogs;
    int listed = 0;
    int procListed = 0;
    answerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(model, nullptr);
        ASSERT_NE(field, nullptr);
        dialog.setViewMode(QFileDialog::Detail);  // with its Type column
        dialog.setDirectory(folder);
        // The FIFO is a system file, which the dialog does not list.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) == 5; }));
        listed = model->rowCount(model->index(folder));
        // As typed, so that the completer lists the folder on the way.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("sub/in"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return model->rowCount(model->index(folder + QStringLiteral("/sub"))) == 1; }));
        dialog.setDirectory(procFolder);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return model->rowCount(model->index(procFolder)) > 10; }));
        procListed = model->rowCount(model->index(procFolder));
        // The icons and types of what is shown.
        for (const QString& parent : {folder, procFolder}) {
            const QModelIndex root = model->index(parent);
            for (int row = 0; row < model->rowCount(root); ++row) {
                model->data(model->index(row, 0, root), Qt::DecorationRole);
                model->data(model->index(row, 2, root), Qt::DisplayRole);
            }
        }
        QTest::qWait(100);
        dialog.reject();
    });
    // The answer's asserts end only the answer.
    ASSERT_NO_FATAL_FAILURE(
        dialogs.openFileName(nullptr, QStringLiteral("All Files (*.*)|*.*"), 1));
    EXPECT_EQ(listed, 5);
    EXPECT_GT(procListed, 10);
    const std::vector<std::string> paths = opened.paths();
    EXPECT_TRUE(paths.empty()) << paths.size() << " files opened, the first "
                               << (paths.empty() ? "" : paths.front());
}

// The question of Save As comes from the caller, once: the dialog itself hands
// back an existing file without asking, and the name as typed, without an extension.
TEST(FileDialogs, SaveTakesAnExistingFileWithoutAskingAndAddsNoExtension) {
    QTemporaryDir folder;
    QFile existing(folder.filePath(QStringLiteral("history.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString filters = QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt");
    for (const QString& name : {QStringLiteral("history.txt"), QStringLiteral("history")}) {
        QtDialogs dialogs;
        bool questionSeen = false;
        answerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setDirectory(folder.path());
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            field->setText(name);
            QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);  // its Save button
            QTimer::singleShot(150, [&] {
                questionSeen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            });
        });
        std::optional<QString> chosen;
        // The answer's asserts end only the answer.
        ASSERT_NO_FATAL_FAILURE(chosen = dialogs.saveFileName(nullptr, filters, 2))
            << name.toStdString();
        ASSERT_TRUE(chosen.has_value()) << name.toStdString();
        EXPECT_EQ(*chosen, folder.filePath(name));
        EXPECT_FALSE(questionSeen) << name.toStdString();
    }
}

struct QuestionCase {
    const char* name;
    QMessageBox::StandardButton clicked;  // NoButton: Enter is pressed
    bool answer;
};

class ReplaceQuestion : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(ReplaceQuestion, IsAWarningWithYesAndNoWhereNoIsTheDefault) {
    QtDialogs dialogs;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    answerNextDialog<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        for (QAbstractButton* button : box.buttons()) buttons << box.standardButton(button);
        defaultButton = box.standardButton(box.defaultButton());
        escapeButton = box.standardButton(box.escapeButton());
        if (GetParam().clicked == QMessageBox::NoButton) {
            QTest::keyClick(&box, Qt::Key_Return);
        } else {
            box.button(GetParam().clicked)->click();
        }
    });
    const bool answer =
        dialogs.askYesNo(nullptr, QStringLiteral("Save As"),
                         QStringLiteral("history.txt already exists.\nDo you want to replace it?"));
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_EQ(title, QStringLiteral("Save As"));
    EXPECT_EQ(text, QStringLiteral("history.txt already exists.\nDo you want to replace it?"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    EXPECT_EQ(defaultButton, QMessageBox::No);
    EXPECT_EQ(escapeButton, QMessageBox::No);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestion,
                         ::testing::Values(QuestionCase{"Yes", QMessageBox::Yes, true},
                                           QuestionCase{"No", QMessageBox::No, false},
                                           QuestionCase{"Enter", QMessageBox::NoButton, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintDialog, OffersNoPageRangeBecauseEveryCopyIsTheWholeHistory) {
    QtDialogs dialogs;
    QPrinter printer;
    bool pageRange = true;
    bool selection = true;
    answerNextDialog<QPrintDialog>([&](QPrintDialog& dialog) {
        pageRange = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
        selection = dialog.testOption(QAbstractPrintDialog::PrintSelection);
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.choosePrinter(nullptr, printer));
    EXPECT_FALSE(pageRange);
    EXPECT_FALSE(selection);
}

}  // namespace
}  // namespace quorvane::testing
