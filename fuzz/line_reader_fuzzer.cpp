// The task-file line reader against the rules, on any bytes: a line ends at
// CR LF, LF or a CR not followed by LF; in UTF-16 at those units; a line longer
// than the limit ends the reading naming its number; a UTF-16 stream that ends
// in half a unit fails. The bytes come through a pipe in pieces of the input's
// choosing, so that a CR LF, a unit or a line is split across reads anywhere.
//
// Input: a byte for the limit, a byte for the kind of text, a byte that seeds
// the piece sizes, then the stream.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/line_reader.h"

namespace {

using quorvane::LineReader;

enum class Units { Bytes, Utf16LittleEndian, Utf16BigEndian };

struct Outcome {
    std::vector<std::string> lines;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

// The rules written out plainly, over the whole stream at once.
Outcome expected(std::string_view bytes, Units units, std::size_t limit) {
    const std::size_t step = units == Units::Bytes ? 1 : 2;
    auto isUnit = [&](std::size_t at, char value) {
        switch (units) {
            case Units::Bytes:
                return bytes[at] == value;
            case Units::Utf16LittleEndian:
                return bytes[at] == value && bytes[at + 1] == '\0';
            case Units::Utf16BigEndian:
                break;
        }
        return bytes[at] == '\0' && bytes[at + 1] == value;
    };
    Outcome outcome;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end + step <= bytes.size() && !isUnit(end, '\n') && !isUnit(end, '\r')) end += step;
        const bool ended = end + step <= bytes.size();
        if (end - start > limit) {
            outcome.error = "line " + std::to_string(outcome.lines.size() + 1) +
                            " is longer than " + std::to_string(limit) +
                            (limit == 1 ? " byte" : " bytes");
            return outcome;
        }
        if (!ended && end != bytes.size()) {
            outcome.error = quorvane::kOddUtf16Length;
            return outcome;
        }
        outcome.lines.emplace_back(bytes.substr(start, end - start));
        if (!ended) break;
        const bool carriageReturn = isUnit(end, '\r');
        start = end + step;
        if (carriageReturn && start + step <= bytes.size() && isUnit(start, '\n')) start += step;
    }
    return outcome;
}

// The reader on a pipe that gets one piece before each of its reads.
Outcome read(std::string_view bytes, Units units, std::size_t limit, unsigned seed) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) std::abort();
    LineReader reader(limit);
    if (!reader.openFile("/proc/self/fd/" + std::to_string(pipeEnds[0]))) std::abort();
    ::close(pipeEnds[0]);
    std::size_t written = 0;
    reader.setBeforeRead([&] {
        if (written < bytes.size()) {
            seed = seed * 1103515245u + 12345u;
            const std::size_t piece =
                std::min<std::size_t>(1 + (seed >> 16) % 7, bytes.size() - written);
            if (::write(pipeEnds[1], bytes.data() + written, piece) != ssize_t(piece)) std::abort();
            written += piece;
        } else if (pipeEnds[1] >= 0) {
            ::close(pipeEnds[1]);
            pipeEnds[1] = -1;
        }
    });
    if (units != Units::Bytes) reader.useUtf16Units(units == Units::Utf16BigEndian);
    Outcome outcome;
    std::string_view line;
    while (reader.readLine(line)) outcome.lines.emplace_back(line);
    outcome.error = reader.error();
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Small limits, where lines cross them often; above 4096 none does.
    const std::size_t limit = data[0] < 250 ? 1 + data[0] % 24 : 100000;
    const auto units = static_cast<Units>(data[1] % 3);
    const unsigned seed = data[2];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    if (!(read(bytes, units, limit, seed) == expected(bytes, units, limit))) std::abort();
    return 0;
}
