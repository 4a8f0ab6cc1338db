// The constants files as the panel reads them: pairs of description and value lines,
// CR LF line ends, UTF-8, and value lines that the calculator turns into the number
// they stand for.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/numbers/number_text.h"
#include "engine/passes/engine.h"
#include "support/row_name.h"

using quorvane::test_support::RowName;

namespace {

// Checks the constants files at three levels: raw bytes, pairs of lines, and the numbers that the
// value lines stand for. Each test reads its file afresh through readBytes; crLfLines cuts the
// bytes into lines and pairsOf joins these two by two, so the tests on pairs rest on the ones that
// check line ends and line count. The format tests run once for each file name, a table of known
// figures looks up single descriptions through valueOf, and a last test fixes the order of the
// prefixes. The engine test runs a real calculation with an entry kept in memory and a history
// that stores nothing.
const std::filesystem::path sourceData = QUORVANE_SOURCE_DATA_DIR;
const std::filesystem::path buildData = QUORVANE_BUILD_DATA_DIR;

const char* const constantsFiles[] = {"units.con", "physical.con", "Prefix.con"};

// Binary mode keeps the CR of each CR LF; in text mode Windows would drop it and the line end test
// could not see it. A file that cannot be opened gives an empty string rather than an error.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a file whose every line ends with CR LF, without their ends.
std::vector<std::string> crLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The step of 2 passes over both CR and LF. Text after the last CR LF is left out: "a\r\nb"
    // gives only "a", and a bare LF stays inside its line.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// The engine's functions take UTF-16. Bytes that are not valid UTF-8 turn into replacement
// characters here without an error, so IsUtf8 checks the encoding on the raw bytes.
std::u16string utf16(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8);
    return text.toStdU16String();
}

struct Pair {
    std::string description;
    std::string value;
};

std::vector<Pair> pairsOf(const char* fileName) {
    const std::vector<std::string> lines = crLfLines(readBytes(sourceData / fileName));
    std::vector<Pair> pairs;
    // The bound i + 1 keeps the second index inside the list. An odd last line is dropped in
    // silence: five lines give the pairs 0/1 and 2/3, and HoldsPairsOfLines is the test that
    // notices the fifth.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) pairs.push_back({lines[i], lines[i + 1]});
    return pairs;
}

// Takes the first pair whose description matches to the letter. The result is empty both when no
// description matches and when the value does not read as a number. The files write "." whatever
// the user's locale, so the separator is fixed here.
std::optional<double> valueOf(const char* fileName, const std::string& description) {
    for (const Pair& pair : pairsOf(fileName))
        if (pair.description == description)
            return quorvane::readNumberText(utf16(pair.value), u'.');
    return std::nullopt;
}

// An entry field without a window. It really keeps the text and the caret, so that the engine
// reads back what it set and the test can look at the text afterwards; selection, tool tip, focus
// and repainting have no effect on the checks and do nothing.
class MemoryEntry : public quorvane::EntryField {
  public:
    explicit MemoryEntry(std::u16string text) : text_(std::move(text)) {}
    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override { text_ = text; }
    int caretPosition() const override { return caret_; }
    void setCaretPosition(int position) override { caret_ = position; }
    void setSelectionLength(int) override {}
    void setToolTip(const std::u16string&) override {}
    void giveFocus() override {}
    void repaintNow() override {}

  private:
    std::u16string text_;
    int caret_ = 0;
};

// The engine's request needs a history to write to; this one drops what it is given, so a run
// leaves no trace for the next.
class NoHistory : public quorvane::History {
  public:
    void append(const std::u16string&, const std::u16string&) override {}
};

// The parameter is a bare file name. bytes() reads the copy in the source tree; only
// BuildTreeCopyIsTheSame looks at the one in the build tree.
class ConstantsFile : public ::testing::TestWithParam<const char*> {
  protected:
    std::string bytes() const { return readBytes(sourceData / GetParam()); }
};

TEST_P(ConstantsFile, EveryLineEndsWithCrLf) {
    const std::string text = bytes();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text.ends_with("\r\n"));
    // Looks at each CR and each LF from its own side, since a stray one in the middle would pass
    // the check of the last two bytes. The index tests come first in both conditions, so neither
    // neighbour is read outside the text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }
}

TEST_P(ConstantsFile, HoldsPairsOfLines) {
    const std::vector<std::string> lines = crLfLines(bytes());
    EXPECT_GE(lines.size(), 2u);
    // An odd count means a description without a value, or a line too many somewhere, after which
    // values and descriptions change places.
    EXPECT_EQ(lines.size() % 2, 0u);
}

TEST_P(ConstantsFile, IsUtf8) {
    const QByteArray text = QByteArray::fromStdString(bytes());
    // Stateless makes a character cut off at the end of the file count as an error; otherwise the
    // decoder would hold it back and wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(text);
    EXPECT_FALSE(decoder.hasError());
    EXPECT_FALSE(decoded.isEmpty());
    // Searched for in the raw bytes, because the decoder skips a leading mark by default and the
    // decoded text would not show it.
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"))
        << "a byte order mark would show in the first line";
}

