// "&Print..." through the real QPrinter into PDF files, read back with pdftotext.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <string>
#include <vector>

#include "files/temporary_folder.h"
#include "main_window/history_file_commands.h"
#include "platform/history_printer.h"
#include "scripted_dialogs.h"

namespace {

using quorvane::copyOutputFileName;
using quorvane::HistoryFileCommands;
using quorvane::HistoryPair;

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The printed text, one printed row per line, empty rows dropped.
QStringList pdfLines(const std::filesystem::path& pdf) {
    const QString text = run("pdftotext", {"-layout", qPath(pdf), "-"});
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression("[\n\f]"))) {
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    }
    return lines;
}

int pdfPages(const std::filesystem::path& pdf) {
    const QString info = run("pdfinfo", {qPath(pdf)});
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

const std::vector<HistoryPair> kHistory = {{u"H2O", u"18.01528"},
                                           {u"2+3", u"5"},
                                           {u"Xo", u"Xo isn't chemical symbol!"},
                                           {u"5\u00A3", u"5"}};
const QStringList kPrintedHistory = {"H2O = 18.01528", "2+3 = 5", "Xo = Xo isn't chemical symbol!",
                                     "5\u00A3 = 5"};

class Print : public ::testing::Test {
  protected:
    // The user picks printing to a PDF file with `copies` copies.
    void answerPrintToFile(const std::filesystem::path& file, int copies) {
        dialogs.printerAnswer = [file, copies](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(qPath(file));
            printer.setCopyCount(copies);
        };
    }

    QWidget window;
    ScriptedDialogs dialogs;
    HistoryFileCommands commands{window, dialogs};
    TemporaryFolder folder;
};

TEST_F(Print, OneCopyPrintsEveryPairOnALineOfItsOwn) {
    answerPrintToFile(folder.path("history.pdf"), 1);
    commands.print(kHistory);
    EXPECT_EQ(dialogs.printerRequests, 1);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(pdfLines(folder.path("history.pdf")), kPrintedHistory);
    EXPECT_EQ(pdfPages(folder.path("history.pdf")), 1);
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST_F(Print, TwoCopiesAreTwoDocumentsEachWithTheWholeHistory) {
    answerPrintToFile(folder.path("history.pdf"), 2);
    commands.print(kHistory);
    EXPECT_TRUE(dialogs.errors.empty());
    for (const char* copy : {"history-1.pdf", "history-2.pdf"}) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(pdfLines(folder.path(copy)), kPrintedHistory);
        EXPECT_EQ(pdfPages(folder.path(copy)), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path("history.pdf")));
    EXPECT_EQ(folder.entryCount(), 2u);
}

TEST_F(Print, TheChosenPrinterAndCopyCountStayForTheNextPrint) {
    answerPrintToFile(folder.path("history.pdf"), 3);
    commands.print(kHistory);
    QString fileSeen;
    int copiesSeen = 0;
    dialogs.printerAnswer = [&](QPrinter& printer) {
        fileSeen = printer.outputFileName();
        copiesSeen = printer.copyCount();
    };
    commands.print(kHistory);
    EXPECT_EQ(fileSeen, qPath(folder.path("history.pdf")));
    EXPECT_EQ(copiesSeen, 3);
}

TEST_F(Print, PagesBreakWhereThePageIsFull) {
    std::vector<HistoryPair> history;
    QStringList printed;
    for (int i = 1; i <= 150; ++i) {
        const std::u16string entry = u"C" + QString::number(i).toStdU16String() + u"H4";
        history.push_back({entry, u"r" + QString::number(i).toStdU16String()});
        printed << QString("C%1H4 = r%1").arg(i);
    }
    answerPrintToFile(folder.path("long.pdf"), 1);
    commands.print(history);
    EXPECT_EQ(pdfLines(folder.path("long.pdf")), printed);
    EXPECT_GE(pdfPages(folder.path("long.pdf")), 2);
}

TEST_F(Print, APairWiderThanThePageWrapsWithoutLosingText) {
    const QString formula = QString("CH2").repeated(150);
    answerPrintToFile(folder.path("wide.pdf"), 1);
    commands.print({{formula.toStdU16String(), u"2104.05"}, {u"H2O", u"18.01528"}});
    const QStringList lines = pdfLines(folder.path("wide.pdf"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.join("").remove(' '), formula + "=2104.05H2O=18.01528");
    EXPECT_EQ(lines.last(), "H2O = 18.01528");
}

TEST_F(Print, EmptyHistoryPrintsOneEmptyDocumentPerCopy) {
    answerPrintToFile(folder.path("empty.pdf"), 2);
    commands.print({});
    EXPECT_TRUE(dialogs.errors.empty());
    for (const char* copy : {"empty-1.pdf", "empty-2.pdf"}) {
        EXPECT_EQ(pdfLines(folder.path(copy)), QStringList());
    }
}

TEST_F(Print, CancelledDialogPrintsNothing) {
    commands.print(kHistory);
    EXPECT_EQ(dialogs.printerRequests, 1);
    EXPECT_EQ(folder.entryCount(), 0u);
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(Print, FailedJobIsReportedNamingThePrinterAndTheReason) {
    const auto file = folder.path("missing") / "history.pdf";
    answerPrintToFile(file, 1);
    commands.print(kHistory);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].title, "Print");
    const QString text = dialogs.errors[0].text;
    EXPECT_TRUE(text.contains("\"" + QDir::toNativeSeparators(qPath(file)) + "\""))
        << text.toStdString();
    EXPECT_TRUE(text.contains("No such file or directory")) << text.toStdString();
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST_F(Print, AFailedCopyStopsTheCopiesAfterIt) {
    // The second copy's file name is taken by a folder.
    std::filesystem::create_directory(folder.path("history-2.pdf"));
    answerPrintToFile(folder.path("history.pdf"), 3);
    commands.print(kHistory);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].text.contains(qPath(folder.path("history-2.pdf"))));
    EXPECT_EQ(pdfLines(folder.path("history-1.pdf")), kPrintedHistory);
    EXPECT_FALSE(std::filesystem::exists(folder.path("history-3.pdf")));
}

TEST(CopyOutputFileName, EachCopyOfSeveralGetsItsNumber) {
    struct Case {
        QString file;
        int copy, copies;
        QString expected;
    };
    const Case cases[] = {
        {"/tmp/history.pdf", 1, 1, "/tmp/history.pdf"},
        {"/tmp/history.pdf", 1, 2, "/tmp/history-1.pdf"},
        {"/tmp/history.pdf", 2, 2, "/tmp/history-2.pdf"},
        {"/tmp/my.history.pdf", 3, 12, "/tmp/my.history-3.pdf"},
        {"/tmp/history", 2, 2, "/tmp/history-2"},
        {"history.pdf", 2, 2, "history-2.pdf"},
        {"/a.b/history", 1, 2, "/a.b/history-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(copyOutputFileName(c.file, c.copy, c.copies), c.expected);
    }
}

}  // namespace
