/*
 * Recognises a picture file by comparing its first 11 bytes with a table of signatures.
 * DetectFileKind trims the name, reads the head in one go and runs each test through matches(),
 * keeping the last one that fits. A name or read that fails ends as fkUnknown rather than as an
 * exception raised here.
 */
#include "formats/file_kind.h"

#include "os/file_path.h"
#include "os/file_block.h"
#include "base/trimming.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace zorvik {

namespace {

constexpr std::int32_t kSignatureLength = 11;
using Signature = std::array<std::uint8_t, kSignatureLength>;

// `bytes` only points at its array, which must therefore have static storage. Offset plus length
// must stay within kSignatureLength, since matches() does not check it; the furthest test, JFIF,
// covers bytes 6 to 9.
struct SignatureTest {
    FileKind kind;
    std::size_t offset;
    std::span<const std::uint8_t> bytes;
};

constexpr std::uint8_t kBmp[] = {0x42, 0x4D};
constexpr std::uint8_t kTiffLittleEndian[] = {0x49, 0x49, 0x2A, 0x00};
constexpr std::uint8_t kTiffBigEndian[] = {0x4D, 0x4D, 0x00, 0x2A};
constexpr std::uint8_t kJfif[] = {0x4A, 0x46, 0x49, 0x46};
constexpr std::uint8_t kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint8_t kDcx[] = {0xB1, 0x68, 0xDE, 0x3A};
constexpr std::uint8_t kPcx[] = {0x0A};
constexpr std::uint8_t kPlaceableMetafile[] = {0xD7, 0xCD, 0xC6, 0x9A};
constexpr std::uint8_t kEnhancedMetafile[] = {0x01, 0x00, 0x00, 0x00};

// Applied in this order, every match overriding the ones before it: a BMP whose bytes 6-9 read
// JFIF is a JPEG, and a JFIF file whose first byte is 0A is a PCX.
constexpr SignatureTest kTests[] = {
    {fkBmp, 0, kBmp},
    {fkTiff, 0, kTiffLittleEndian},
    {fkTiff, 0, kTiffBigEndian},
    {fkJpeg, 6, kJfif},
    {fkPng, 0, kPng},
    {fkDcx, 0, kDcx},
    {fkPcx, 0, kPcx},
    {fkMetafile, 0, kPlaceableMetafile},
    {fkMetafile, 0, kEnhancedMetafile},
};

bool matches(const Signature& head, const SignatureTest& test)
{
    return std::equal(test.bytes.begin(), test.bytes.end(), head.begin() + static_cast<std::ptrdiff_t>(test.offset));
}

} // namespace

FileKind DetectFileKind(const std::string& fileName)
{
    const std::string name = trimmedCopy(fileName);
    if (name.empty() || !isExistingFile(name))
        return fkUnknown;
    Signature head{};
    if (!readFileRecord(name, head.data(), 0, kSignatureLength))
        return fkUnknown;
    FileKind kind = fkUnknown;
    // Leaving the loop at the first match would break the overriding that the table's order relies
    // on.
    for (const SignatureTest& test : kTests) {
        if (matches(head, test))
            kind = test.kind;
    }
    return kind;
}

} // namespace zorvik
