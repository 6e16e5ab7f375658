#pragma once

#include <map>
#include <string>
#include <vector>

// The route through a solo level of the demo at a run, as a player who knows it plays it: Run and
// Shoot held all along, Jump pressed at these frames (and held to the top of the rise), and Right
// held all along unless the route steers itself with holds of its own ("left@300-340",
// "right@341-900", "crouch@500-520"). A fight gives its presses of the fire and weapon keys
// ("shoot@900", "weapon@880").
struct TDemoRoute {
    int Frames;
    std::vector<int> Jumps;
    std::vector<std::string> Steering = {};
    std::vector<std::string> Presses = {};
};

// Every solo level's route, by level file name.
const std::map<std::string, TDemoRoute>& DemoRoutes();

// The route's holds as `wobble-inspect` takes them, with the level's first frame at first.
std::vector<std::string> RouteHolds(const TDemoRoute& route, int first = 1);

// The route's key presses as `wobble-inspect` takes them, with the level's first frame at first.
std::vector<std::string> RoutePresses(const TDemoRoute& route, int first = 1);
