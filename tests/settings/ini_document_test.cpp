/*
 * Two tables of small files drive the tests: one looks up a single value in a file, the other sets
 * a single value and compares the whole file byte for byte, then reads the value back. Both pin
 * the same lookup rules: section and key names match whatever their case, and the first of several
 * duplicates is the one used. The write table also fixes where new lines go and which line ending
 * they get.
 */
#include "settings/ini_document.h"
#include "base/trimming.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorvik {
namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    // Empty optional means the key isn't found, which differs from "", a key present with nothing
    // after its equals sign.
    std::optional<std::string> expected;
};

// Names are trimmed but values are not: "\t k  = v " gives key "k" and value " v ". Once the first
// matching section is found, a later duplicate isn't searched, even when only that one has the
// key. The last row needs the s suffix on its literals, since a plain literal turned into a string
// would end at its first NUL byte.
const ReadCase kReadCases[] = {
    {"LineFeeds", "[FILE_1]\nFileName=/a/b.jpg\n", "FILE_1", "FileName", "/a/b.jpg"},
    {"CarriageReturnLineFeeds", "[FILE_1]\r\nFileName=/a/b.jpg\r\n", "FILE_1", "FileName", "/a/b.jpg"},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF[FILE_1]\nFileName=x\n", "FILE_1", "FileName", "x"},
    {"NamesIgnoreCase", "[file_1]\nFILENAME=x\n", "File_1", "FileName", "x"},
    {"NoFinalNewline", "[A]\r\nk=v", "A", "k", "v"},
    {"NoFinalNewlineEndingInCarriageReturn", "[A]\nk=v\r", "A", "k", "v"},
    {"CommentsAreNotKeys", "; [A]\n[A]\n# k=hash\n  ;k=semicolon\nk=right\n", "A", "k", "right"},
    {"CommentedSectionIsNotASection", "[B]\nk=b\n;[A]\nk=commented\n", "A", "k", std::nullopt},
    {"FirstDuplicateKeyWins", "[A]\nk=first\nK=second\n", "A", "k", "first"},
    {"FirstDuplicateSectionWins", "[A]\nk=first\n[a]\nk=second\n", "A", "k", "first"},
    {"KeyOnlyInLaterDuplicateSection", "[A]\nx=1\n[A]\nk=v\n", "A", "k", std::nullopt},
    {"LinesWithoutEqualsIgnored", "[A]\njust text\nk=v\n", "A", "k", "v"},
    {"LineWithoutEqualsIsNoKey", "[A]\njust text\n", "A", "just text", std::nullopt},
    {"BlanksAroundNamesIgnored", "[ A\t]\n\t k  = v \n", "A", "k", " v "},
    {"ValueKeepsLaterEquals", "[A]\nk=a=b\n", "A", "k", "a=b"},
    {"EmptyValueIsPresent", "[A]\nk=\n", "A", "k", ""},
    {"KeyBeforeAnySection", "k=v\n[A]\n", "A", "k", std::nullopt},
    {"HeaderWithoutClosingBracketIsNoSection", "[A\nk=v\n", "A", "k", std::nullopt},
    {"LastClosingBracketEndsHeader", "[A]B]\nk=v\n", "A]B", "k", "v"},
    {"MissingSection", "[A]\nk=v\n", "B", "k", std::nullopt},
    {"MissingKey", "[A]\nk=v\n", "A", "j", std::nullopt},
    {"EmptyFile", "", "A", "k", std::nullopt},
    {"NulBytesAreText", "\0\xFF\n[A]\nk=v\0w\n"s, "A", "k", "v\0w"s},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type;
// failures then show the case's name.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsTheValue)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniDocument(c.file).value(c.section, c.key), c.expected);
}

// The name becomes part of the test's name, so each row needs a unique one made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(HandEditedFiles, IniReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    // The complete file expected, so a changed byte anywhere else, such as a comment or a line
    // ending, fails the case.
    std::string after;
};

