#pragma once
// The zoom steps a pane goes through by keys, menus and the wheel, and the limits of any zoom.
// A zoom is screen pixels per picture pixel; 1 is natural size.

namespace zorvik {

// The steps run from 1/64 to 8. Fitting may go further out, so that a strip of any length can
// be seen whole, but never below kLeastZoom.
inline constexpr double kLeastStep = 1.0 / 64;
inline constexpr double kGreatestZoom = 8.0;
inline constexpr double kLeastZoom = 1.0 / 4096;

double clampedZoom(double zoom);
// The next step beyond `zoom` inwards (direction > 0) or outwards (direction < 0). A zoom
// between steps goes to the nearest step in that direction; at the last step it stays.
double nextZoomStep(double zoom, int direction);

} // namespace zorvik
