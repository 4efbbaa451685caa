#pragma once
// Whether a picture may come into a pane. What it will take, with its reduced copies, must fit in
// what the other panes leave of the memory for pictures; one that takes 2 GB or more at its own
// depth is asked about first. Both are decided from the file's header, before any row is decoded.

#include "document/picture_memory.h"
#include "base/exception.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace zorvik {

class Prompts;
class SettingsFile;

// The user answered "Нет" about a large picture: its opening stops, the pane stays as it was.
struct PictureDeclined {};
// A picture that does not fit: the message says what it needs and what is free.
class PictureRefused : public Exception {
public:
    using Exception::Exception;
};

// A picture of this many bytes or more at its own depth is asked about.
constexpr std::uint64_t kAskAboutPictureBytes = 2'000'000'000;

// What all pictures may take together: the settings file's [MEMORY] PicturesMB, in megabytes,
// else half of the physical memory.
std::uint64_t picturesMemoryLimit(const SettingsFile& settings);

// Throws PictureRefused saying what the picture needs and what is free, when it
// needs more than `free`; asks about a large picture and throws PictureDeclined on "Нет".
void admitPicture(const PictureShape& shape, std::uint64_t free, Prompts& prompts, QWidget* owner);

// An amount of memory as the interface writes it: "4,9 ГБ", "850 МБ". What a picture needs is
// rounded up and what is free down, so that a refusal never reads as if the picture fitted.
enum class MemoryRounding { Up, Down, Nearest };
QString memoryText(std::uint64_t bytes, MemoryRounding rounding);

} // namespace zorvik
