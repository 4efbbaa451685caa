#pragma once
// A picture's depth scale: which depth, in metres, each picture row shows, for well-log strips
// drawn at a constant number of rows per metre. Rows are counted from 0 at the top; a whole
// number is the middle of that row, so the depth of a tick drawn on row 100 is depthAt(100).

#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

class DepthScale {
public:
    // Nothing when the two rows are the same or stand at the same depth, or a number is not finite.
    static std::optional<DepthScale> throughRows(double rowA, double depthA, double rowB, double depthB);
    // Nothing when rowsPerMetre is zero or a number is not finite. A negative rowsPerMetre makes
    // the depth grow upwards.
    static std::optional<DepthScale> fromRowsPerMetre(double row, double depth, double rowsPerMetre);

    double depthAt(double row) const { return depthAtRowZero_ + row * metresPerRow_; }
    double rowAt(double depth) const { return (depth - depthAtRowZero_) / metresPerRow_; }
    double depthAtRowZero() const { return depthAtRowZero_; }
    // Negative when the depth grows upwards (the strip was turned upside down).
    double metresPerRow() const { return metresPerRow_; }

    // The same depths on the picture with its rows in reverse order (a vertical mirror or a half
    // turn of a picture `height` rows high).
    DepthScale withRowsReversed(int height) const;

    // The scale as one line of text, "<depth of row 0> <metres per row>", and back; the numbers
    // keep every bit and do not depend on the locale. Anything else parses as nothing.
    std::string toText() const;
    static std::optional<DepthScale> fromText(std::string_view text);

    friend bool operator==(const DepthScale&, const DepthScale&) = default;

private:
    DepthScale(double depthAtRowZero, double metresPerRow)
        : depthAtRowZero_(depthAtRowZero), metresPerRow_(metresPerRow)
    {
    }

    double depthAtRowZero_;
    double metresPerRow_;
};

// A number as a person types it: surrounding spaces allowed, a comma or a point before the
// fraction. Nothing for anything else, or for a number that is not finite.
std::optional<double> parseTypedNumber(std::string_view text);

} // namespace zorvik
