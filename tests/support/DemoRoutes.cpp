#include "support/DemoRoutes.h"

#include <algorithm>

namespace {

// A full jump rises for about 31 frames of 20 ms; letting go before the top gives a lower one.
constexpr int kJumpHeldFrames = 33;

// "action@a-b" with both frames moved on by shift.
std::string Shifted(const std::string& hold, int shift) {
    const size_t at = hold.find('@');
    const size_t dash = hold.find('-', at);
    return hold.substr(0, at + 1) + std::to_string(std::stoi(hold.substr(at + 1)) + shift) + "-" +
           std::to_string(std::stoi(hold.substr(dash + 1)) + shift);
}

} // namespace

const std::map<std::string, TDemoRoute>& DemoRoutes() {
    static const std::map<std::string, TDemoRoute> routes = {
        {"premiers_pas.lev",
         {2750,
          {170, 460, 526, 1183, 1266, 1416, 1475, 1535, 1595, 1655, 1717, 1830, 2107, 2190, 2256,
           2488}}},
        {"colline.lev",
         {2700,
          {106, 403, 515, 612, 877, 970, 1106, 1204, 1266, 1328, 1444, 1580, 1692, 1780, 1949, 2007,
           2108, 2269}}},
        {"grotte.lev", {2900, {156,  283,  834,  930,  1384, 1489, 1610, 1670, 1751, 1826, 1891,
                               1956, 2013, 2068, 2125, 2180, 2237, 2292, 2349, 2462, 2527, 2592}}},
        {"chateau.lev",
         {2800,
          {136,  200,  262,  330,  600,  663,  774,  853,  967,  1046, 1142, 1345, 1401,
           1497, 1540, 1597, 1654, 1692, 1730, 1790, 1932, 1989, 2189, 2252, 2314, 2589},
          {"right@1-1366", "left@1367-1562", "right@1563-1785", "left@1786-1955",
           "right@1956-2800"}}},
        {"final.lev", {2700, {120,  330,  427,  845,  1020, 1125, 1190, 1275, 1362, 1448, 1534,
                              1605, 1670, 1734, 1812, 1903, 1984, 2100, 2174, 2240, 2340}}},
        {"pied.lev", {1400, {386, 642, 701, 760}}},
        {"lac.lev", {1500, {345, 417, 502, 821, 924, 1132}}},
        {"falaise.lev", {1100, {71, 135, 199, 263, 327, 391, 455, 519, 583, 647}}},
        {"grottes_glace.lev", {1600, {442, 514, 594, 1244, 1339}}},
        {"sommet.lev", {1200, {265, 329, 393, 457, 545}}},
    };
    return routes;
}

std::vector<std::string> RouteHolds(const TDemoRoute& route, int first) {
    const int shift = first - 1;
    const std::string all =
        "@" + std::to_string(first) + "-" + std::to_string(route.Frames + shift);
    std::vector<std::string> holds = {"run" + all, "shoot" + all};
    if (route.Steering.empty()) {
        holds.push_back("right" + all);
    }
    for (const std::string& hold : route.Steering) {
        holds.push_back(Shifted(hold, shift));
    }
    // Each jump is held to the top of the rise, or until just before the next jump.
    for (size_t n = 0; n < route.Jumps.size(); ++n) {
        const int jump = route.Jumps[n];
        int last = jump + kJumpHeldFrames;
        if (n + 1 < route.Jumps.size()) {
            last = std::min(last, route.Jumps[n + 1] - 2);
        }
        holds.push_back("jump@" + std::to_string(jump + shift) + "-" +
                        std::to_string(std::max(last, jump + 1) + shift));
    }
    return holds;
}
