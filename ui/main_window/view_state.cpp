/*
 * Translates the view and two yes/no choices to and from text in one settings section.
 * readViewState() judges each value by itself: a missing or malformed one leaves its own field
 * without a value, or `maximized` false, and the others are still read. writeViewState() skips
 * fields without a value, so their keys keep what an earlier write left there. Rectangles, sizes
 * and offsets pass through joined() and integers(), zooms through the stored-number helpers.
 */
#include "ui/main_window/view_state.h"

#include "settings/stored_number.h"
#include "ui/main_window/settings_file.h"
#include "ui/main_window/zoom_steps.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string>
#include <vector>

namespace zorvik {
namespace {

// These names and words are the stored format: after changing one, values already written under
// the old spelling are no longer recognised.
const char* const kSection = "VIEW";
const char* const kChoiceKey = "Restore";
const char* const kDepthRulersKey = "DepthRulers";
const char* const kWindowKey = "Window";
const char* const kMaximizedKey = "Maximized";
const char* const kArrangementKey = "Arrangement";
const char* const kPaneSizesKey = "PaneSizes";
const char* const kStacked = "stacked";
const char* const kSideBySide = "side-by-side";

// Far beyond anything a drag or a screen gives, and far from overflowing when added up.
constexpr int kLargestCoordinate = 1 << 28;

// Keys count from 1 while the arrays count from 0, so index 0 is stored under Offset1.
std::string offsetKey(int index)
{
    return "Offset" + std::to_string(index + 1);
}

std::string zoomKey(int index)
{
    return "Zoom" + std::to_string(index + 1);
}

// A zoom a pane could have had: a plain number within the zoom's limits.
std::optional<double> zoomOf(const std::string& text)
{
    // Both limits are themselves allowed. A zoom outside them is dropped, not clamped to the
    // nearer one.
    const std::optional<double> value = parseStoredNumber(text);
    if (!value || *value < kLeastZoom || *value > kGreatestZoom)
        return std::nullopt;
    return value;
}

// Exactly `count` integers separated by commas, each within the largest coordinate.
std::optional<std::vector<int>> integers(const std::string& text, std::size_t count)
{
    std::vector<int> values;
    std::size_t start = 0;
    for (;;) {
        // Without a further comma find() gives npos, which min() turns into the end of the text;
        // that also marks the last number. For "10,-5" the first pass reads 10 up to position 2,
        // the second reads -5 from position 3 to the end.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        int value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        // An empty piece fails, so "", "1,,2" and "1," are all refused, and a missing key read as
        // "" yields no value. from_chars() skips no spaces, so "10, 5" fails too, and `end !=
        // last` refuses trailing characters such as "5px".
        if (first == last || error != std::errc() || end != last || value < -kLargestCoordinate ||
            value > kLargestCoordinate)
            return std::nullopt;
        values.push_back(value);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    if (values.size() != count)
        return std::nullopt;
    return values;
}

std::string joined(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

} // namespace

bool viewRestoreChosen(const SettingsFile& settings)
{
    // Only "1" counts as chosen; a missing key means no.
    return settings.read(kSection, kChoiceKey, "") == "1";
}

void chooseViewRestore(const SettingsFile& settings, bool chosen)
{
    settings.write(kSection, kChoiceKey, chosen ? "1" : "0");
}

bool depthRulersChosen(const SettingsFile& settings)
{
    // The default is the opposite of viewRestoreChosen(): anything but "0", a missing key
    // included, means yes.
    return settings.read(kSection, kDepthRulersKey, "") != "0";
}

void chooseDepthRulers(const SettingsFile& settings, bool chosen)
{
    settings.write(kSection, kDepthRulersKey, chosen ? "1" : "0");
}

ViewState readViewState(const SettingsFile& settings)
{
    ViewState view;
    // Width and height must be positive, but x and y may be negative, as on a screen left of or
    // above the primary one.
    if (const auto window = integers(settings.read(kSection, kWindowKey, ""), 4);
        window && (*window)[2] > 0 && (*window)[3] > 0)
        view.window = QRect((*window)[0], (*window)[1], (*window)[2], (*window)[3]);
    view.maximized = settings.read(kSection, kMaximizedKey, "") == "1";
    const std::string arrangement = settings.read(kSection, kArrangementKey, "");
    if (arrangement == kStacked)
        view.arrangement = Qt::Vertical;
    else if (arrangement == kSideBySide)
        view.arrangement = Qt::Horizontal;
    // Zero is let through because it stands for a closed pane; whether the sizes fit a screen is
    // not judged here.
    if (const auto sizes = integers(settings.read(kSection, kPaneSizesKey, ""), 2);
        sizes && (*sizes)[0] >= 0 && (*sizes)[1] >= 0)
        view.paneSizes = std::pair((*sizes)[0], (*sizes)[1]);
    for (int index = 0; index < 3; ++index)
        if (const auto offset = integers(settings.read(kSection, offsetKey(index), ""), 2))
            view.offsets[static_cast<std::size_t>(index)] = QPoint((*offset)[0], (*offset)[1]);
    for (int index = 0; index < 3; ++index)
        view.zooms[static_cast<std::size_t>(index)] = zoomOf(settings.read(kSection, zoomKey(index), ""));
    return view;
}

void writeViewState(const SettingsFile& settings, const ViewState& view)
{
    if (view.window)
        settings.write(kSection, kWindowKey,
                       joined({view.window->x(), view.window->y(), view.window->width(), view.window->height()}));
    // `maximized` is a plain flag with no unset state, so it is written each time.
    settings.write(kSection, kMaximizedKey, view.maximized ? "1" : "0");
    if (view.arrangement)
        settings.write(kSection, kArrangementKey, *view.arrangement == Qt::Vertical ? kStacked : kSideBySide);
    if (view.paneSizes)
        settings.write(kSection, kPaneSizesKey, joined({view.paneSizes->first, view.paneSizes->second}));
    for (int index = 0; index < 3; ++index)
        if (const auto& offset = view.offsets[static_cast<std::size_t>(index)])
            settings.write(kSection, offsetKey(index), joined({offset->x(), offset->y()}));
    for (int index = 0; index < 3; ++index)
        if (const auto& zoom = view.zooms[static_cast<std::size_t>(index)])
            settings.write(kSection, zoomKey(index), storedNumberText(*zoom));
}

} // namespace zorvik
