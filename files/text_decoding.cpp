#include "files/text_decoding.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace quorvane {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr std::array<char16_t, 32> kWindows1252From0x80 = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

QByteArrayView viewOf(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    return viewOf(bytes).isValidUtf8();
}

std::string_view withoutUtf8Bom(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    return bytes;
}

void decodeUtf8(std::string_view bytes, std::u16string& out) {
    // Plain ASCII, what most lines are, needs no decoder: copied in one pass
    // that gives up at the first other byte.
    out.resize(bytes.size());
    std::size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) {
        out[ascii] = static_cast<char16_t>(bytes[ascii]);
        ++ascii;
    }
    if (ascii == bytes.size()) return;
    // Stateless: each call is a whole text. A byte order mark is the caller's to
    // drop (only at the start of a file), so one inside the text is kept.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    out.resize(
        static_cast<std::size_t>(decoder.requiredSpace(static_cast<qsizetype>(bytes.size()))));
    QChar* begin = reinterpret_cast<QChar*>(out.data());
    QChar* end = decoder.appendToBuffer(begin, viewOf(bytes));
    out.resize(static_cast<std::size_t>(end - begin));
}

void decodeWindows1252(std::string_view bytes, std::u16string& out) {
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte >= 0x80 && byte <= 0x9F ? kWindows1252From0x80[byte - 0x80]
                                              : static_cast<char16_t>(byte);
    }
}

void decodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out) {
    out.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
}

void appendUtf8(std::u16string_view text, std::string& out) {
    const std::size_t oldSize = out.size();
    out.resize(oldSize + text.size());
    // Through local pointers: a char written through the string could be its own
    // pointer as far as the compiler knows, which would be read again each time.
    const char16_t* const from = text.data();
    char* const to = out.data() + oldSize;
    std::size_t ascii = 0;
    while (ascii < text.size() && from[ascii] < 0x80) {
        to[ascii] = static_cast<char>(from[ascii]);
        ++ascii;
    }
    if (ascii == text.size()) return;
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    out.resize(oldSize + static_cast<std::size_t>(
                             encoder.requiredSpace(static_cast<qsizetype>(text.size()))));
    char* begin = out.data() + oldSize;
    char* end = encoder.appendToBuffer(
        begin, QStringView(text.data(), static_cast<qsizetype>(text.size())));
    out.resize(oldSize + static_cast<std::size_t>(end - begin));
}

void decodeUtf8OrWindows1252(std::string_view bytes, std::u16string& out) {
    if (isValidUtf8(bytes)) {
        decodeUtf8(bytes, out);
    } else {
        decodeWindows1252(bytes, out);
    }
}

}  // namespace quorvane
