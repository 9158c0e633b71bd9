#include "platform/files/code_page_932.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

struct Encoded {
    const char* utf8;
    std::string cp932;
};

TEST(CodePage932, EncodesAndDecodesBothWays) {
    const Encoded cases[] = {
        {"出発時刻,", "\x8F\x6F\x94\xAD\x8E\x9E\x8D\x8F\x2C"},
        {"ヤード", "\x83\x84\x81\x5B\x83\x68"},
        {"車(一般道)", "\x8E\xD4(\x88\xEA\x94\xCA\x93\xB9)"},
        {"　", "\x81\x40"},  // full-width blank: an ordinary two-byte character
        {"ｱ", "\xB1"},       // half-width katakana: one byte
        {"A,1.5m", "A,1.5m"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932);
        EXPECT_EQ(Cp932ToUtf8(c.cp932), std::string(c.utf8));
        EXPECT_EQ(Cp932ByteLength(c.utf8), c.cp932.size());
    }
}

TEST(CodePage932, CharacterWithoutCodeFailsInsteadOfBeingReplaced) {
    const char* cannot[] = {"😀", "é", "자", "自宅😀", "Ω\xFF"};
    for (const char* text : cannot) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Utf8ToCp932(text).has_value());
        EXPECT_FALSE(CanWriteInCp932(text));
        EXPECT_FALSE(Cp932ByteLength(text).has_value());
    }
    EXPECT_TRUE(CanWriteInCp932("展望台 PA①"));
}

TEST(CodePage932, InvalidBytesFailToDecode) {
    EXPECT_FALSE(Cp932ToUtf8("\x82").has_value());  // lead byte without its trail byte
    EXPECT_FALSE(Cp932ToUtf8("ab\x82").has_value());
    EXPECT_FALSE(Cp932ToUtf8("\xEF\xBB\xBF").has_value());  // a UTF-8 byte-order mark
    // An embedded NUL is just a byte to the converter; the results reader decides about it.
    EXPECT_EQ(Cp932ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace torvenik
