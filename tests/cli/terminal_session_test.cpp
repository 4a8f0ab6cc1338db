// quorvane-cli typed into a terminal: a pseudo-terminal stands in for the
// terminal window, so the keys go through the terminal driver and libedit as a
// user's do.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "files/temporary_folder.h"
#include "pseudo_terminal.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace {

constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kLeft = "\x1b[D";
constexpr std::string_view kBackspace = "\x7f";
constexpr std::string_view kCtrlA = "\x01";
constexpr std::string_view kCtrlC = "\x03";
constexpr std::string_view kCtrlD = "\x04";
constexpr std::string_view kCtrlE = "\x05";

class TerminalSession : public ::testing::Test {
  protected:
    // Starts quorvane-cli in the terminal with `arguments` and waits for its prompt.
    TerminalRun& start(std::vector<std::string> arguments = {}) {
        run.emplace(TerminalRun::Setup{std::move(arguments), home.path(""), std::nullopt});
        EXPECT_TRUE(run->started());
        EXPECT_TRUE(run->waitFor("> ")) << run->shown();
        return *run;
    }
    // Types a line and waits for what answers it, then for the next prompt.
    void expectAnswer(std::string_view keys, std::string_view answer) {
        run->type(keys);
        EXPECT_TRUE(run->waitFor(std::string(answer) + "\r\n> ")) << run->shown();
    }
    std::filesystem::path historyFile() const { return home.path("state/quorvane/cli_history"); }

    TemporaryFolder home;
    std::optional<TerminalRun> run;
};

TEST_F(TerminalSession, AnswersEachLineWithItsResultAfterAPrompt) {
    start();
    expectAnswer("H2SO4\r", "H2SO4\r\n= 98.07948");
    expectAnswer("h2so4\r", "= So isn't chemical symbol!");
    expectAnswer("2-ln3\r", "= 0.90138771133189");
    // As in a task file: the old result after "=" is ignored, a comment is skipped.
    expectAnswer("NaCl = 58.44\r", "= 58.44247");
    run->type("# a note\r");
    EXPECT_TRUE(run->waitFor("# a note\r\n> ")) << run->shown();
    run->type("quit\r");
    EXPECT_EQ(run->exitStatus(), 0);
    EXPECT_EQ(run->shown().find("HSo4"), std::string::npos);
}

TEST_F(TerminalSession, EditingKeysChangeTheLineBeforeItIsCalculated) {
    start();
    // Backspace, then Left to put a letter in the middle.
    expectAnswer("NaCL" + std::string(kBackspace) + "l\r", "= 58.44247");
    expectAnswer("CO" + std::string(kLeft) + "a\r", "= 56.0774");
    // Ctrl+A and Ctrl+E: the line's start and end.
    expectAnswer("NaCl" + std::string(kCtrlA) + "2*(" + std::string(kCtrlE) + ")\r", "= 116.88494");
}

TEST_F(TerminalSession, UpRecallsEarlierLinesAlsoOfAnEarlierSession) {
    start();
    expectAnswer("NaCl\r", "= 58.44247");
    expectAnswer("H2O\r", "= 18.01528");
    expectAnswer(std::string(kUp) + std::string(kUp) + "\r", "= 58.44247");
    run->type("exit\r");
    ASSERT_EQ(run->exitStatus(), 0);

    start();
    // The newest line first: the "exit" that ended it, then NaCl recalled last.
    expectAnswer(std::string(kUp) + std::string(kUp) + "\r", "= 58.44247");
}

TEST_F(TerminalSession, TheHistoryFileKeepsTheNewestThousandLines) {
    std::filesystem::create_directories(home.path("state/quorvane"));
    std::string lines = "_HiStOrY_V2_\n";
    for (int i = 1; i <= 1200; ++i) lines += "1+" + std::to_string(i) + "\n";
    home.write("state/quorvane/cli_history", lines);
    start();
    expectAnswer(std::string(kUp) + "\r", "= 1201");
    expectAnswer("H2O\r", "= 18.01528");
    run->type("quit\r");
    ASSERT_EQ(run->exitStatus(), 0);

    std::ifstream file(historyFile());
    std::vector<std::string> kept;
    for (std::string line; std::getline(file, line);) kept.push_back(line);
    ASSERT_EQ(kept.size(), 1001u);  // libedit's header line, then the lines
    EXPECT_EQ(kept[0], "_HiStOrY_V2_");
    EXPECT_EQ(kept[1], "1+203");
    EXPECT_EQ(kept[998], "1+1200");  // recalled, so not entered twice in a row
    EXPECT_EQ(kept[999], "H2O");
    EXPECT_EQ(kept[1000], "quit");
}

