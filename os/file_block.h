#pragma once
// Small file routines under file-kind detection: the attribute word and reading a block of bytes.
// None of them throws or reports anything; every failure is a false result.

#include <cstdint>
#include <string>

namespace zorvik {

// True with the file's attribute word (see platform/os/file_attributes.h); false, word untouched,
// when it cannot be read.
bool readAttributeWord(const std::string& fileName, std::uint16_t& attributes);

// True when the file's attributes were set to the word.
bool writeAttributeWord(const std::string& fileName, std::uint16_t attributes);

// True when exactly `count` bytes from `offset` were read into `buffer`, which must hold at least
// `count` bytes. The file is opened read-only and its attributes are left alone, so read-only files
// and files on read-only media are read like any other.
bool readFileBlock(const std::string& fileName, void* buffer, std::int32_t offset, std::int32_t count);

// readFileBlock of record `recordIndex` of `recordSize` bytes. A record whose offset does not fit
// in 32 bits is refused rather than read from a wrapped-around offset.
bool readFileRecord(const std::string& fileName, void* buffer, std::int32_t recordIndex, std::int32_t recordSize);

} // namespace zorvik
