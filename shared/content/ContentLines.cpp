/*
 * Builds a writer's lines by appending to Lines in call order; Number and Flag only format their
 * value and pass through Text, so every key line reads "Key=value".
 */
#include "shared/content/ContentLines.h"

void TContentLines::Text(const std::string& key, const std::string& value) {
    Lines.push_back(key + '=' + value);
}

void TContentLines::Number(const std::string& key, std::int32_t value) {
    Text(key, std::to_string(value));
}

void TContentLines::Flag(const std::string& key, bool value) {
    Text(key, value ? "True" : "False");
}

void TContentLines::Section(const std::string& name) {
    Lines.push_back('[' + name + ']');
}
