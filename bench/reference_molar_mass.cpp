// The yardstick for quorvane-cli's batch speed: about the least work a program
// can do for a file of Hill formulas. One read of the whole file, a sum of
// element masses times counts per line from a 26 x 27 table, the sum written
// with 15 significant digits, one write. No brackets, no checks, no arithmetic.
// Usage: reference_molar_mass FILE > OUTPUT
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/elements/elements.h"

namespace {

double massTable[26 * 27];  // first letter x (second letter or none)

void fillMassTable() {
    for (int first = 0; first < 26; ++first) {
        for (int second = 0; second <= 26; ++second) {
            std::u16string symbol(1, static_cast<char16_t>(u'A' + first));
            if (second < 26) symbol.push_back(static_cast<char16_t>(u'a' + second));
            const std::u16string_view mass = quorvane::atomicMassOf(symbol);
            const std::string ascii(mass.begin(), mass.end());
            double value = 0;
            std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
            massTable[first * 27 + second] = value;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: reference_molar_mass FILE\n", stderr);
        return 2;
    }
    fillMassTable();
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) return 1;
    std::fseek(file, 0, SEEK_END);
    std::string input(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::fseek(file, 0, SEEK_SET);
    if (std::fread(input.data(), 1, input.size(), file) != input.size()) return 1;
    std::fclose(file);

    // Each line grows by " = ", at most 22 characters of number and its line end.
    const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
    std::string output(input.size() + lines * 26, '\0');
    char* out = output.data();
    const char* p = input.data();
    const char* const end = p + input.size();
    while (p < end) {
        const char* const lineStart = p;
        double sum = 0;
        while (p < end && *p != '\n') {
            if (*p < 'A' || *p > 'Z') {  // not a Hill formula: skipped
                ++p;
                continue;
            }
            int slot = (*p++ - 'A') * 27 + 26;
            if (p < end && *p >= 'a' && *p <= 'z') slot += *p++ - 'a' - 26;
            int count = 0;
            while (p < end && *p >= '0' && *p <= '9') count = count * 10 + (*p++ - '0');
            sum += massTable[slot] * (count == 0 ? 1 : count);
        }
        const std::string_view entry(lineStart, static_cast<std::size_t>(p - lineStart));
        out = std::copy(entry.begin(), entry.end(), out);
        out = std::copy_n(" = ", 3, out);
        out = std::to_chars(out, out + 32, sum, std::chars_format::general, 15).ptr;
        *out++ = '\n';
        if (p < end) ++p;  // the line end
    }
    std::fwrite(output.data(), 1, static_cast<std::size_t>(out - output.data()), stdout);
    return 0;
}
