#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "cli/memory_entry_field.h"
#include "cli/pattern_option.h"
#include "engine/chemistry/chemistry.h"
#include "engine/notes/notes.h"
#include "engine/numbers/numbers.h"
#include "engine/passes/passes.h"
#include "isotopes/exact_mass_report.h"

namespace quorvane::cli {

// How results are shown: in a number format, or raw as the engine leaves them
// (what the compact window shows).
struct Display {
    bool raw = false;
    NumberFormat format = NumberFormat::Automatic;
    int decimals = 2;
    bool thousands = false;
    Separators separators;
};

// The engine's settings for the chemist's notation.
struct Notation {
    bool formulasAsUnits = false;
    AtomicWeights weights = AtomicWeights::Classic;
};

// The exact masses asked for: the report (--exact), the m/z of some ions (--adduct).
struct ExactMassesWanted {
    bool report = false;
    std::vector<const Ion*> ions;
};

// One engine and one entry field; each entry goes through the same calculation
// request as in the windows. Keeps only the latest calculation, so memory does
// not grow with the number of entries.
class LineCalculator {
  public:
    // With `compositionWanted` each calculation also finds its composition, with
    // `exactMasses` its exact masses, with `pattern` its isotope pattern, and
    // with `molarMassWanted` the molar mass of an entry that has a composition,
    // and with `notesWanted` its reading note.
    LineCalculator(char16_t decimalSep, Display display, Notation notation, bool compositionWanted,
                   ExactMassesWanted exactMasses = {},
                   std::optional<PatternOption> pattern = std::nullopt,
                   bool molarMassWanted = false, bool notesWanted = false);
    LineCalculator(const LineCalculator&) = delete;
    LineCalculator& operator=(const LineCalculator&) = delete;

    void calculate(std::u16string_view entry);

    // Entries longer than this go through calculateLong() where no translation is
    // asked for: the engine's texts for a whole entry are many times its length.
    static constexpr std::size_t kLongEntry = 64 * 1024;
    using EntryPieces = std::function<void(std::u16string_view normalizedPiece)>;
    // The same normalized entry, result and unrecognised symbol as calculate(),
    // with memory bounded by a small multiple of the entry: the normalized entry
    // is handed to `pieces` as it is made instead of being kept (historyEntry()
    // and normalizedEntry() stay empty), and the translation is not kept.
    void calculateLong(std::u16string_view entry, const EntryPieces& pieces);

    // The history pair of the latest calculation.
    const std::u16string& historyEntry() const { return history_.entry; }
    const std::u16string& shownResult() const { return history_.result; }
    // The normalized entry and its translation as the entry field holds them.
    const std::u16string& normalizedEntry() const { return field_.currentText(); }
    const std::u16string& translation() const { return field_.toolTip(); }
    // Empty when every symbol was recognised.
    const std::u16string& unrecognisedSymbol() const { return symbol_; }
    // The latest result is neither a number text nor empty: a message of the engine
    // or a text it handed back unchanged.
    bool resultIsMessage() const;

    // The latest calculation's composition, when wanted and the entry has one.
    const std::optional<Composition>& composition() const { return composition_; }
    // The latest calculation's exact masses, when wanted and the entry has a
    // composition; nullptr otherwise.
    const ExactMassReport* exactMasses() const { return hasExactMasses_ ? &exactMasses_ : nullptr; }
    // The value of the latest result text when wanted and the entry has a
    // composition: the molar mass a solution is made from.
    std::optional<double> formulaMolarMass() const { return molarMass_; }
    char16_t decimalSep() const { return engine_.decimalSep; }
    // The engine, after the latest calculation.
    const Engine& engine() const { return engine_; }
    // The latest calculation's isotope pattern, when wanted: its peaks, or why
    // it has none.
    const IsotopePattern& pattern() const { return pattern_; }
    // The latest calculation's reading note, its sentences joined by one blank
    // and their results shown as the results are; empty without one, or when
    // notes are not wanted.
    std::u16string noteText() const;

  private:
    struct LatestPair final : History {
        void append(const std::u16string& e, const std::u16string& r) override {
            entry = e;
            result = r;
        }
        std::u16string entry;
        std::u16string result;
    };

    std::u16string show(const std::u16string& workText) const;
    void findPattern();

    Engine engine_;
    Display display_;
    DisplayAction displayAction_;
    MemoryEntryField field_;
    LatestPair history_;
    std::u16string symbol_;
    bool compositionWanted_ = false;
    std::optional<Composition> composition_;
    bool exactWanted_ = false;
    std::vector<const Ion*> ions_;
    ExactMassCalculator exactMassCalculator_;
    Composition exactComposition_;  // for the exact masses alone; its room is used again
    ExactMassReport exactMasses_;   // likewise
    bool hasExactMasses_ = false;
    std::optional<PatternOption> patternWanted_;
    IsotopePattern pattern_;
    bool molarMassWanted_ = false;
    std::optional<double> molarMass_;
    bool notesWanted_ = false;
    NoteFinder notes_;
    ReadingNote note_;
};

}  // namespace quorvane::cli
