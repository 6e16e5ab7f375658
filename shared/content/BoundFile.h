#pragma once

// Bound files (.bnd in data/bnd/): the polygon of an invisible collision shape, one vertex a
// line written "x,y", in order around the polygon, relative to where a level places it. Empty
// lines are skipped. Prepared by hand; read by the game, written by tests and tools.

#include <cstdint>
#include <string>
#include <vector>

struct TBoundPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const TBoundPoint&) const = default;
};

// The vertices the lines describe. Throws ContentError naming path and line when a line is not
// two decimal integers in level range separated by a comma.
std::vector<TBoundPoint> ReadBound(const std::vector<std::string>& lines, const std::string& path);

// Reads the file at path (see ReadContentText for what is refused).
std::vector<TBoundPoint> ReadBoundFile(const std::string& path);

// The lines of the file that reads back to the vertices.
std::vector<std::string> WriteBound(const std::vector<TBoundPoint>& points);
