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

INSTANTIATE_TEST_SUITE_P(Cases, TaskEntry,
                         testing::Values(EntryCase{u"a=b=c", u"a"}, EntryCase{u"=5", u""},
                                         EntryCase{u"NaCl = 58.44", u"NaCl "},
                                         EntryCase{u"H2O", u"H2O"}, EntryCase{u"", u""},
                                         EntryCase{u"==", u""}, EntryCase{u"  h2o \t", u"  h2o \t"},
                                         EntryCase{u"\u00A3NaCl=1", u"\u00A3NaCl"}),
                         RowName<&EntryCase::line>{});

}  // namespace
}  // namespace quorvane
