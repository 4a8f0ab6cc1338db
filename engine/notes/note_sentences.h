#pragma once

#include <string>
#include <string_view>

#include "engine/notes/typing_slips.h"

namespace quorvane {

// The openings of the sentences of a note: each names what was read, up to the
// other reading ("Read as Co2; "). The other reading and its result follow
// (sentenceText in reading_notes.h).
std::u16string lowerCaseOpening(std::u16string_view shownEntry);
std::u16string decimalInFormulaOpening(const TypingSlip& slip);
std::u16string blanksBeforeNumberOpening(const TypingSlip& slip);
std::u16string starBeforeCountOpening(const TypingSlip& slip);
std::u16string minusBetweenPiecesOpening(const TypingSlip& slip);
std::u16string romanNumeralOpening(const TypingSlip& slip);
std::u16string elementByElementOpening();

}  // namespace quorvane
