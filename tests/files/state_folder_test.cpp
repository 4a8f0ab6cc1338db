/*
 * Checks where stateFolder places the program's state folder and how createStateFolder makes it.
 * The place depends on XDG_STATE_HOME and HOME, which belong to the whole process, so the tests
 * set both through ScopedVariable and have them restored at the end. The creation tests work
 * inside a TemporaryFolder and leave the environment alone.
 */
#include "files/state_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/row_name.h"
#include "temporary_folder.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
  public:
    // No value removes the variable, while an empty string sets it to empty; the cases below need
    // both. The old value is copied before the change, because the pointer from getenv may not
    // outlive it.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    // Empty if the variable was not set before, in which case the destructor removes it again.
    std::optional<std::string> old_;
};

struct FolderCase {
    std::string name;
    std::optional<std::string> stateHome;
    std::optional<std::string> home;
    std::string folder;
};

class StateFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(StateFolder, IsTheXdgStateHomeOrTheHomesLocalState) {
    const ScopedVariable state("XDG_STATE_HOME", GetParam().stateHome);
    const ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(stateFolder(), std::filesystem::path(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateFolder,
    testing::Values(
        FolderCase{"Variable", "/srv/state", "/home/ann", "/srv/state/quorvane"},
        FolderCase{"Unset", std::nullopt, "/home/ann", "/home/ann/.local/state/quorvane"},
        FolderCase{"Empty", "", "/home/ann", "/home/ann/.local/state/quorvane"},
        // The base directory rules ignore a relative path.
        FolderCase{"Relative", "state", "/home/ann", "/home/ann/.local/state/quorvane"}),
    RowName<&FolderCase::name>{});

TEST(StateFolder, WithoutHomeIsTheUsersHomeFolderFromThePasswordDatabase) {
    const ScopedVariable state("XDG_STATE_HOME", std::nullopt);
    const ScopedVariable home("HOME", std::nullopt);
    const std::filesystem::path folder = stateFolder();
    // The home folder differs from one account to another, so only the fixed end of the path is
    // compared.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder.filename(), "quorvane");
    EXPECT_EQ(folder.parent_path().filename(), "state");
}

TEST(CreateStateFolder, MakesTheMissingFoldersForTheUserAlone) {
    TemporaryFolder base;
    const std::filesystem::path folder = base.path("home/.local/state/quorvane");
    ASSERT_EQ(createStateFolder(folder), "");
    // Walks up from `quorvane` through `state` and `.local` to `home`, and stops at the temporary
    // folder, which createStateFolder did not make.
    for (std::filesystem::path made = folder; made != base.path("home").parent_path();
         made = made.parent_path()) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        // The mask drops the file type bits. Parents must be 0700 too, not just the last folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // A second time it is there already.
    EXPECT_EQ(createStateFolder(folder), "");
}

TEST(CreateStateFolder, AFileInTheWayIsReported) {
    TemporaryFolder base;
    base.write("state", "not a folder");
    // First the file stands where the folder itself should be, then where its parent should be.
    EXPECT_NE(createStateFolder(base.path("state")), "");
    EXPECT_NE(createStateFolder(base.path("state/quorvane")), "");
}

}  // namespace
}  // namespace quorvane
