#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quorvane::test_support {

// Names parameterised tests after their rows: the row's index, then the chosen
// fields with every run of other characters than ASCII letters and digits made
// one "_". The index keeps the names unique, the fields say which case broke, and
// ctest lists the same names on every run, so `ctest -R` can pick one row.
template <typename Char>
void appendNamePart(std::string& name, std::basic_string_view<Char> text) {
    for (const Char c : text) {
        const auto code = static_cast<unsigned long>(static_cast<std::make_unsigned_t<Char>>(c));
        const bool kept = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                          (code >= '0' && code <= '9');
        if (kept) {
            name += static_cast<char>(code);
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() != '_') name += '_';
}

inline void appendNamePart(std::string& name, const std::string& text) {
    appendNamePart(name, std::string_view(text));
}

inline void appendNamePart(std::string& name, const std::u16string& text) {
    appendNamePart(name, std::u16string_view(text));
}

inline void appendNamePart(std::string& name, const char* text) {
    appendNamePart(name, std::string_view(text));
}

inline void appendNamePart(std::string& name, const std::vector<std::string>& words) {
    for (const std::string& word : words) appendNamePart(name, word);
}

template <typename Value>
    requires std::is_enum_v<Value> || std::integral<Value>
void appendNamePart(std::string& name, Value value) {
    appendNamePart(name, std::to_string(static_cast<long long>(value)));
}

// INSTANTIATE_TEST_SUITE_P(Examples, SomeTest, Values(...), RowName<&Case::entry>{});
template <auto... fields>
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        std::string text;
        (appendNamePart(text, info.param.*fields), ...);
        constexpr std::size_t kLongest = 60;
        if (text.size() > kLongest) text.resize(kLongest);
        while (!text.empty() && text.back() == '_') text.pop_back();
        // A name of digits alone would be taken for an index by CMake's test discovery.
        return std::to_string(info.index) + "_" + (text.empty() ? "empty" : text);
    }
};

}  // namespace quorvane::test_support
