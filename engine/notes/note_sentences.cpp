#include "engine/notes/note_sentences.h"

#include <algorithm>
#include <vector>

#include "engine/notes/reading_notes.h"

namespace quorvane {
namespace {

// "a", "a and b", "a, b and c".
std::u16string listed(const std::vector<std::u16string>& items) {
    std::u16string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? u" and " : u", ";
        text += items[i];
    }
    return text;
}

bool allAre(const std::vector<std::u16string>& items, std::u16string_view value) {
    return std::all_of(items.begin(), items.end(),
                       [value](const std::u16string& item) { return item == value; });
}

}  // namespace

std::u16string lowerCaseOpening(std::u16string_view shownEntry) {
    return u"Read as " + std::u16string(shownEntry) + u"; ";
}

std::u16string decimalInFormulaOpening(const TypingSlip& slip) {
    if (slip.read.size() == 1) return slip.read[0] + u" is read as one number; as a hydrate, ";
    return listed(slip.read) + u" are each read as one number; as a hydrate, ";
}

std::u16string blanksBeforeNumberOpening(const TypingSlip& slip) {
    const std::u16string dropped =
        slip.blanks == 1 ? u"The blank is dropped, so " : u"The blanks are dropped, so ";
    return dropped + listed(slip.read) + u"; as a hydrate, ";
}

std::u16string starBeforeCountOpening(const TypingSlip& slip) {
    const std::u16string what = allAre(slip.read, u"element") ? u"one element"
                                : allAre(slip.read, u"group") ? u"one group"
                                                              : u"one element or group";
    if (slip.read.size() == 1) return u"The \"*\" multiplies " + what + u"; as a hydrate, ";
    return u"Each \"*\" multiplies " + what + u"; as a hydrate, ";
}

std::u16string minusBetweenPiecesOpening(const TypingSlip& slip) {
    if (slip.read.size() == 1) return u"The \"-\" subtracts; without it, ";
    return u"Each \"-\" subtracts; without them, ";
}

std::u16string romanNumeralOpening(const TypingSlip& slip) {
    if (slip.read.size() == 1) return slip.read[0] + u" is read as element symbols; without it, ";
    return listed(slip.read) + u" are read as element symbols; without them, ";
}

std::u16string elementByElementOpening() {
    return u"Read element by element; as formula units: ";
}

std::u16string sentenceText(const NoteSentence& sentence, const ResultFormatter& format,
                            std::u16string_view unitsHint) {
    const std::u16string result = format(sentence.otherResult);
    if (sentence.kind == NoteKind::ElementByElement) {
        return sentence.opening + result + u" (" + std::u16string(unitsHint) + u").";
    }
    return sentence.opening + sentence.otherEntry + u" gives " + result + u".";
}

std::u16string noteText(const ReadingNote& note, const ResultFormatter& format,
                        std::u16string_view unitsHint, std::u16string_view between) {
    std::u16string text;
    for (const NoteSentence& sentence : note.sentences) {
        if (!text.empty()) text += between;
        text += sentenceText(sentence, format, unitsHint);
    }
    return text;
}

}  // namespace quorvane
