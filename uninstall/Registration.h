#pragma once

#include <optional>
#include <string>

namespace uninstall {

// The key under which the install step registers the product, and the file beside the programs
// that holds the registration.
inline constexpr const char* kUninstallKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "{3E7C19B2-6D40-4F8A-9B15-27C0D4E6A913}";
inline constexpr const char* kRegistrationFile = "registration.ini";

// The registration file is plain text, one entry a line (LF or CR LF):
//   [key]        opens a key; the key is the exact text between the brackets
//   name=value   a string value of the key opened last; the value is the rest of the line
// Empty lines and lines that begin with ';' are comments. Names compare exactly.
//
// The value name of key: nullopt when the file cannot be read (missing, not a regular file,
// larger than 1 MB) or holds no such key, the empty
// string when the key is there without that value.
std::optional<std::string> ReadRegisteredValue(const std::string& path, const std::string& key,
                                               const std::string& name);

// A registered command cut at its first blank: the program before it, the parameters after it
// (the rest of the text, blanks included). Without a blank the whole text is the program.
struct Command {
    std::string program;
    std::string parameters;
};
Command SplitCommand(const std::string& command);

// Starts the program (a path; no search, no shell) in a session of its own, with the
// parameters, as they stand, as its one argument (none when they are empty), and does not wait
// for it. False when it could not be started: no program, a program that does not exist, a
// folder, a file that cannot be run.
bool StartCommand(const Command& command);

} // namespace uninstall
