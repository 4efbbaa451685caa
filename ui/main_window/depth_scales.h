#pragma once
// The depth scales of picture files, remembered for any number of files in the settings file's
// section DEPTH_SCALES. A file's entry sits under a key made from a hash of its name:
// "<key>.Name1", "<key>.Name2", ... hold the percent-encoded name in pieces and "<key>" the scale
// (as DepthScale::toText writes it, the older one-slope entries read as well; empty once the
// scale is taken away). Two names with the
// same hash take "<key>-2", "<key>-3", ... in turn. A damaged or foreign entry reads as none.

#include "core/depth/depth_scale.h"

#include <optional>
#include <string>

namespace zorvik {

class SettingsFile;

class DepthScales {
public:
    explicit DepthScales(const SettingsFile& settings) : settings_(settings) {}

    std::optional<DepthScale> scaleOf(const std::string& fileName) const;
    // Keeps the scale of the file, or takes it away (nothing is written for a file that has no
    // entry and gets none).
    void remember(const std::string& fileName, const std::optional<DepthScale>& scale) const;

private:
    // The key of the file's entry, or of the free place where it goes (empty when the places
    // for its hash are all taken, which a hand-edited file alone can bring about).
    struct Slot {
        std::string key;
        bool taken = false;
    };
    Slot slotOf(const std::string& fileName) const;
    std::optional<std::string> nameIn(const std::string& key) const;

    const SettingsFile& settings_;
};

} // namespace zorvik