// Replacing keeps a space after the equals sign and drops trailing blanks, so "k = old  " becomes
// "k = new", while a tab there goes with the old value. A new key follows the section's last key,
// ahead of the blank line and comment that lead into the next section. Added lines use the file's
// own "\r\n" or "\n". A key added to a file with no final newline leaves it without one, but an
// added section ends with one.
const WriteCase kWriteCases[] = {
    {"ReplacedWhereItStands", "; top\n[A]\nk = old  \n\n[B]\nx=1\n", "A", "k", "new",
     "; top\n[A]\nk = new\n\n[B]\nx=1\n"},
    {"ReplacedWithByteOrderMarkCrLfAndNoFinalNewline", "\xEF\xBB\xBF[A]\r\nk=old", "A", "k", "new",
     "\xEF\xBB\xBF[A]\r\nk=new"},
    {"TabAfterEqualsBelongsToTheValue", "[A]\nk=\told\n", "A", "k", "new", "[A]\nk=new\n"},
    {"EmptyValueKeepsTheKey", "[A]\nk=old\n", "A", "k", "", "[A]\nk=\n"},
    {"NamesIgnoreCase", "[about]\nEXE=old\n", "ABOUT", "exe", "new", "[about]\nEXE=new\n"},
    {"FirstDuplicateIsWritten", "[A]\nk=1\nk=2\n[a]\nk=3\n", "A", "K", "9", "[A]\nk=9\nk=2\n[a]\nk=3\n"},
    {"NewKeyAfterTheSectionsLastKey", "[A]\r\nk=1\r\n\r\n; about B\r\n[B]\r\n", "A", "j", "2",
     "[A]\r\nk=1\r\nj=2\r\n\r\n; about B\r\n[B]\r\n"},
    {"NewKeyInSectionWithoutKeys", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
    {"NewKeyAfterLastLineWithoutNewline", "[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2"},
    {"NewSectionAppended", "[A]\nk=1\n", "B", "x", "y", "[A]\nk=1\n[B]\nx=y\n"},
    {"NewSectionAfterCrLfFileWithoutNewline", "[A]\r\nk=1", "B", "x", "y", "[A]\r\nk=1\r\n[B]\r\nx=y\r\n"},
    {"NewSectionInEmptyFile", "", "A", "k", "v", "[A]\nk=v\n"},
    // A last line that stops at a bare "\r" gets only the "\n", so its value stays as it read.
    {"NewSectionAfterLastLineEndingInBareCr", "[A]\r\nk=1\r", "B", "x", "y", "[A]\r\nk=1\r\n[B]\r\nx=y\r\n"},
    {"NewKeyAfterLastLineEndingInBareCr", "[A]\r\nk=1\r", "A", "j", "2", "[A]\r\nk=1\r\nj=2"},
    {"NewSectionAfterByteOrderMarkOnly", "\xEF\xBB\xBF", "A", "k", "v", "\xEF\xBB\xBF[A]\nk=v\n"},
    {"KeyOnlyInLaterDuplicateSectionGoesToTheFirst", "[A]\nx=1\n[A]\nk=v\n", "A", "k", "new",
     "[A]\nx=1\nk=new\n[A]\nk=v\n"},
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyWhatItWrites)
{
    const WriteCase& c = GetParam();
    IniDocument document(c.before);
    document.setValue(c.section, c.key, c.value);
    EXPECT_EQ(document.bytes(), c.after);
    // Read back through the same lookup: the line written is the one a read finds.
    const auto readBack = document.value(c.section, c.key);
    // Stops the test here when nothing is found, because the next line dereferences the optional.
    ASSERT_TRUE(readBack.has_value());
    // Trimmed because a kept space counts as part of the value: after "k = new" the lookup gives "
    // new".
    EXPECT_EQ(trimmedCopy(*readBack), c.value);
}

// Row names may repeat those of the read table, as NamesIgnoreCase does, because the two suites
// differ.
INSTANTIATE_TEST_SUITE_P(HandEditedFiles, IniWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zorvik
