/*
 * Turns bound-file lines into polygon vertices and back. Each non-empty line is split at its first
 * comma, and both halves are parsed as integers in position range. WriteBound writes each vertex
 * as "x,y" in the same order, so its lines read back to the same points.
 */
#include "shared/content/BoundFile.h"

#include "shared/content/ContentError.h"
#include "shared/content/ContentText.h"

std::vector<TBoundPoint> ReadBound(const std::vector<std::string>& lines, const std::string& path) {
    std::vector<TBoundPoint> points;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        if (line.empty()) {
            continue;
        }
        // Line numbers count from 1 over all lines, empty ones included, so an error names the
        // line as it stands in the file.
        const int lineNo = static_cast<int>(index) + 1;
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) {
            throw ContentError(path, lineNo, QuotedValue(line) + " is not a point x,y");
        }
        const int x = ParseContentInt(line.substr(0, comma), path, lineNo, kPositionRange);
        const int y = ParseContentInt(line.substr(comma + 1), path, lineNo, kPositionRange);
        points.push_back({x, y});
    }
    return points;
}

std::vector<TBoundPoint> ReadBoundFile(const std::string& path) {
    return ReadBound(ReadContentText(path).Lines, path);
}

std::vector<std::string> WriteBound(const std::vector<TBoundPoint>& points) {
    std::vector<std::string> lines;
    lines.reserve(points.size());
    for (const TBoundPoint& point : points) {
        lines.push_back(std::to_string(point.X) + ',' + std::to_string(point.Y));
    }
    return lines;
}
