/*
 * Notes where each entry's exact masses belong in a chunk's records, then works them all out and
 * splices them in with one copy of the text. note() runs once per entry, in the order of the
 * records, and complete() ends the chunk.
 */
#include "cli/exact_mass_pass.h"

#include "engine/chemistry/chemistry.h"
#include "engine/passes/passes.h"

namespace quorvane::cli {

void ExactMassPass::note(std::size_t at, const Engine& engine) {
    // Slots left from an earlier chunk are overwritten, so their strings can reuse their room.
    if (entries_.size() == noted_) entries_.emplace_back();
    Entry& entry = entries_[noted_++];
    entry.at = at;
    entry.firstPassText = engine.markedText;
    entry.result = engine.workText;
    entry.charge = engine.charge;
    decimalSep_ = engine.decimalSep;
    weights_ = engine.atomicWeights;
}

void ExactMassPass::complete(std::string& records) {
    completed_.clear();
    std::size_t copied = 0;
    for (std::size_t k = 0; k < noted_; ++k) {
        const Entry& entry = entries_[k];
        // Offsets refer to `records` before any insertion and must not decrease, or the length
        // would wrap around. With notes at 40 and 100, bytes 0 to 40 are copied, then the first
        // record, then 40 to 100, then the second.
        completed_.append(records, copied, entry.at - copied);
        copied = entry.at;
        // The formula the line calculator finds through the entry's composition.
        const bool hasComposition =
            isotopicFormulaOf(entry.firstPassText, entry.result, decimalSep_, weights_,
                              entry.charge, composition_, report_.formula);
        if (hasComposition) calculator_.fillReportOfFormula(records_.adducts, report_);
        // A null report still goes to the writer, which keeps the row's columns aligned with empty
        // ones.
        const ExactMassReport* report = hasComposition ? &report_ : nullptr;
        if (tsv_) {
            records_.appendColumns(completed_, report, decimalSep_);
        } else {
            records_.appendLines(completed_, report, decimalSep_, lineEnd_);
        }
    }
    completed_.append(records, copied);
    records.swap(completed_);
    noted_ = 0;
}

}  // namespace quorvane::cli
