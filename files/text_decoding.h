#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Text files are UTF-8; a file that is not valid UTF-8 was written in an old
// 8-bit code page and is read as Windows-1252, which maps every byte to a
// character, so nothing is lost. A file that starts with a UTF-16 byte order
// mark (what Windows editors save as "Unicode") is UTF-16.

bool isValidUtf8(std::string_view bytes);

// The bytes without a leading UTF-8 byte order mark.
std::string_view withoutUtf8Bom(std::string_view bytes);

// `out` := the text of `bytes`. Invalid sequences become U+FFFD; callers that
// must not lose bytes check isValidUtf8 first.
void decodeUtf8(std::string_view bytes, std::u16string& out);

// `out` := the text of `bytes`: UTF-8 when it is valid UTF-8, else Windows-1252,
// as a line of a file is read (a command-line argument, a line typed).
void decodeUtf8OrWindows1252(std::string_view bytes, std::u16string& out);

// `out` := the text of `bytes` read as Windows-1252. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control
// characters of the same value.
void decodeWindows1252(std::string_view bytes, std::u16string& out);

// `out` := the UTF-16 code units of `bytes`, two bytes each, in the byte order
// given; a last odd byte is ignored. Units are taken as they stand, so an unpaired
// surrogate stays in the text.
void decodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out);

// Appends `text` to `out` as UTF-8.
void appendUtf8(std::u16string_view text, std::string& out);

}  // namespace quorvane
