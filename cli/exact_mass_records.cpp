#include "cli/exact_mass_records.h"

#include <optional>

#include "engine/chemistry/chemistry.h"
#include "engine/numbers/numbers.h"
#include "files/text_decoding.h"

namespace quorvane::cli {
namespace {

using namespace std::string_view_literals;

// The exact masses go through one AppendBuffer per record: written piece by
// piece into the output string, their many short pieces would cost more than
// the masses themselves.
using AsciiBuffer = AppendBuffer<std::string>;

constexpr std::string_view kNoValue = "\xE2\x80\x93";  // "–" in UTF-8: there is none

// A mass with six decimals, or `none` where there is none.
void putMass(AsciiBuffer& out, const std::optional<double>& mass, char16_t sep,
             std::string_view none) {
    if (mass) {
        appendFixedDecimals(*mass, 6, sep, out);
    } else {
        out.put(none);
    }
}

// A value as a result text, or `none` where there is none.
void putNumber(AsciiBuffer& out, const std::optional<double>& value, char16_t sep,
               std::string_view none) {
    if (value) {
        appendNumberText(*value, sep, out);
    } else {
        out.put(none);
    }
}

}  // namespace

void ExactMassRecords::appendHeaderColumns(std::string& out) const {
    if (report)
        out.append("\tformula\tnominal_mass\tmonoisotopic_mass\tmost_abundant_mass\tdbe\tmz");
    for (const Ion* ion : adducts) {
        out.append("\tmz_");
        appendUtf8(ion->asciiName, out);
    }
}

void ExactMassRecords::appendColumns(std::string& text, const ExactMassReport* masses,
                                     char16_t sep) const {
    AsciiBuffer out(text);
    if (report) {
        if (masses) {
            out.put('\t');
            // Symbols, counts and the charge: nothing a field escapes.
            appendHillFormula(masses->formula, sep, out);
            out.put('\t');
            putNumber(out, masses->nominal, sep, {});
            out.put('\t');
            putMass(out, masses->monoisotopic, sep, {});
            out.put('\t');
            putMass(out, masses->mostAbundant, sep, {});
            out.put('\t');
            putNumber(out, masses->dbe, sep, {});
            out.put('\t');
            putMass(out, masses->mz, sep, {});
        } else {
            out.put("\t\t\t\t\t\t"sv);
        }
    }
    for (std::size_t k = 0; k < adducts.size(); ++k) {
        out.put('\t');
        if (masses && k < masses->ions.size()) putMass(out, masses->ions[k].mz, sep, {});
    }
}

void ExactMassRecords::appendLines(std::string& text, const ExactMassReport* masses, char16_t sep,
                                   std::string_view lineEnd) const {
    if (!masses) return;
    AsciiBuffer out(text);
    if (report) {
        out.put("  exact: "sv);
        appendHillFormula(masses->formula, sep, out);
        out.put(" nominal "sv);
        putNumber(out, masses->nominal, sep, kNoValue);
        out.put(" monoisotopic "sv);
        putMass(out, masses->monoisotopic, sep, kNoValue);
        out.put(" most-abundant "sv);
        putMass(out, masses->mostAbundant, sep, kNoValue);
        out.put(" dbe "sv);
        putNumber(out, masses->dbe, sep, kNoValue);
        if (masses->formula.charge != 0) {
            out.put(" m/z "sv);
            putMass(out, masses->mz, sep, kNoValue);
        }
        out.put(lineEnd);
    }
    for (std::size_t k = 0; k < adducts.size(); ++k) {
        out.put("  "sv);
        out.put(adducts[k]->asciiName);
        out.put(' ');
        putMass(out, k < masses->ions.size() ? masses->ions[k].mz : std::nullopt, sep, kNoValue);
        out.put(lineEnd);
    }
}

}  // namespace quorvane::cli
