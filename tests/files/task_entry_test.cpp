/*
 * Checks how a line of a task is taken apart: taskEntry gives the part before the first equals
 * sign, and isTaskComment tells whether the line is a comment. Both are run over tables of UTF-16
 * lines, one test for each row.
 */
#include "files/task_entry.h"

#include <gtest/gtest.h>

#include <string>
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace quorvane {
namespace {

struct EntryCase {
    std::u16string line;
    std::u16string entry;
};

class TaskEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(TaskEntry, IsTheTextBeforeTheFirstEquals) {
    EXPECT_EQ(taskEntry(GetParam().line), GetParam().entry);
}

// The entry is not trimmed: "NaCl = 58.44" gives "NaCl " with its blank. A line without an equals
// sign is returned whole.
INSTANTIATE_TEST_SUITE_P(Cases, TaskEntry,
                         testing::Values(EntryCase{u"a=b=c", u"a"}, EntryCase{u"=5", u""},
                                         EntryCase{u"NaCl = 58.44", u"NaCl "},
                                         EntryCase{u"H2O", u"H2O"}, EntryCase{u"", u""},
                                         EntryCase{u"==", u""}, EntryCase{u"  h2o \t", u"  h2o \t"},
                                         EntryCase{u"\u00A3NaCl=1", u"\u00A3NaCl"}),
                         RowName<&EntryCase::line>{});

struct CommentCase {
    std::u16string line;
    bool comment;
};

class TaskComment : public testing::TestWithParam<CommentCase> {};

TEST_P(TaskComment, IsALineWhoseFirstCharacterBeyondBlanksAndTabsIsHash) {
    EXPECT_EQ(isTaskComment(GetParam().line), GetParam().comment);
}

// Only blanks and tabs may stand before the hash, so a no-break space or a carriage return there
// makes the line no comment.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskComment,
    testing::Values(CommentCase{u"# molar masses", true}, CommentCase{u"#", true},
                    CommentCase{u"   # indented", true}, CommentCase{u"\t \t#tabs", true},
                    CommentCase{u"#H2O = 18.01528", true}, CommentCase{u"H2O # water", false},
                    CommentCase{u"=#5", false}, CommentCase{u"", false}, CommentCase{u"   ", false},
                    CommentCase{u"\u00A0#", false}, CommentCase{u"\r#", false},
                    CommentCase{u"H2O = 18.01528", false}),
    RowName<&CommentCase::line>{});

}  // namespace
}  // namespace quorvane
