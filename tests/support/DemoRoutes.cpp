/*
 * Holds a table of scripted routes through the demo's solo levels and turns a route into the text
 * commands wobble-inspect takes. Holds are "action@a-b" frame spans and presses are "action@n"
 * single frames. Every frame number is moved on by first - 1, so with the default first of 1 the
 * table's frames are used as written. RouteHolds and RoutePresses read the same route
 * independently and can be called in either order.
 */
#include "support/DemoRoutes.h"

#include <algorithm>
#include <initializer_list>

namespace {

// A full jump rises for about 31 frames of 20 ms; letting go before the top gives a lower one.
constexpr int kJumpHeldFrames = 33;

// "action@a-b" with both frames moved on by shift.
std::string Shifted(const std::string& hold, int shift) {
    // The dash is searched only after '@'. std::stoi reads "300-340" as 300 and stops at '-'. For
    // example, Shifted("left@300-340", 9) gives "left@309-349". Both '@' and '-' must be present.
    const size_t at = hold.find('@');
    const size_t dash = hold.find('-', at);
    return hold.substr(0, at + 1) + std::to_string(std::stoi(hold.substr(at + 1)) + shift) + "-" +
           std::to_string(std::stoi(hold.substr(dash + 1)) + shift);
}

// Fire pressed every step frames from first up to last.
std::vector<std::string> Volley(int first, int last, int step) {
    // Frames run first, first+step, and so on, while they stay ≤ last. For example, Volley(2380,
    // 2920, 11) gives 50 presses, the last at 2380 + 49×11 = 2919.
    std::vector<std::string> presses;
    for (int frame = first; frame <= last; frame += step) {
        presses.push_back("shoot@" + std::to_string(frame));
    }
    return presses;
}

// Concatenates the parts in the order given, keeping duplicates.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace

// A function-local static, built once on its first call and returned by reference afterwards. Each
// entry is Frames, Jumps, optional Steering holds and optional Presses. Routes that leave Steering
// empty get Right held throughout by RouteHolds. A route with Steering must cover every frame
// where moving is wanted: for example, final.lev holds Right to 2378, fights standing, then holds
// Right again from 3160.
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
        // The giant Grumpf's fight: lightning, then the balls.
        {"final.lev",
         {3500,
          {120,  330,  427,  845,  1020, 1125, 1190, 1275, 1362, 1448, 1534,
           1605, 1670, 1734, 1812, 1903, 1984, 2100, 2174, 2240, 2340},
          {"right@1-2378", "right@3160-3500"},
          Joined(
              {Volley(2380, 2920, 11), {"weapon@2925", "weapon@2928"}, Volley(2931, 3150, 16)})}},
        {"pied.lev",
         {2500,
          {386, 642, 701, 760, 1165, 1231, 1288, 1425, 1487, 1591, 1647, 1706, 1837, 1937, 1999,
           2068, 2143, 2278}}},
        {"lac.lev",
         {2500,
          {114, 188, 250, 314, 345, 417, 502, 821, 924, 1132, 1389, 1474, 1614, 1674, 1742, 1866,
           2205}}},
        {"falaise.lev", {2500, {71,   135,  199,  263,  327,  391,  455,  519,  538,  583,  647,
                                774,  1021, 1101, 1151, 1214, 1271, 1335, 1408, 1469, 1541, 1598,
                                1656, 1711, 1776, 1847, 1908, 2003, 2073, 2180, 2276, 2353}}},
        // Through the sealed chamber by its teleporter.
        {"grottes_glace.lev",
         {2800,
          {442, 514, 594, 1244, 1339, 1543, 1608, 1680, 1737, 1822, 2122, 2204, 2272, 2376, 2446,
           2516}}},
        // The Yeti's fight: lightning, then the bombs, then the balls.
        {"sommet.lev",
         {2600,
          {265, 329, 393, 457, 545, 752, 833, 944},
          {"right@1-1240", "right@2240-2600"},
          Joined({{"weapon@1232"},
                  Volley(1235, 1871, 11),
                  {"weapon@1872"},
                  Volley(1875, 2126, 41),
                  {"weapon@2130"},
                  Volley(2133, 2231, 16)})}},
    };
    return routes;
}

// Example: a route of 2750 frames with first 101 gives shift 100 and the span "@101-2850". Run and
// Shoot are held over that whole span, and Right is added only when the route has no Steering of
// its own.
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
        // Release comes 33 frames after the press, or 2 frames before the next jump so the key is
        // up for one frame and the next press is a fresh one. For jumps at 519 and 538, min(552,
        // 536) = 536.
        const int jump = route.Jumps[n];
        int last = jump + kJumpHeldFrames;
        if (n + 1 < route.Jumps.size()) {
            last = std::min(last, route.Jumps[n + 1] - 2);
        }
        // The max keeps at least two frames held when jumps are adjacent. For jumps at 10 and 11,
        // min(43, 9) = 9 and max(9, 11) = 11.
        holds.push_back("jump@" + std::to_string(jump + shift) + "-" +
                        std::to_string(std::max(last, jump + 1) + shift));
    }
    return holds;
}

// Only the single frame after '@' is shifted. For example, "shoot@2380" with first 101 becomes
// "shoot@2480".
std::vector<std::string> RoutePresses(const TDemoRoute& route, int first) {
    std::vector<std::string> presses;
    for (const std::string& press : route.Presses) {
        const size_t at = press.find('@');
        presses.push_back(press.substr(0, at + 1) +
                          std::to_string(std::stoi(press.substr(at + 1)) + first - 1));
    }
    return presses;
}
