/*
 * Checks that a file name of arbitrary bytes survives being cut into encoded pieces, joined and
 * decoded again, that text outside the encoder's output is refused, and that hashed keys are
 * repeatable hex.
 */
#include "settings/file_name_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvik {
namespace {

TEST(FileNameEncodingTest, AnyBytesComeBackFromPiecesTheSettingsFileTakes)
{
    std::string everyByte;
    // Zero is left out, so the name holds the 255 byte values from 1 to 255.
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    const std::string names[] = {"/data/logs/well-7_a.jpg",
                                 "a=b.jpg",
                                 "[FILE_1]",
                                 "x;y#z",
                                 "line\nbreak\r.bmp",
                                 "  spaces  ",
                                 "Скважина 12.jpg",
                                 "\xff\xfe not UTF-8",
                                 "100%25.jpg",
                                 everyByte,
                                 std::string(5000, 'n') + ".jpg"};
    for (const std::string& name : names) {
        // Cut to 40 bytes so that the 5004-byte name doesn't flood a failure message.
        SCOPED_TRACE(name.substr(0, 40));
        std::string joined;
        for (const std::string& piece : encodedPieces(name)) {
            // Each piece is one settings value that reads back unchanged.
            EXPECT_FALSE(piece.empty());
            // The 5004-byte name can't fit in fewer than three pieces of this size, so it
            // exercises the cutting.
            EXPECT_LE(piece.size(), 2047u);
            EXPECT_EQ(piece.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-%"),
                      std::string::npos);
            joined += piece;
        }
        // Decoding waits for the whole joined text, so an escape divided between two pieces would
        // still be read.
        EXPECT_EQ(percentDecoded(joined), name);
    }
    EXPECT_TRUE(encodedPieces("").empty());
    EXPECT_EQ(percentEncoded("a b=c"), "a%20b%3Dc");
}

TEST(FileNameEncodingTest, TextTheEncoderCannotHaveMadeDecodesAsNothing)
{
    // "%" and "%4" stop short, "%4G" isn't hex, and "%4a" has a lower-case digit where the encoder
    // writes upper case.
    for (const char* text : {"a b", "%", "%4", "%4G", "%4a", "a=b", "\xd0\x90"})
        EXPECT_FALSE(percentDecoded(text)) << text;
}

TEST(FileNameEncodingTest, HashedKeysAreHexAndTellNamesApart)
{
    const std::string key = hashedKey("/data/a.jpg");
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(hashedKey("/data/a.jpg"), key);
    EXPECT_NE(hashedKey("/data/b.jpg"), key);
    EXPECT_NE(hashedKey("/data/A.jpg"), key);     // the settings file ignores case in keys, names do not
    EXPECT_EQ(hashedKey(""), "CBF29CE484222325"); // FNV-1a's offset basis: nothing hashed
}

} // namespace
} // namespace zorvik
