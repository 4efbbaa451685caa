#pragma once
// A picture's depth scale: which depth, in metres, each picture row shows, for well-log strips.
// Rows are counted from 0 at the top; a whole number is the middle of that row, so the depth of a
// tick drawn on row 100 is depthAt(100).
//
// A scale is made of picks, rows whose depths the user told. Between two picks the depth is
// linear in the row; above the first pick and below the last the nearest stretch goes on. A
// single pick takes its slope (metres per row) from the user as well. The depth grows with the
// row throughout, or falls throughout (a strip mirrored upside down): never both.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

struct DepthPick {
    double row = 0;
    double depth = 0;
    friend bool operator==(const DepthPick&, const DepthPick&) = default;
};

class DepthScale {
public:
    // Nothing when the two rows are the same or stand at the same depth, or a number is not finite.
    static std::optional<DepthScale> throughRows(double rowA, double depthA, double rowB, double depthB);
    // One pick with its slope. Nothing when rowsPerMetre is zero or a number is not finite. A
    // negative rowsPerMetre makes the depth grow upwards.
    static std::optional<DepthScale> fromRowsPerMetre(double row, double depth, double rowsPerMetre);
    // Two picks or more, in any order. Nothing when fewer than two, a number is not finite, two
    // share a row, or the depths do not grow (or fall) strictly with the row.
    static std::optional<DepthScale> throughPicks(std::vector<DepthPick> picks);

    double depthAt(double row) const;
    double rowAt(double depth) const;

    // The picks from the top row down.
    const std::vector<DepthPick>& picks() const { return picks_; }
    // Metres per row of the straight line through the first and the last pick, or the single
    // pick's slope. Negative when the depth grows upwards.
    double metresPerRow() const;
    // Metres per row of the stretch that `row` falls in (the nearest one beyond the picks).
    double metresPerRowAt(double row) const;
    // Whether every pick lies on the line through the first and the last one (to a thousandth of
    // a millimetre): such a strip is drawn at one zoom.
    bool even() const;
    // How far a pick's depth lies from the line through the first and the last pick, in metres
    // (positive: deeper than the line).
    double deviationOf(const DepthPick& pick) const;

    // The scale with `pick` added, or in place of the pick at its row. When the pick breaks the
    // order of depths, nothing, and `conflicting` (when given) tells the pick it breaks it with.
    // A single pick with a slope becomes two picks: the slope goes.
    std::optional<DepthScale> withPick(DepthPick pick, DepthPick* conflicting = nullptr) const;
    // The scale without the pick at `row`. The last but one pick keeps the slope of the stretch
    // it ended; without any pick left there is no scale.
    std::optional<DepthScale> withoutPickAt(double row) const;

    // The same depths on the picture with its rows in reverse order (a vertical mirror or a half
    // turn of a picture `height` rows high).
    DepthScale withRowsReversed(int height) const;

    // The scale as one line of text, and back; the numbers keep every bit and do not depend on
    // the locale. Picks are "<row>:<depth>" separated by spaces, a single pick followed by
    // "/<metres per row>". The older form "<depth of row 0> <metres per row>" reads as a pick at
    // row 0 with its slope. Anything else parses as nothing.
    std::string toText() const;
    static std::optional<DepthScale> fromText(std::string_view text);

    friend bool operator==(const DepthScale&, const DepthScale&) = default;

private:
    DepthScale(std::vector<DepthPick> picks, double slope) : picks_(std::move(picks)), slope_(slope) {}

    std::vector<DepthPick> picks_; // sorted by row
    double slope_ = 0;             // metres per row; used only with a single pick
};

// A number as a person types it: surrounding spaces allowed, a comma or a point before the
// fraction. Nothing for anything else, or for a number that is not finite.
std::optional<double> parseTypedNumber(std::string_view text);

} // namespace zorvik