TEST_F(TerminalSession, TabCompletesElementSymbolsAndCommands) {
    start();
    // The one symbol that begins so is written out.
    expectAnswer("X\t\r", "> Xe\r\n= 131.29");
    // In lower case too, in the case of the symbol.
    expectAnswer("na\tCl\r", "= 58.44247");
    // Several: they are listed, and the line stays as it was.
    run->type("C\t");
    EXPECT_TRUE(run->waitFor("C  Ca  Cd  Ce  Cf  Cl  Cm  Co  Cr  Cs  Cu\r\n")) << run->shown();
    expectAnswer("l\r", "= 35.4527");
    // After a capital within a formula, the symbol that capital begins.
    run->type("NaZ\t");
    EXPECT_TRUE(run->waitFor("Zn  Zr\r\n")) << run->shown();
    expectAnswer("n\r", "= 88.37977");
    // Commands at the start of the line.
    run->type("he\t");
    EXPECT_TRUE(run->waitFor("He  help\r\n")) << run->shown();
    run->type("lp\r");
    EXPECT_TRUE(run->waitFor("Commands: help, quit, exit (or Ctrl+D).")) << run->shown();
    run->type("qu\t\r");
    EXPECT_EQ(run->exitStatus(), 0);
}

struct EndCase {
    std::string name;
    std::string keys;
};

class EndingTheSession : public TerminalSession, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingTheSession, EndsTheProgramWithSuccess) {
    start();
    expectAnswer("H2O\r", "= 18.01528");
    run->type(GetParam().keys);
    EXPECT_EQ(run->exitStatus(), 0) << run->shown();
}

INSTANTIATE_TEST_SUITE_P(Keys, EndingTheSession,
                         ::testing::Values(EndCase{"quit", "quit\r"}, EndCase{"exit", "exit\r"},
                                           EndCase{"BlanksAround", "  exit \t\r"},
                                           EndCase{"CtrlD", std::string(kCtrlD)}),
                         RowName<&EndCase::name>{});

TEST_F(TerminalSession, HelpTellsTheKeysAndCommands) {
    start();
    run->type("help\r");
    EXPECT_TRUE(run->waitFor("Type an entry and press Enter")) << run->shown();
    EXPECT_TRUE(run->waitFor("Tab completes element\r\nsymbols and commands")) << run->shown();
    EXPECT_TRUE(run->waitFor("Commands: help, quit, exit (or Ctrl+D).\r\n> ")) << run->shown();
}

TEST_F(TerminalSession, CtrlCAbandonsTheLineAndNotTheProgram) {
    start();
    run->type("H2O");
    ASSERT_TRUE(run->waitFor("H2O"));
    run->type(kCtrlC);
    EXPECT_TRUE(run->waitFor("^C\r\n> ")) << run->shown();
    expectAnswer("NaCl\r", "= 58.44247");
    EXPECT_EQ(run->shown().find("H2ONaCl"), std::string::npos);
    // Also when the keys before and after it come at once, as from a script: the
    // line before it is gone, the keys after it make the next line.
    run->type("2*(" + std::string(kCtrlA) + std::string(kCtrlC) + "KCl\r");
    EXPECT_TRUE(run->waitFor("^C\r\n> ")) << run->shown();
    EXPECT_TRUE(run->waitFor("KCl\r\n= 74.551\r\n> ")) << run->shown();
    // An empty line calculates nothing either.
    run->type("\r");
    EXPECT_TRUE(run->waitFor("> "));
    run->type("quit\r");
    EXPECT_EQ(run->exitStatus(), 0);
    EXPECT_EQ(run->shown().find("= \r\n"), std::string::npos);
}

struct OptionsCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string line;
    std::string answer;  // lines ended by CR LF, as the terminal shows them
};

