#pragma once
// Where each picture row is drawn when a strip is shown with its stretches at different vertical
// scales: a scan calibrated by depth picks, drawn so that the depth runs evenly down the screen.
// Heights are natural units, device pixels at zoom 1, so one stretching holds at every zoom.

#include <optional>
#include <vector>

namespace zorvik {

class StretchedRows {
public:
    struct Knot {
        double pictureY; // picture pixels from the top edge of the picture
        double naturalY; // natural units from the top edge of the drawn picture
    };

    // Nothing unless both heights grow strictly from knot to knot, the first knot is the top
    // edge of both and there are two knots at least.
    static std::optional<StretchedRows> through(std::vector<Knot> knots);

    // Linear between knots and beyond the last, so that the mappings are each other's inverse.
    double naturalY(double pictureY) const;
    double pictureY(double naturalY) const;
    double naturalHeight() const { return knots_.back().naturalY; }
    const std::vector<Knot>& knots() const { return knots_; }

private:
    explicit StretchedRows(std::vector<Knot> knots) : knots_(std::move(knots)) {}

    std::vector<Knot> knots_;
};

} // namespace zorvik