// A value line is what a double click inserts into the entry: a plain number, with
// no blanks, units or signs the entry would have to drop.
TEST_P(ConstantsFile, ValueLinesArePlainNumbers) {
    // The whole line must match: 6.62607015E-34 does, while .5, +4, 1e5 with a small e, or a
    // trailing blank do not.
    const std::regex plainNumber("[0-9]+(\\.[0-9]+)?(E-?[0-9]+)?");
    for (const Pair& pair : pairsOf(GetParam())) {
        EXPECT_TRUE(std::regex_match(pair.value, plainNumber))
            << "value of \"" << pair.description << "\": \"" << pair.value << "\"";
        // The pattern fixes how the files are written; this asks the program's own reader whether
        // it takes the same text.
        EXPECT_TRUE(quorvane::isNumberText(utf16(pair.value), u'.')) << pair.value;
    }
}

// A description that reads as a number shows the pairs have slipped by one line.
// The list shows about 200 pixels of text, some 35 characters; more is cut off.
TEST_P(ConstantsFile, DescriptionsAreShortTexts) {
    for (const Pair& pair : pairsOf(GetParam())) {
        EXPECT_FALSE(pair.description.empty());
        EXPECT_FALSE(quorvane::isNumberText(utf16(pair.description), u'.')) << pair.description;
        // Counted in UTF-16 units, not bytes: the micro sign takes two bytes in UTF-8 but is one
        // character in the list.
        EXPECT_LE(utf16(pair.description).size(), 36u) << pair.description;
    }
}

// The value goes through the calculation as the user's entry would, with either
// decimal separator the user's locale may have: it stays as typed and gives its
// own value as the result.
TEST_P(ConstantsFile, EveryValueCalculatesToItself) {
    for (const char16_t decimalSep : {u'.', u','}) {
        for (const Pair& pair : pairsOf(GetParam())) {
            std::u16string typed = utf16(pair.value);
            // The pattern above allows one "." at most, so this turns 0.0254 into 0,0254 and
            // touches nothing else.
            std::replace(typed.begin(), typed.end(), u'.', decimalSep);
            // Engine, entry and history are new for each value, so no earlier calculation can
            // influence this one.
            quorvane::Engine engine(decimalSep);
            MemoryEntry entry(typed);
            NoHistory history;
            std::u16string shown;
            // The callback stores the text it is handed in shown and passes it back unchanged. The
            // result is read from there, since the entry must still hold what was typed.
            const std::u16string unknown = engine.request(
                entry,
                [&shown](const std::u16string& workText) {
                    shown = workText;
                    return workText;
                },
                history);

            SCOPED_TRACE(pair.description + " = " + pair.value);
            EXPECT_TRUE(unknown.empty());
            EXPECT_EQ(entry.text(), typed);
            const std::optional<double> typedValue = quorvane::readNumberText(typed, decimalSep);
            const std::optional<double> result = quorvane::readNumberText(shown, decimalSep);
            // Both checks must stop the test, as the comparison below dereferences the two values.
            ASSERT_TRUE(typedValue.has_value());
            ASSERT_TRUE(result.has_value())
                << "result: " << QString::fromStdU16String(shown).toStdString();
            // The tolerance grows with the value: for 101325 it is about 1e-9. A fixed one would
            // be far too wide for 1.380649E-23.
            EXPECT_NEAR(*result, *typedValue, std::abs(*typedValue) * 1e-14);
        }
    }
}

// The program started from the build tree reads the copies beside the executables.
TEST_P(ConstantsFile, BuildTreeCopyIsTheSame) {
    // Asked first, because readBytes gives an empty string for a missing file and the comparison
    // would then only report different bytes.
    ASSERT_TRUE(std::filesystem::exists(buildData / GetParam()));
    EXPECT_EQ(readBytes(buildData / GetParam()), bytes());
}