class TerminalOptions : public TerminalSession,
                        public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(TerminalOptions, ShapeTheAnswersAsInABatchRun) {
    start(GetParam().arguments);
    expectAnswer(GetParam().line + "\r", GetParam().line + "\r\n" + GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Options, TerminalOptions,
    ::testing::Values(
        OptionsCase{"General4", {"--format", "general", "--decimals", "4"}, "H2SO4", "= 98.0795"},
        OptionsCase{"Thousands", {"--thousands"}, "1000000/3", "= 333,333.33"},
        OptionsCase{"DecimalComma", {"--decimal-sep", ","}, "1/4", "= 0,25"},
        OptionsCase{"Raw", {"--raw", "--format", "general"}, "1000000/3", "= 333333.333333333"},
        OptionsCase{"FormulaUnits", {"--formula-units"}, "2H2O", "= 36.03056"},
        OptionsCase{"Weights2024", {"--weights", "2024"}, "H2SO4", "= 98.072"},
        OptionsCase{"Composition",
                    {"--composition"},
                    "H2O",
                    "= 18.01528\r\n  H  2  2.01588  11.1898 %\r\n  O  1  15.9994  88.8102 %"},
        OptionsCase{"ExactAndAdduct",
                    {"--exact", "--adduct", "[M+Na]+"},
                    "C8H10N4O2",
                    "= 194.19076\r\n  exact: C8H10N4O2 nominal 194 monoisotopic 194.080376 "
                    "most-abundant 194.080376 dbe 6\r\n  [M+Na]+ 217.069596"},
        OptionsCase{
            "Notes", {"--notes"}, "co2", "= 117.8664\r\n  note: Read as Co2; CO2 gives 44.0095."},
        OptionsCase{"Solution",
                    {"--volume", "250mL", "--concentration", "0.1M"},
                    "NaCl",
                    "= 58.44247\r\n  solution: mass 1.46106 g, amount 25 mmol, volume 250 mL, "
                    "concentration 0.1 M"},
        OptionsCase{"Pattern",
                    {"--pattern"},
                    "H2O",
                    "= 18.01528\r\n  M+0  18.010565  100.00%    0.997337\r\n"
                    "  M+2  20.014810    0.21%  0.00205102"}),
    RowName<&OptionsCase::name>{});

TEST_F(TerminalSession, StrictEndsWithStatusThreeAfterAMessage) {
    start({"--strict"});
    expectAnswer("Xo\r", "= Xo isn't chemical symbol!");
    run->type("quit\r");
    EXPECT_EQ(run->exitStatus(), 3);
}

// With standard input and output on the terminal, anything but the bare program
// (and its result options) is a batch run as before: no prompt, no line editing.
struct BatchCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string typed;
    std::string shown;
};

class BatchOnATerminal : public TerminalSession, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchOnATerminal, ShowsNoPrompt) {
    run.emplace(TerminalRun::Setup{GetParam().arguments, home.path(""), std::nullopt});
    run->type(GetParam().typed);
    EXPECT_EQ(run->exitStatus(), 0) << run->shown();
    EXPECT_EQ(run->shown(), GetParam().shown);
    EXPECT_FALSE(std::filesystem::exists(historyFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BatchOnATerminal,
    ::testing::Values(BatchCase{"Entry", {"-e", "H2O"}, "", "H2O = 18.01528\r\n"},
                      BatchCase{"Dash", {"-"}, "H2O\r\x04", "H2O\r\nH2O = 18.01528\r\n"},
                      BatchCase{"Tsv",
                                {"--tsv"},
                                "H2O\r\x04",
                                "H2O\r\nentry\tnormalized\ttranslation\tresult\tunrecognised_"
                                "symbol\r\nH2O\tH2O\t1.00794*2+15.9994\t18.01528\t\r\n"}),
    RowName<&BatchCase::name>{});

TEST_F(TerminalSession, OutputFileGetsTheTypedLinesAsABatchRunWrites) {
    const std::string saved = home.path("saved.txt");
    run.emplace(TerminalRun::Setup{{"-o", saved}, home.path(""), std::nullopt});
    run->type("H2O\rquit\r\x04");
    EXPECT_EQ(run->exitStatus(), 0);
    EXPECT_EQ(TemporaryFolder::read(saved),
              "H2O = 18.01528\r\nQuIt = Qu isn't chemical symbol!\r\n");
}

TEST_F(TerminalSession, APipeOnEitherSideIsABatchRunByteForByte) {
    // Input from a pipe, output to the terminal: the history lines, no prompt.
    run.emplace(TerminalRun::Setup{{}, home.path(""), std::string("H2O\nquit\n")});
    EXPECT_EQ(run->exitStatus(), 0);
    EXPECT_EQ(run->shown(), "H2O = 18.01528\r\nQuIt = Qu isn't chemical symbol!\r\n");

    // Input from the terminal, output to a pipe: the bytes a pipe always got.
    run.emplace(TerminalRun::Setup{{}, home.path(""), std::nullopt, true});
    run->type("H2O\r\x04");
    EXPECT_EQ(run->exitStatus(), 0);
    EXPECT_EQ(run->pipedOutput(), "H2O = 18.01528\n");
    EXPECT_EQ(run->shown(), "H2O\r\n");
    EXPECT_FALSE(std::filesystem::exists(historyFile()));
}

}  // namespace
