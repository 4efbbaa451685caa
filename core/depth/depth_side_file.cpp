#include "core/depth/depth_side_file.h"

#include "os/file_contents.h"
#include "settings/stored_number.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>

namespace zorvik {
namespace {

// Far more than any strip needs; a file beyond it is no list of picks.
constexpr std::size_t kMostBytes = 4 << 20;

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && blank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !blank(line[at]))
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

} // namespace

std::string depthSideFilePath(const std::string& pictureFile)
{
    return pictureFile + ".depth";
}

DepthSideFileReading parseDepthSideFile(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    // Depths by row; a file of many picks must not take a pass over all of them for each line.
    std::map<double, double> picks;
    double direction = 0; // the sign of metres per row, once two picks tell it
    const auto fits = [&direction](double upperRow, double upperDepth, double lowerRow, double lowerDepth) {
        const double slope = (lowerDepth - upperDepth) / (lowerRow - upperRow);
        if (!std::isfinite(slope) || slope == 0)
            return false;
        return direction == 0 || (slope > 0) == (direction > 0);
    };
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (fields.empty() || fields.front().front() == '#')
            continue;
        const std::optional<double> row = fields.size() == 2 ? parseTypedNumber(fields[0]) : std::nullopt;
        const std::optional<double> depth = fields.size() == 2 ? parseTypedNumber(fields[1]) : std::nullopt;
        if (!row || !depth)
            return {std::nullopt, DepthSideFileProblem::NotTwoNumbers, lineNumber};
        const auto below = picks.lower_bound(*row);
        if (below != picks.end() && below->first == *row)
            return {std::nullopt, DepthSideFileProblem::RowTwice, lineNumber};
        const bool fitsBelow = below == picks.end() || fits(*row, *depth, below->first, below->second);
        const bool fitsAbove =
            below == picks.begin() || fits(std::prev(below)->first, std::prev(below)->second, *row, *depth);
        if (!fitsBelow || !fitsAbove)
            return {std::nullopt, DepthSideFileProblem::OrderBroken, lineNumber};
        picks.emplace_hint(below, *row, *depth);
        if (direction == 0 && picks.size() == 2)
            direction = picks.rbegin()->second - picks.begin()->second;
    }
    std::vector<DepthPick> sorted;
    for (const auto& [row, depth] : picks)
        sorted.push_back({row, depth});
    std::optional<DepthScale> scale = DepthScale::throughPicks(std::move(sorted));
    if (!scale)
        return {std::nullopt, DepthSideFileProblem::FewerThanTwoPicks, 0};
    return {scale, DepthSideFileProblem::None, 0};
}

std::string depthSideFileText(const DepthScale& scale, int height, std::string_view comment)
{
    std::vector<DepthPick> picks = scale.picks();
    if (picks.size() == 1) {
        // Another program has no place for a slope: a second pick on the same line, as far down
        // as the picture goes (or at its top when the pick is at the bottom), carries it.
        const double bottom = std::max(height - 1, 1);
        const double other = picks[0].row == bottom ? 0 : bottom;
        picks.push_back({other, scale.depthAt(other)});
        std::sort(picks.begin(), picks.end(), [](const DepthPick& a, const DepthPick& b) { return a.row < b.row; });
    }
    // A file name in the comment may hold a line break, which would end the comment early.
    std::string text = "# " + std::string(comment);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    text += '\n';
    for (const DepthPick& pick : picks)
        text += storedNumberText(pick.row) + ' ' + storedNumberText(pick.depth) + '\n';
    return text;
}

std::optional<DepthSideFileReading> readDepthSideFile(const std::string& path)
{
    const FileContents contents = readFileContents(path, kMostBytes);
    switch (contents.status) {
        case FileReadStatus::Missing:
            return std::nullopt;
        case FileReadStatus::Failed:
            return DepthSideFileReading{std::nullopt, DepthSideFileProblem::Unreadable, 0};
        case FileReadStatus::Read:
            break;
    }
    return parseDepthSideFile(contents.bytes);
}

ReplaceOutcome writeDepthSideFile(const std::string& path, const DepthScale& scale, int height,
                                  std::string_view comment)
{
    const std::string text = depthSideFileText(scale, height, comment);
    return replaceFile(path, [&text](std::ostream& out) { out << text; });
}

} // namespace zorvik
