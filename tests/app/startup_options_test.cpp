// How the window program reads its command line before the application object
// exists: what it answers, what it refuses, and what it hands to Qt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup_options.h"
#include "support/row_name.h"

namespace {

using quorvane::StartupOptions;
using quorvane::test_support::RowName;
using Asked = StartupOptions::Asked;

StartupOptions read(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"/usr/bin/quorvane"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return quorvane::readStartupOptions(int(argv.size()), argv.data());
}

struct WindowCase {
    const char* name;
    std::vector<std::string> arguments;
    // What the application object is made with, after the program's name.
    std::vector<std::string> qtArguments;
};

class ForTheWindow : public ::testing::TestWithParam<WindowCase> {};

// Qt's own options reach the application object in the one form it reads for
// all of them: one dash, the value as the next argument.
TEST_P(ForTheWindow, QtsOwnOptionsReachTheApplicationObject) {
    const WindowCase& c = GetParam();
    const StartupOptions options = read(c.arguments);
    ASSERT_EQ(options.asked, Asked::Window) << options.complaint;
    std::vector<std::string> expected = {"/usr/bin/quorvane"};
    expected.insert(expected.end(), c.qtArguments.begin(), c.qtArguments.end());
    EXPECT_EQ(options.qtArguments, expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ForTheWindow,
    ::testing::Values(WindowCase{"nothing", {}, {}},
                      WindowCase{"alone and with values",
                                 {"-reverse", "-style", "fusion", "-widgetcount"},
                                 {"-reverse", "-style", "fusion", "-widgetcount"}},
                      WindowCase{"two dashes",
                                 {"--platform", "offscreen", "--reverse"},
                                 {"-platform", "offscreen", "-reverse"}},
                      // Qt itself takes a joined value of -style and -stylesheet only.
                      WindowCase{
                          "joined values",
                          {"-platform=offscreen", "--qwindowtitle=a=b", "-style=fusion"},
                          {"-platform", "offscreen", "-qwindowtitle", "a=b", "-style", "fusion"}},
                      WindowCase{"a value like an option",
                                 {"-qwindowtitle", "--help", "-display", "-reverse"},
                                 {"-qwindowtitle", "--help", "-display", "-reverse"}},
                      WindowCase{"the same option twice",
                                 {"-style", "a", "-style", "b"},
                                 {"-style", "a", "-style", "b"}},
                      WindowCase{"dashes last", {"-reverse", "--"}, {"-reverse"}},
                      WindowCase{"an empty value", {"-qwindowtitle", ""}, {"-qwindowtitle", ""}}),
    RowName<&WindowCase::name>{});

struct AnswerCase {
    const char* name;
    std::vector<std::string> arguments;
    Asked asked;
    const char* complaint;
};

class Answered : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answered, WithoutTheWindow) {
    const AnswerCase& c = GetParam();
    const StartupOptions options = read(c.arguments);
    EXPECT_EQ(options.asked, c.asked);
    EXPECT_EQ(options.complaint, c.complaint);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Answered,
    ::testing::Values(
        AnswerCase{"question mark", {"-?"}, Asked::Help, ""},
        // The first of help and version answers, whatever else is there.
        AnswerCase{"version before help", {"-v", "-h"}, Asked::Version, ""},
        AnswerCase{"help despite the rest", {"foo.tsk", "--bogus", "--help"}, Asked::Help, ""},
        AnswerCase{"help after dashes", {"--", "--help"}, Asked::Refusal, "extra operand '--help'"},
        // getopt's order: options are looked at before operands.
        AnswerCase{"unknown before an operand",
                   {"foo.tsk", "--bogus"},
                   Asked::Refusal,
                   "unrecognized option '--bogus'"},
        AnswerCase{
            "unknown as typed", {"-x", "--bogus=3"}, Asked::Refusal, "unrecognized option '-x'"},
        AnswerCase{"unknown with its value",
                   {"--bogus=3"},
                   Asked::Refusal,
                   "unrecognized option '--bogus=3'"},
        AnswerCase{
            "three dashes", {"---reverse"}, Asked::Refusal, "unrecognized option '---reverse'"},
        AnswerCase{"case counts", {"-Reverse"}, Asked::Refusal, "unrecognized option '-Reverse'"},
        AnswerCase{"no value after two dashes",
                   {"--style"},
                   Asked::Refusal,
                   "option '--style' requires an argument"},
        AnswerCase{"a value Qt does not take",
                   {"-reverse=1"},
                   Asked::Refusal,
                   "unrecognized option '-reverse=1'"},
        AnswerCase{"a lone dash", {"-"}, Asked::Refusal, "extra operand '-'"}),
    RowName<&AnswerCase::name>{});

}  // namespace
