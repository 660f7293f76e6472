#include <gtest/gtest.h>

#include <string_view>

#include "engine/nrbf/NrbfUtf8.h"

namespace {

TEST(NrbfUtf8, AcceptsShortestFormsOfUnicodeOnly) {
    struct Row {
        std::string_view text;
        bool valid;
    };
    const Row rows[] = {
        {"", true},
        {"levelStats and more than eight bytes", true},
        {"\xC3\xA9", true},          // é
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x8E\xAE", true},  // a game controller
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xEC"
         "evelStats",
         false},                      // a lead byte without its continuation
        {"l\xA5velStats", false},     // a continuation byte alone
        {"\xC0\xAF", false},          // overlong '/'
        {"\xE0\x80\xAF", false},      // overlong '/', three bytes
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},  // no such lead byte
        {"abcdefgh\xE2\x82", false},  // cut short after a run of ASCII
    };
    for (const Row& row : rows) {
        EXPECT_EQ(engine::nrbf::IsValidUtf8(row.text), row.valid) << row.text;
    }
}

}  // namespace
