// The custom button's caption rule and where constants files are looked for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "main_window/constants_caption.h"
#include "platform/constants_file_locator.h"

namespace {

using quorvane::customConstantCaption;
using quorvane::locateConstantsFile;

struct CaptionCase {
    QString path;
    std::optional<QString> caption;
};

TEST(CustomConstantCaption, NameAfterTheLastSeparatorWithoutItsLastFourCharacters) {
    const CaptionCase cases[] = {
        {"/x/Acid.con", "Acid"},
        {"/home/user/lists/Metric.con", "Metric"},
        {"C:\\Data\\Metric.con", "Metric"},
        {"/mixed\\folder/Acid.con", "Acid"},
        {"/odd/folder\\Base.con", "Base"},
        {"Table.text", "Table."},
        {"/x/Table.text", "Table."},
        {"ab.c", ""},
        {"/x/ab.c", ""},
        {"/x/.con", ""},
        {"a.c", std::nullopt},
        {"/x/a.c", std::nullopt},
        {"/long/folder/name/", std::nullopt},
        {"", std::nullopt},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(customConstantCaption(c.path), c.caption);
    }
}

class Folders : public ::testing::Test {
  protected:
    Folders() : previous_(QDir::currentPath()) { QDir::setCurrent(working.path()); }
    ~Folders() override { QDir::setCurrent(previous_); }

    static QString put(const QTemporaryDir& folder, const QString& name) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(file).absoluteFilePath();
    }

    QTemporaryDir working, built, installed;

  private:
    QString previous_;
};

TEST_F(Folders, WorkingFolderComesFirst) {
    put(working, "units.con");
    put(built, "units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path(), installed.path()}), "units.con");
}

TEST_F(Folders, ThenTheBuildTreeThenTheInstalledFolder) {
    const QString inBuildTree = put(built, "units.con");
    const QString installedUnits = put(installed, "units.con");
    const QString installedPrefix = put(installed, "Prefix.con");
    const QStringList folders = {built.path(), installed.path()};
    EXPECT_EQ(locateConstantsFile("units.con", folders), inBuildTree);
    EXPECT_EQ(locateConstantsFile("Prefix.con", folders), installedPrefix);
    EXPECT_EQ(locateConstantsFile("units.con", {installed.path()}), installedUnits);
}

TEST_F(Folders, NamesWithAFolderOrFoundNowhereStayAsGiven) {
    put(built, "units.con");
    const QStringList folders = {built.path()};
    EXPECT_EQ(locateConstantsFile("physical.con", folders), "physical.con");
    EXPECT_EQ(locateConstantsFile("/nowhere/units.con", folders), "/nowhere/units.con");
    EXPECT_EQ(locateConstantsFile("sub/units.con", folders), "sub/units.con");
    EXPECT_EQ(locateConstantsFile("", folders), "");
}

TEST_F(Folders, AFolderOfTheSameNameIsNoFile) {
    ASSERT_TRUE(QDir(working.path()).mkdir("units.con"));
    const QString inBuildTree = put(built, "units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path()}), inBuildTree);
}

}  // namespace
