#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exact_mass_records.h"
#include "engine/chemistry/chemistry.h"
#include "engine/elements/elements.h"
#include "isotopes/exact_mass_report.h"

namespace quorvane {
class Engine;
}

namespace quorvane::cli {

// The exact masses of a chunk of entries, worked out once every entry of the
// chunk is calculated and its other records written. Calculating an entry and
// working out its exact masses each run through much code: done entry after
// entry, the one pushes the other out of the processor's instruction cache,
// and in two passes the exact masses cost about a third less.
class ExactMassPass {
  public:
    ExactMassPass(ExactMassRecords records, bool tsv, std::string_view lineEnd)
        : records_(std::move(records)), tsv_(tsv), lineEnd_(lineEnd) {}

    // The exact records of the engine's latest entry go at `at` in the chunk's records.
    void note(std::size_t at, const Engine& engine);
    // Puts the exact records of every entry noted into their places in
    // `records`, and forgets the entries.
    void complete(std::string& records);

  private:
    // What an entry's composition is worked out from.
    struct Entry {
        std::size_t at = 0;
        std::u16string firstPassText;
        std::u16string result;
        int charge = 0;
    };

    ExactMassRecords records_;
    bool tsv_;
    std::string_view lineEnd_;
    char16_t decimalSep_ = u'.';
    AtomicWeights weights_ = AtomicWeights::Classic;
    std::vector<Entry> entries_;  // their room used again from chunk to chunk
    std::size_t noted_ = 0;
    ExactMassCalculator calculator_;
    Composition composition_;
    ExactMassReport report_;
    std::string completed_;
};

}  // namespace quorvane::cli
