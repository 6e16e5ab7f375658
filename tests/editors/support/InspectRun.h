#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The game's own reader run on content: build/bin/wobble-inspect with root as its --root (the
// folder holding data/), or the program folder's data/ when root is empty. The JSON it prints;
// a failure of the tool fails the test and gives null.
nlohmann::ordered_json InspectJson(const std::vector<std::string>& args,
                                   const std::string& root = std::string());
