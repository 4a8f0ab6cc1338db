// The custom button's caption rule and where constants files are looked for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "main_window/constants_caption.h"
#include "main_window/constants_folders.h"
#include "platform/constants_file_locator.h"

namespace {

using quorvane::constantsDataFolders;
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

// Sets an environment variable for as long as it lives.
class Setting {
  public:
    Setting(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name_, value.toLocal8Bit());
    }
    ~Setting() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A working folder, a build tree and an installed program, and the desktop's
// data folders (~/.local/share and XDG_DATA_DIRS) of temporary folders only.
class Folders : public ::testing::Test {
  protected:
    Folders()
        : previous_(QDir::currentPath()),
          dataHome_("XDG_DATA_HOME", dataHome.path()),
          dataDirs_("XDG_DATA_DIRS", firstShared.path() + ":" + secondShared.path()) {
        QDir::setCurrent(working.path());
    }
    ~Folders() override { QDir::setCurrent(previous_); }

    static QString put(const QTemporaryDir& folder, const QString& name) {
        QFileInfo(folder.filePath(name)).dir().mkpath(QStringLiteral("."));
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(file).absoluteFilePath();
    }

    QTemporaryDir working, built, installed, dataHome, firstShared, secondShared;

  private:
    QString previous_;
    Setting dataHome_;
    Setting dataDirs_;
};

TEST_F(Folders, WorkingFolderComesFirst) {
    put(working, "units.con");
    put(built, "units.con");
    put(firstShared, "quorvane/units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path(), installed.path()}), "units.con");
}

TEST_F(Folders, ThenTheBuildTreeThenTheInstalledFolder) {
    const QString inBuildTree = put(built, "units.con");
    const QString installedUnits = put(installed, "units.con");
    const QString installedPrefix = put(installed, "Prefix.con");
    put(firstShared, "quorvane/units.con");
    const QStringList folders = {built.path(), installed.path()};
    EXPECT_EQ(locateConstantsFile("units.con", folders), inBuildTree);
    EXPECT_EQ(locateConstantsFile("Prefix.con", folders), installedPrefix);
    EXPECT_EQ(locateConstantsFile("units.con", {installed.path()}), installedUnits);
}

// The program's own folders, told from the folder the program lies in.
TEST_F(Folders, TheProgramsOwnDataBesideItInABuildTreeAndWhenInstalled) {
    const QString inBuildTree = put(built, "data/units.con");
    QDir(built.path()).mkdir("app");
    EXPECT_EQ(locateConstantsFile("units.con", constantsDataFolders(built.filePath("app"))),
              inBuildTree);

    const QString inPrefix = put(installed, "opt/share/quorvane/Prefix.con");
    QDir(installed.path()).mkpath("opt/bin");
    EXPECT_EQ(
        locateConstantsFile("Prefix.con", constantsDataFolders(installed.filePath("opt/bin"))),
        inPrefix);
}

// Last the desktop's data folders: ~/.local/share before XDG_DATA_DIRS, and
// these in their order, each with the files in its quorvane/ folder.
TEST_F(Folders, ThenTheDesktopsDataFoldersInTheirOrder) {
    const QString second = put(secondShared, "quorvane/units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path()}), second);
    const QString first = put(firstShared, "quorvane/units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path()}), first);
    const QString home = put(dataHome, "quorvane/units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path()}), home);
    const QString inBuildTree = put(built, "units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path()}), inBuildTree);
    // Not loose in a data folder: only in its quorvane/ folder.
    put(secondShared, "physical.con");
    EXPECT_EQ(locateConstantsFile("physical.con", {built.path()}), "physical.con");
}

TEST_F(Folders, NamesWithAFolderOrFoundNowhereStayAsGiven) {
    put(built, "units.con");
    put(firstShared, "quorvane/units.con");
    const QStringList folders = {built.path()};
    EXPECT_EQ(locateConstantsFile("physical.con", folders), "physical.con");
    EXPECT_EQ(locateConstantsFile("/nowhere/units.con", folders), "/nowhere/units.con");
    EXPECT_EQ(locateConstantsFile("sub/units.con", folders), "sub/units.con");
    EXPECT_EQ(locateConstantsFile("", folders), "");
}

TEST_F(Folders, AFolderOfTheSameNameIsNoFile) {
    ASSERT_TRUE(QDir(working.path()).mkdir("units.con"));
    ASSERT_TRUE(QDir(built.path()).mkdir("Prefix.con"));
    const QString inBuildTree = put(built, "units.con");
    EXPECT_EQ(locateConstantsFile("units.con", {built.path()}), inBuildTree);
    const QString shared = put(firstShared, "quorvane/Prefix.con");
    EXPECT_EQ(locateConstantsFile("Prefix.con", {built.path()}), shared);
}

}  // namespace
