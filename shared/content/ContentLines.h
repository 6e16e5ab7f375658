#pragma once

// The lines of a line-based content file as its writer makes them: "Key=value" lines, numbers
// in decimal, flags as "True" or "False", and section lines "[NAME]".

#include <cstdint>
#include <string>
#include <vector>

class TContentLines {
  public:
    void Text(const std::string& key, const std::string& value);
    void Number(const std::string& key, std::int32_t value);
    void Flag(const std::string& key, bool value);
    // "[" + name + "]".
    void Section(const std::string& name);

    std::vector<std::string> Lines;
};