INSTANTIATE_TEST_SUITE_P(Data, ConstantsFile, ::testing::ValuesIn(constantsFiles),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores, so
                             // "units.con" becomes "units_con".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// The description must equal the line in the file exactly, as valueOf looks it up by it. A
// relative tolerance of 0 asks for the very same double.
struct KeyValue {
    const char* file;
    const char* description;
    double expected;
    double relativeTolerance;
};

// GoogleTest finds this by the namespace of KeyValue, so the two must stay together. Without it a
// failure would print the row as raw bytes.
void PrintTo(const KeyValue& key, std::ostream* out) {
    *out << key.file << ": " << key.description;
}

// Figures from their definitions, written here independently of the files; values
// longer than 15 significant digits are rounded there, hence the tolerance.
const KeyValue keyValues[] = {
    {"physical.con", "Speed of light c, m/s (exact)", 299792458.0, 0},
    {"physical.con", "Planck constant h, J s (exact)", 6.62607015e-34, 0},
    {"physical.con", "Elementary charge e, C (exact)", 1.602176634e-19, 0},
    {"physical.con", "Boltzmann constant k, J/K (exact)", 1.380649e-23, 0},
    {"physical.con", "Avogadro const. NA, 1/mol (exact)", 6.02214076e23, 0},
    {"physical.con", "Gas constant R, J/(mol K) (exact)", 6.02214076e23 * 1.380649e-23, 1e-14},
    {"physical.con", "Faraday constant F, C/mol (exact)", 6.02214076e23 * 1.602176634e-19, 1e-14},
    {"physical.con", "Reduced Planck h/2pi, J s (exact)", 6.62607015e-34 / (2 * std::numbers::pi),
     1e-14},
    {"physical.con", "Boltzmann constant k, eV/K (exact)", 1.380649e-23 / 1.602176634e-19, 1e-14},
    {"physical.con", "Standard gravity gn, m/s2 (exact)", 9.80665, 0},
    {"physical.con", "Standard atmosphere, Pa (exact)", 101325.0, 0},
    {"physical.con", "Molar vol. 0 degC 1 atm, m3/mol",
     6.02214076e23 * 1.380649e-23 * 273.15 / 101325.0, 1e-14},
    {"physical.con", "Electron mass me, kg", 9.1093837139e-31, 0},
    {"physical.con", "Proton mass mp, kg", 1.67262192595e-27, 0},
    {"units.con", "1 inch (in) in m (exact)", 0.0254, 0},
    {"units.con", "1 pound (lb) in kg (exact)", 0.45359237, 0},
    {"units.con", "1 atm in Pa (exact)", 101325.0, 0},
    {"units.con", "1 torr (atm/760) in Pa (exact)", 101325.0 / 760.0, 1e-14},
    {"units.con", "1 cal (thermochemical) in J (exact)", 4.184, 0},
    {"units.con", "1 electronvolt (eV) in J (exact)", 1.602176634e-19, 0},
    {"units.con", "1 degF interval in K (exact 5/9)", 5.0 / 9.0, 1e-14},
    {"units.con", "1 US gallon in m3 (exact)", 231 * 0.0254 * 0.0254 * 0.0254, 1e-14},
    {"Prefix.con", "quecto (q), 10^-30", 1e-30, 0},
    {"Prefix.con", "micro (\u00b5), 10^-6", 1e-6, 0},
    {"Prefix.con", "kilo (k), 10^3", 1e3, 0},
    {"Prefix.con", "quetta (Q), 10^30", 1e30, 0},
};

class KeyConstant : public ::testing::TestWithParam<KeyValue> {};

TEST_P(KeyConstant, HasItsValue) {
    const KeyValue& key = GetParam();
    const std::optional<double> value = valueOf(key.file, key.description);
    ASSERT_TRUE(value.has_value()) << key.file << ": no \"" << key.description << "\"";
    // Scales the tolerance to the figure: 101325 / 760 is about 133.3, so 1e-14 allows about
    // 1.3e-12.
    EXPECT_NEAR(*value, key.expected, std::abs(key.expected) * key.relativeTolerance);
}

// The parentheses around RowName are needed: the comma between its template arguments would
// otherwise split the macro's arguments.
INSTANTIATE_TEST_SUITE_P(Data, KeyConstant, ::testing::ValuesIn(keyValues),
                         (RowName<&KeyValue::file, &KeyValue::description>{}));

// Prefix.con lists every SI prefix once, smallest first.
TEST(PrefixFile, ListsTheTwentyFourPrefixesInOrder) {
    // Steps of three, except between -3 and 3, where they are one; 10^0 has no prefix.
    const int exponents[] = {-30, -27, -24, -21, -18, -15, -12, -9, -6, -3, -2, -1,
                             1,   2,   3,   6,   9,   12,  15,  18, 21, 24, 27, 30};
    const std::vector<Pair> pairs = pairsOf("Prefix.con");
    // Must stop the test on a difference, because the loop uses the index of a pair for exponents
    // too.
    ASSERT_EQ(pairs.size(), std::size(exponents));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::optional<double> value = quorvane::readNumberText(utf16(pairs[i].value), u'.');
        ASSERT_TRUE(value.has_value()) << pairs[i].value;
        // Allows a few units in the last place, since std::pow need not return the double nearest
        // to the power of ten.
        EXPECT_DOUBLE_EQ(*value, std::pow(10.0, exponents[i])) << pairs[i].description;
        // Ties the text to the value, so that a right number beside a wrong description fails as
        // well.
        EXPECT_TRUE(pairs[i].description.ends_with("10^" + std::to_string(exponents[i])))
            << pairs[i].description;
    }
}

}  // namespace
